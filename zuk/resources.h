// The program's resources: the main dialog and menu ZUK, and the dialogs of the menu.
// Positions and sizes are in dialog units.
#pragma once

#include "platform/resources.h"

#include <iterator>

namespace zuk::res {

using namespace platform;

inline constexpr std::uint32_t kTab = kTabStop;
inline constexpr std::uint32_t kGrp = kGroup;
// Each unit column is one stop of the Tab ring; the arrow keys move within it.
inline constexpr std::uint32_t kFirstInColumn = kGroup | kTabStop;

// clang-format off

inline constexpr MenuItem kConversionsMenu[] = {
    // text          command
    {"&Distance",    2225},
    {"&Weight",      2226},
    {"&Speed",       2227},
};

inline constexpr MenuItem kZukMenu[] = {
    // text            command  popup
    {"&Conversions",   0,       kConversionsMenu},
    {"&Pulse",         2230},
    {"&Help",          2250},
    {" ",              0},
};

inline constexpr ControlTemplate kZukControls[] = {
    // kind                       id    text    x    y    cx   cy   style
    {ControlKind::PushButton,     55,   "7",    100, 47,  14,  14,  kTab},
    {ControlKind::PushButton,     52,   "4",    100, 64,  14,  14,  kTab},
    {ControlKind::PushButton,     49,   "1",    100, 80,  14,  14,  kTab},
    {ControlKind::PushButton,     48,   "0",    100, 96,  14,  14,  kTab},
    {ControlKind::PushButton,     27,   "",     100, 15,  84,  15,  kTab},
    {ControlKind::PushButton,     56,   "8",    117, 47,  14,  14,  kTab},
    {ControlKind::PushButton,     53,   "5",    117, 64,  14,  14,  kTab},
    {ControlKind::PushButton,     50,   "2",    117, 80,  14,  14,  kTab},
    {ControlKind::PushButton,     8,    "<<",   170, 31,  14,  14,  kTab},
    {ControlKind::PushButton,     57,   "9",    134, 47,  14,  14,  kTab},
    {ControlKind::PushButton,     54,   "6",    134, 64,  14,  14,  kTab},
    {ControlKind::PushButton,     51,   "3",    134, 81,  14,  14,  kTab},
    {ControlKind::PushButton,     43,   "+",    170, 47,  14,  14,  kTab},
    {ControlKind::PushButton,     45,   "-",    153, 47,  14,  14,  kTab},
    {ControlKind::PushButton,     42,   "*",    153, 64,  14,  14,  kTab},
    {ControlKind::PushButton,     47,   "/",    170, 81,  14,  14,  kTab},
    {ControlKind::PushButton,     61,   "EQU",  165, 100, 19,  14,  kTab},
    {ControlKind::PushButton,     94,   "^",    170, 64,  14,  14,  kTab},
    {ControlKind::GroupBox,       1017, "",     94,  4,   94,  114, kNoStyle},
    {ControlKind::PushButton,     46,   ".",    117, 96,  14,  14,  kTab},
    {ControlKind::PushButton,     27,   "Clr",  142, 102, 18,  10,  kTab},
};

inline constexpr DialogTemplate kZukDialog = {
    // name  caption     x  y  cx   cy   style
    "ZUK",   "Strideon", 0, 0, 292, 199, kCaption | kSysMenu | kMinimizeBox,
    DialogFont::SansSerif8pt, kZukControls, kZukMenu, "zuk",
};

inline constexpr ControlTemplate kDistanceControls[] = {
    // kind                       id    text           x    y    cx   cy   style
    {ControlKind::RadioButton,    101,  "Kilometers",  4,   9,   64,  12,  kFirstInColumn},
    {ControlKind::RadioButton,    102,  "Meters",      4,   27,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    103,  "Miles",       4,   44,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    104,  "Feet",        4,   61,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    105,  "Yards",       4,   74,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    106,  "Inches",      4,   90,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    121,  "Kilometers",  121, 10,  64,  12,  kFirstInColumn},
    {ControlKind::RadioButton,    122,  "Meters",      121, 28,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    123,  "Miles",       121, 45,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    124,  "Feet",        121, 62,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    125,  "Yards",       121, 75,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    126,  "Inches",      121, 91,  64,  12,  kNoStyle},
    {ControlKind::StaticCenter,   112,  "TO>>",        71,  13,  29,  9,   kGrp},
    {ControlKind::PushButton,     111,  "CANCEL",      69,  107, 40,  12,  kGrp | kTab},
};

inline constexpr ControlTemplate kWeightControls[] = {
    // kind                       id    text           x    y    cx   cy   style
    {ControlKind::RadioButton,    225,  "Gram",        6,   6,   64,  12,  kFirstInColumn},
    {ControlKind::RadioButton,    226,  "Kilogram",    6,   25,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    227,  "Ounce",       6,   45,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    228,  "Pound",       6,   63,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    201,  "Gram",        129, 6,   64,  12,  kFirstInColumn},
    {ControlKind::RadioButton,    202,  "Kilogram",    129, 25,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    203,  "Ounce",       129, 45,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    204,  "Pound",       129, 63,  64,  12,  kNoStyle},
    {ControlKind::StaticCenter,   234,  "TO>>",        65,  6,   40,  12,  kGrp},
    {ControlKind::PushButton,     233,  "Cancel",      69,  66,  40,  12,  kGrp | kTab},
};

inline constexpr ControlTemplate kSpeedControls[] = {
    // kind                       id    text                x    y    cx   cy   style
    {ControlKind::RadioButton,    329,  "Minutes per Km",   11,  11,  72,  12,  kFirstInColumn},
    {ControlKind::RadioButton,    330,  "Seconds per Km",   11,  27,  72,  12,  kNoStyle},
    {ControlKind::RadioButton,    331,  "Minutes per Mile", 11,  45,  80,  12,  kNoStyle},
    {ControlKind::RadioButton,    332,  "Seconds per Mile", 11,  67,  80,  12,  kNoStyle},
    {ControlKind::RadioButton,    305,  "Minutes per Km",   132, 11,  72,  12,  kFirstInColumn},
    {ControlKind::RadioButton,    306,  "Seconds per Km",   132, 27,  72,  12,  kNoStyle},
    {ControlKind::RadioButton,    307,  "Minutes per Mile", 132, 45,  80,  12,  kNoStyle},
    {ControlKind::RadioButton,    308,  "Seconds per Mile", 132, 67,  80,  12,  kNoStyle},
    {ControlKind::StaticCenter,   334,  "TO>>",             82,  8,   40,  12,  kGrp},
    {ControlKind::PushButton,     333,  "Cancel",           86,  85,  40,  12,  kGrp | kTab},
};

inline constexpr ControlTemplate kPulseControls[] = {
    // kind                       id    text                  x    y    cx   cy   style
    {ControlKind::Edit,           923,  "",                   22,  13,  24,  12,  kBorder | kTab},
    {ControlKind::StaticCenter,   902,  "Age",                13,  34,  41,  18,  kNoStyle},
    {ControlKind::Edit,           924,  "",                   107, 13,  24,  12,  kBorder | kTab},
    {ControlKind::StaticCenter,   903,  "Resting Heart Rate", 98,  34,  41,  18,  kNoStyle},
    {ControlKind::PushButton,     914,  "OK",                 18,  71,  32,  12,  kTab},
    {ControlKind::PushButton,     915,  "Cancel",             103, 72,  40,  12,  kTab},
};

inline constexpr std::uint32_t kPopup = kCaption | kModalFrame; // no system menu

inline constexpr DialogTemplate kDistanceDialog = {
    // name       caption             x   y   cx   cy   style
    "DISTANCE",   "DISTANCE",          22, 50, 201, 123, kPopup, DialogFont::System, kDistanceControls};
inline constexpr DialogTemplate kWeightDialog = {
    "WEIGHT",     "Weight",            28, 88, 205, 84,  kPopup, DialogFont::System, kWeightControls};
inline constexpr DialogTemplate kSpeedDialog = {
    "SPEED",      "Speed",             13, 67, 233, 103, kPopup, DialogFont::System, kSpeedControls};
inline constexpr DialogTemplate kPulseDialog = {
    "PULSE",      "Target Heart Rate", 39, 68, 170, 100, kPopup, DialogFont::System, kPulseControls};

// clang-format on

static_assert(std::size(kZukControls) == 21);

} // namespace zuk::res
