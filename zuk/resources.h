// The program's resources: the main dialog and menu ZUK, and the dialogs of the menu.
// Positions and sizes are in dialog units.
#pragma once

#include "platform/resources.h"

#include <iterator>

namespace zuk {

// Menu commands.
enum Command : int {
    kCmdDistance = 2225,
    kCmdWeight = 2226,
    kCmdSpeed = 2227,
    kCmdPulse = 2230,
    kCmdPaceTime = 2240,
    kCmdZones = 2241,
    kCmdHelp = 2250,
};

// The main window's controls without a character of their own; every other key's id is the
// character that types it ('7', '+', '=').
enum MainControl : int {
    kBackspace = 8,      // "<<"
    kDisplay = 27,       // the display button; "Clr" shares the id
    kKeypadFrame = 1017, // the untitled group box around the keys
};

} // namespace zuk

namespace zuk::res {

using namespace platform;

inline constexpr std::uint32_t kTab = kTabStop;
inline constexpr std::uint32_t kGrp = kGroup;
// Each unit column is one stop of the Tab ring; the arrow keys move within it.
inline constexpr std::uint32_t kFirstInColumn = kGroup | kTabStop;

// clang-format off

// Control ids of each dialog. In the conversion dialogs the k-th source and the k-th target
// button carry the same unit.
namespace distance {
enum : ControlId {
    kFromKilometers = 101, kFromMeters, kFromMiles, kFromFeet, kFromYards, kFromInches,
    kCancel = 111,
    kToLabel = 112,
    kToKilometers = 121, kToMeters, kToMiles, kToFeet, kToYards, kToInches,
};
} // namespace distance

namespace weight {
enum : ControlId {
    kToGram = 201, kToKilogram, kToOunce, kToPound,
    kFromGram = 225, kFromKilogram, kFromOunce, kFromPound,
    kCancel = 233,
    kToLabel = 234,
};
} // namespace weight

namespace speed {
enum : ControlId {
    kToMinPerKm = 305, kToSecPerKm, kToMinPerMile, kToSecPerMile,
    kFromMinPerKm = 329, kFromSecPerKm, kFromMinPerMile, kFromSecPerMile,
    kCancel = 333,
    kToLabel = 334,
};
} // namespace speed

namespace pulse {
enum : ControlId {
    kAgeLabel = 902,
    kRestLabel = 903,
    kOk = 914,
    kCancel = 915,
    kAge = 923,
    kRest = 924,
};
} // namespace pulse

namespace pacetime {
enum : ControlId {
    kDistance = 501,
    kKm = 502,
    kMi = 503,
    kTime = 504,
    kPace = 505,
    kSpeed = 506,
    kSolve = 507,
    kPredictions = 508,
    kUsePace = 509,
    kClose = 510,
    k5K = 511, k10K, kHalf, kMarathon,
    kMessage = 515, // what is wrong with the input, after a refusal
    kDistanceLabel = 520, kTimeLabel, kPaceLabel, kSpeedLabel, kPredictionsLabel,
    kTimeForm = 525, kPaceUnit, kSpeedUnit,
};
} // namespace pacetime

namespace zones {
enum : ControlId {
    kAge = 601,
    kRest = 602,
    kMax = 603,
    kShow = 604,
    kClose = 605,
    kResult = 606,
    kMessage = 607, // what is wrong with the input, after a refusal
    kAgeLabel = 611, kRestLabel, kMaxLabel, kResultLabel,
};
} // namespace zones

inline constexpr MenuItem kConversionsMenu[] = {
    // text          command
    {"&Distance",    kCmdDistance},
    {"&Weight",      kCmdWeight},
    {"&Speed",       kCmdSpeed},
    {"Pace and &time", kCmdPaceTime},
};

inline constexpr MenuItem kZukMenu[] = {
    // text            command  popup
    {"&Conversions",   0,       kConversionsMenu},
    {"&Pulse",         kCmdPulse},
    {"&Zones",         kCmdZones},
    {"&Help",          kCmdHelp},
    {" ",              0},
};

inline constexpr ControlTemplate kZukControls[] = {
    // kind                       id            text    x    y    cx   cy   style
    {ControlKind::PushButton,     '7',          "7",   100, 47,  14,  14,  kTab},
    {ControlKind::PushButton,     '4',          "4",   100, 64,  14,  14,  kTab},
    {ControlKind::PushButton,     '1',          "1",   100, 80,  14,  14,  kTab},
    {ControlKind::PushButton,     '0',          "0",   100, 96,  14,  14,  kTab},
    {ControlKind::PushButton,     kDisplay,     "",    100, 15,  84,  15,  kTab},
    {ControlKind::PushButton,     '8',          "8",   117, 47,  14,  14,  kTab},
    {ControlKind::PushButton,     '5',          "5",   117, 64,  14,  14,  kTab},
    {ControlKind::PushButton,     '2',          "2",   117, 80,  14,  14,  kTab},
    {ControlKind::PushButton,     kBackspace,   "<<",  170, 31,  14,  14,  kTab},
    {ControlKind::PushButton,     '9',          "9",   134, 47,  14,  14,  kTab},
    {ControlKind::PushButton,     '6',          "6",   134, 64,  14,  14,  kTab},
    {ControlKind::PushButton,     '3',          "3",   134, 81,  14,  14,  kTab},
    {ControlKind::PushButton,     '+',          "+",   170, 47,  14,  14,  kTab},
    {ControlKind::PushButton,     '-',          "-",   153, 47,  14,  14,  kTab},
    {ControlKind::PushButton,     '*',          "*",   153, 64,  14,  14,  kTab},
    {ControlKind::PushButton,     '/',          "/",   170, 81,  14,  14,  kTab},
    {ControlKind::PushButton,     '=',          "EQU", 165, 100, 19,  14,  kTab},
    {ControlKind::PushButton,     '^',          "^",   170, 64,  14,  14,  kTab},
    {ControlKind::GroupBox,       kKeypadFrame, "",    94,  4,   94,  114, kNoStyle},
    {ControlKind::PushButton,     '.',          ".",   117, 96,  14,  14,  kTab},
    {ControlKind::PushButton,     kDisplay,     "Clr", 142, 102, 18,  10,  kTab},
};

// The display first: it has the focus when the window opens (control 27 is the display, the
// first of the two with that id).
inline constexpr ControlId kZukTabOrder[] = {27};

inline constexpr DialogTemplate kZukDialog = {
    // name  caption     x  y  cx   cy   style
    "ZUK",   "Strideon", 0, 0, 292, 199, kCaption | kSysMenu | kMinimizeBox,
    DialogFont::SansSerif8pt, kZukControls, kZukMenu, "zuk", kZukTabOrder,
};

inline constexpr ControlTemplate kDistanceControls[] = {
    // kind                       id    text           x    y    cx   cy   style
    {ControlKind::RadioButton,    distance::kFromKilometers,  "Kilometers",  4,   9,   64,  12,  kFirstInColumn},
    {ControlKind::RadioButton,    distance::kFromMeters,  "Meters",      4,   27,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    distance::kFromMiles,  "Miles",       4,   44,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    distance::kFromFeet,  "Feet",        4,   61,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    distance::kFromYards,  "Yards",       4,   74,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    distance::kFromInches,  "Inches",      4,   90,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    distance::kToKilometers,  "Kilometers",  121, 10,  64,  12,  kFirstInColumn},
    {ControlKind::RadioButton,    distance::kToMeters,  "Meters",      121, 28,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    distance::kToMiles,  "Miles",       121, 45,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    distance::kToFeet,  "Feet",        121, 62,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    distance::kToYards,  "Yards",       121, 75,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    distance::kToInches,  "Inches",      121, 91,  64,  12,  kNoStyle},
    {ControlKind::StaticCenter,   distance::kToLabel,  "TO>>",        71,  13,  29,  9,   kGrp},
    {ControlKind::PushButton,     distance::kCancel,  "CANCEL",      69,  107, 40,  12,  kGrp | kTab},
};

inline constexpr ControlTemplate kWeightControls[] = {
    // kind                       id    text           x    y    cx   cy   style
    {ControlKind::RadioButton,    weight::kFromGram,  "Gram",        6,   6,   64,  12,  kFirstInColumn},
    {ControlKind::RadioButton,    weight::kFromKilogram,  "Kilogram",    6,   25,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    weight::kFromOunce,  "Ounce",       6,   45,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    weight::kFromPound,  "Pound",       6,   63,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    weight::kToGram,  "Gram",        129, 6,   64,  12,  kFirstInColumn},
    {ControlKind::RadioButton,    weight::kToKilogram,  "Kilogram",    129, 25,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    weight::kToOunce,  "Ounce",       129, 45,  64,  12,  kNoStyle},
    {ControlKind::RadioButton,    weight::kToPound,  "Pound",       129, 63,  64,  12,  kNoStyle},
    {ControlKind::StaticCenter,   weight::kToLabel,  "TO>>",        65,  6,   40,  12,  kGrp},
    {ControlKind::PushButton,     weight::kCancel,  "Cancel",      69,  66,  40,  12,  kGrp | kTab},
};

inline constexpr ControlTemplate kSpeedControls[] = {
    // kind                       id    text                x    y    cx   cy   style
    {ControlKind::RadioButton,    speed::kFromMinPerKm,  "Minutes per Km",   11,  11,  72,  12,  kFirstInColumn},
    {ControlKind::RadioButton,    speed::kFromSecPerKm,  "Seconds per Km",   11,  27,  72,  12,  kNoStyle},
    {ControlKind::RadioButton,    speed::kFromMinPerMile,  "Minutes per Mile", 11,  45,  80,  12,  kNoStyle},
    {ControlKind::RadioButton,    speed::kFromSecPerMile,  "Seconds per Mile", 11,  67,  80,  12,  kNoStyle},
    {ControlKind::RadioButton,    speed::kToMinPerKm,  "Minutes per Km",   132, 11,  72,  12,  kFirstInColumn},
    {ControlKind::RadioButton,    speed::kToSecPerKm,  "Seconds per Km",   132, 27,  72,  12,  kNoStyle},
    {ControlKind::RadioButton,    speed::kToMinPerMile,  "Minutes per Mile", 132, 45,  80,  12,  kNoStyle},
    {ControlKind::RadioButton,    speed::kToSecPerMile,  "Seconds per Mile", 132, 67,  80,  12,  kNoStyle},
    {ControlKind::StaticCenter,   speed::kToLabel,  "TO>>",             82,  8,   40,  12,  kGrp},
    {ControlKind::PushButton,     speed::kCancel,  "Cancel",           86,  85,  40,  12,  kGrp | kTab},
};

inline constexpr ControlTemplate kPulseControls[] = {
    // kind                       id    text                  x    y    cx   cy   style
    {ControlKind::Edit,           pulse::kAge,  "",                   22,  13,  24,  12,  kBorder | kTab},
    {ControlKind::StaticCenter,   pulse::kAgeLabel,  "Age",                13,  34,  41,  18,  kNoStyle},
    {ControlKind::Edit,           pulse::kRest,  "",                   107, 13,  24,  12,  kBorder | kTab},
    {ControlKind::StaticCenter,   pulse::kRestLabel,  "Resting Heart Rate", 98,  34,  41,  18,  kNoStyle},
    {ControlKind::PushButton,     pulse::kOk,  "OK",                 18,  71,  32,  12,  kTab | kDefault},
    {ControlKind::PushButton,     pulse::kCancel,  "Cancel",             103, 72,  40,  12,  kTab},
};

inline constexpr ControlTemplate kPaceTimeControls[] = {
    // kind                       id                            text                x    y    cx   cy   style
    {ControlKind::Edit,           pacetime::kDistance,          "",                 48,  7,   44,  12,  kBorder | kTab},
    {ControlKind::StaticLeft,     pacetime::kDistanceLabel,     "Distance",         6,   9,   40,  10,  kNoStyle},
    {ControlKind::RadioButton,    pacetime::kKm,                "km",               100, 7,   28,  12,  kGrp | kTab},
    {ControlKind::RadioButton,    pacetime::kMi,                "mi",               132, 7,   28,  12,  kTab},
    {ControlKind::PushButton,     pacetime::k5K,                "5K",               6,   24,  42,  14,  kGrp | kTab},
    {ControlKind::PushButton,     pacetime::k10K,               "10K",              52,  24,  42,  14,  kTab},
    {ControlKind::PushButton,     pacetime::kHalf,              "Half",             98,  24,  42,  14,  kTab},
    {ControlKind::PushButton,     pacetime::kMarathon,          "Marathon",         144, 24,  50,  14,  kTab},
    {ControlKind::Edit,           pacetime::kTime,              "",                 48,  46,  60,  12,  kBorder | kTab},
    {ControlKind::StaticLeft,     pacetime::kTimeLabel,         "Time",             6,   48,  40,  10,  kNoStyle},
    {ControlKind::StaticLeft,     pacetime::kTimeForm,          "h:mm:ss or m:ss",  112, 48,  82,  10,  kNoStyle},
    {ControlKind::Edit,           pacetime::kPace,              "",                 48,  62,  60,  12,  kBorder | kTab},
    {ControlKind::StaticLeft,     pacetime::kPaceLabel,         "Pace",             6,   64,  40,  10,  kNoStyle},
    {ControlKind::StaticLeft,     pacetime::kPaceUnit,          "m:ss per km",      112, 64,  82,  10,  kNoStyle},
    {ControlKind::Edit,           pacetime::kSpeed,             "",                 48,  78,  60,  12,  kBorder | kTab},
    {ControlKind::StaticLeft,     pacetime::kSpeedLabel,        "Speed",            6,   80,  40,  10,  kNoStyle},
    {ControlKind::StaticLeft,     pacetime::kSpeedUnit,         "km per hour",      112, 80,  82,  10,  kNoStyle},
    {ControlKind::PushButton,     pacetime::kSolve,             "Solve",            48,  96,  60,  14,  kGrp | kTab},
    {ControlKind::StaticLeft,     pacetime::kPredictionsLabel,  "Race predictions", 6,   118, 188, 10,  kNoStyle},
    {ControlKind::StaticLeft,     pacetime::kPredictions,       "",                 14,  130, 180, 34,  kNoStyle},
    {ControlKind::StaticLeft,     pacetime::kMessage,           "",                 6,   166, 188, 18,  kNoStyle},
    {ControlKind::PushButton,     pacetime::kUsePace,           "Use pace",         96,  188, 46,  14,  kGrp | kTab},
    {ControlKind::PushButton,     pacetime::kClose,             "Close",            148, 188, 46,  14,  kTab},
};

inline constexpr ControlTemplate kZonesControls[] = {
    // kind                       id                    text                        x    y    cx   cy   style
    {ControlKind::Edit,           zones::kAge,          "",                         110, 7,   40,  12,  kBorder | kTab},
    {ControlKind::StaticLeft,     zones::kAgeLabel,     "Age",                      6,   9,   100, 10,  kNoStyle},
    {ControlKind::Edit,           zones::kRest,         "",                         110, 23,  40,  12,  kBorder | kTab},
    {ControlKind::StaticLeft,     zones::kRestLabel,    "Resting heart rate",       6,   25,  100, 10,  kNoStyle},
    {ControlKind::Edit,           zones::kMax,          "",                         110, 39,  40,  12,  kBorder | kTab},
    {ControlKind::StaticLeft,     zones::kMaxLabel,     "Maximum rate (optional)",  6,   41,  100, 10,  kNoStyle},
    {ControlKind::PushButton,     zones::kShow,         "Show",                     110, 56,  40,  14,  kGrp | kTab},
    {ControlKind::StaticLeft,     zones::kResultLabel,  "Zones",                    6,   76,  168, 10,  kNoStyle},
    {ControlKind::StaticLeft,     zones::kResult,       "",                         14,  88,  160, 42,  kNoStyle},
    {ControlKind::StaticLeft,     zones::kMessage,      "",                         6,   134, 168, 18,  kNoStyle},
    {ControlKind::PushButton,     zones::kClose,        "Close",                    134, 156, 40,  14,  kGrp | kTab},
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
inline constexpr DialogTemplate kPaceTimeDialog = {
    "PACETIME",   "Pace and time",     30, 20, 200, 208, kPopup, DialogFont::System, kPaceTimeControls};
inline constexpr DialogTemplate kZonesDialog = {
    "ZONES",      "Heart-Rate Zones",  39, 40, 180, 176, kPopup, DialogFont::System, kZonesControls};

// Every dialog of the program, the main one first: what the resource dump lists.
inline constexpr const DialogTemplate* kAllDialogs[] = {
    &kZukDialog, &kDistanceDialog, &kWeightDialog, &kSpeedDialog, &kPulseDialog, &kPaceTimeDialog, &kZonesDialog,
};

// clang-format on

} // namespace zuk::res
