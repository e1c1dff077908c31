// What the Qt backend's own window tests share: the test templates and a fixture with one
// platform, a log and two recorders. The behaviour both backends share is tested by the
// contract suite (qt_contract_test.cpp); these files test what is Qt's alone.
#pragma once

#include "platform/qt/qt_platform.h"
#include "platform/qt/testing/qt_test_support.h"
#include "platform/testing/handler_recorder.h"

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
#include "platform/qt/testing/accessibility_recorder.h"
#endif

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace platform::qt_tests {

// clang-format off
//  kind                           id    text      x    y   cx   cy  style
inline constexpr ControlTemplate kControls[] = {
    {ControlKind::AutoRadioButton,  75, "DEC",      4, 112,  25,  12, kNoStyle},
    {ControlKind::AutoRadioButton,  77, "SCI",      4, 126,  22,  12, kNoStyle},
    {ControlKind::AutoRadioButton,  76, "HEX",      4, 141,  24,  12, kNoStyle},
    {ControlKind::PushButton,        9, "Swap",    97,  60,  28,  11, kNoStyle},
    {ControlKind::PushButton,       15, "Sin",    227,   4,  24,  14, kGroup},
    {ControlKind::PushButton,       69, "e+/-",    68,  31,  14,  12, kNoStyle},
    {ControlKind::PushButton,       39, "PUSH->",  94,  29,  31,  15, kNoStyle},
    {ControlKind::PushButton,       49, "1",       16,  73,  14,  12, kNoStyle},
    {ControlKind::PushButton,       50, "2",       34,  73,  14,  12, kNoStyle},
    {ControlKind::RadioButton,     101, "Miles",  130, 154,  40,  10, kGroup},
    {ControlKind::RadioButton,     102, "Km",     172, 154,  40,  10, kNoStyle},
    {ControlKind::StaticLeft,      401, "",       130,   8,  80, 144, kBorder | kGroup},
    {ControlKind::VScrollBar,      405, "",       212,   8,   8, 144, kNoStyle},
    {ControlKind::StaticCenter,    403, "Age",    227, 151,  50,  10, kNoStyle},
    {ControlKind::Edit,            923, "",        36, 117,  40,  12, kTabStop | kGroup},
    {ControlKind::PushButton,        1, "OK",      36, 138,  24,  14, kTabStop},
    {ControlKind::PushButton,        2, "Cancel",  62, 138,  28,  14, kTabStop},
    {ControlKind::BlackFrame,       -1, "",        10,   7,  78,  96, kGroup},
    {ControlKind::GroupBox,         74, "",         2, 105,  31,  52, kGroup},
};
// clang-format on

inline constexpr MenuItem kPopup[] = {
    {"&Distance", 2225},
    {"&Weight",   2226}
};
inline constexpr MenuItem kMenu[] = {
    {"&Conversions", 0, kPopup},
    {"&Help",              2250        },
    {" ",              0    }
};

inline constexpr DialogTemplate kMain{"TEST",
                                      "The Test  v.1.0",
                                      8,
                                      25,
                                      290,
                                      167,
                                      kCaption | kSysMenu | kMinimizeBox | kVisible,
                                      DialogFont::System,
                                      kControls};
inline constexpr DialogTemplate kMenuWindow{
    "MENU",    "Menus", 0, 0, 290, 167, kCaption | kSysMenu | kVisible, DialogFont::SansSerif8pt,
    kControls, kMenu};
inline constexpr DialogTemplate kDialog{
    "DLG", "Dialog", 10, 10, 290, 167, kCaption | kModalFrame, DialogFont::SansSerif8pt, kControls};

inline constexpr Accelerator kAccel[] = {
    {AccelKind::Char,       'n',       78 },
    {AccelKind::VirtualKey, kVkReturn, 39 },
    {AccelKind::VirtualKey, kVkLeft,   37 },
    {AccelKind::Char,       '%',       137},
    {AccelKind::Char,       '1',       49 },
    {AccelKind::Char,       '2',       50 },
};

using testing::Log;
using testing::Recorder;

class QtBackend : public ::testing::Test {
  protected:
    QtBackend() {
        platform.setMessageBoxPresenter([](const BoxInfo& box) {
            ADD_FAILURE() << "unexpected message box: " << box.caption << ": " << box.text;
        });
    }

    Window& open(const DialogTemplate& t = kMain, WindowOptions o = {}) {
        Window& w = platform.createWindow(t, main, o);
        QWidget* top = platform.widget(w);
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top));
        QCoreApplication::processEvents();
        log.clear();
        return w;
    }

    // Keys go where the desktop sends them: to the focused widget, else to the window.
    QWidget* keyTarget(Window& w) {
        QWidget* top = platform.widget(w);
        return top->focusWidget() ? top->focusWidget() : top;
    }

    void click(Window& w, ControlId id) { QTest::mouseClick(platform.control(w, id), Qt::LeftButton); }

    QtPlatform platform;
    Log log;
    Recorder main{log, "main"};
    Recorder dialog{log, "dlg"};
};

} // namespace platform::qt_tests
