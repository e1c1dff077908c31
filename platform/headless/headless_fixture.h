// What the headless backend's own tests share: the test templates and a fixture with one
// platform, a log and two recorders that also log init and paint (their order is fixed here).
// The behaviour both backends share is tested by the contract suite (headless_contract_test.cpp).
#pragma once

#include "platform/headless/headless_platform.h"
#include "platform/testing/handler_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::headless_tests {

// clang-format off
//  kind                           id   text    x   y  cx  cy  style
inline constexpr ControlTemplate kControls[] = {
    {ControlKind::AutoRadioButton, 10, "A",    0,  0, 10, 10, kNoStyle},
    {ControlKind::AutoRadioButton, 11, "B",    0, 10, 10, 10, kNoStyle},
    {ControlKind::PushButton,      12, "Push", 0, 20, 10, 10, kNoStyle},
    {ControlKind::AutoRadioButton, 13, "C",    0, 30, 10, 10, kNoStyle},
    {ControlKind::PushButton,      20, "Next", 0, 40, 10, 10, kGroup},
    {ControlKind::AutoRadioButton, 21, "D",    0, 50, 10, 10, kNoStyle},
    {ControlKind::RadioButton,     30, "P",    0, 60, 10, 10, kGroup},
    {ControlKind::RadioButton,     31, "Q",    0, 70, 10, 10, kNoStyle},
    {ControlKind::Edit,            40, "",     0, 80, 10, 10, kGroup | kTabStop},
    {ControlKind::PushButton,      41, "OK",   0, 90, 10, 10, kTabStop},
    {ControlKind::PushButton,      42, "No",   0, 99, 10, 10, kTabStop},
    {ControlKind::VScrollBar,      50, "",    20,  0,  8, 99, kNoStyle},
    {ControlKind::StaticLeft,      60, "Text", 30,  0, 40, 10, kBorder},
    {ControlKind::GroupBox,        61, "",    30, 20, 40, 40, kNoStyle},
};
// clang-format on

inline constexpr MenuItem kPopup[] = {
    {"&One", 201},
    {"&Two", 202}
};
inline constexpr MenuItem kMenu[] = {
    {"&File", 0, kPopup},
    {"&Help",       300 },
    {" ",       0    }
};

inline constexpr DialogTemplate kMain{
    "MAIN", "Main", 0, 0, 100, 100, kCaption | kSysMenu | kVisible, DialogFont::System, kControls, kMenu};
inline constexpr DialogTemplate kBare{"BARE",   "Bare", 0, 0, 100, 100, kCaption, DialogFont::System,
                                      kControls};
inline constexpr DialogTemplate kDialog{
    "DLG", "Dialog", 0, 0, 50, 50, kCaption | kModalFrame, DialogFont::System, kControls};

inline constexpr Accelerator kAccel[] = {
    {AccelKind::Char,       'n',       78 },
    {AccelKind::VirtualKey, kVkReturn, 39 },
    {AccelKind::VirtualKey, kVkLeft,   237},
    {AccelKind::Char,       '%',       137},
};

using testing::editName;
using testing::Log;

// The in-memory backend calls onInit and onPaint in a fixed order, so they are logged too.
struct Recorder : testing::Recorder {
    using testing::Recorder::Recorder;
    void onInit(Window&) override { log.push_back(name + " init"); }
    void onPaint(Window&) override { log.push_back(name + " paint"); }
};

class Headless : public ::testing::Test {
  protected:
    HeadlessWindow& open(const DialogTemplate& t = kMain, WindowOptions o = {}) {
        HeadlessWindow& w = HeadlessPlatform::of(platform.createWindow(t, main, o));
        platform.pump();
        log.clear();
        return w;
    }

    HeadlessPlatform platform;
    Log log;
    Recorder main{log, "main"};
    Recorder dialog{log, "dlg"};
};

} // namespace platform::headless_tests
