// Cases shared by the headless and the Qt window tests: the same user actions must give the
// same screen on both backends.
#pragma once

#include "platform/resources.h"

#include <ostream>

namespace zorbel::window::testing {

inline constexpr int kBigStat = 401;
inline constexpr int kLilStat = 402;
inline constexpr int kScroll = 405;
inline constexpr int kDec = 75, kHex = 76, kSci = 77;

// Setup scripts are space-separated input: a key name (Enter, Right, Left, Up, Down, Back,
// Esc, Space), a single character typed, "#ID" a click on control ID, "trackN" the thumb
// dragged to N and held there (the view does not follow yet).

// How a key is pressed: a virtual key, or a character typed on its key.
struct Press {
    int vk; // platform::VirtualKey, kVkOther for a character key
    int ch;
};

struct AccelCase {
    const char* name;
    Press press;
    const char* setup;   // input before the key, flashes completed at once
    int button;          // the button that flashes, 0 for none
    const char* caption; // that button's caption
    const char* entry;   // the entry display after the key
    const char* stack;   // the stack display after the key
    int scroll;          // the bar's position after the key
};

inline void PrintTo(const AccelCase& c, std::ostream* os) {
    *os << c.name;
}

inline constexpr int kOther = platform::kVkOther;

// One row per entry of the accelerator table, in its order.
inline const AccelCase kAccelCases[] = {
    {"n",          {kOther, 'n'},             "5",                    78, "+/-",    "-5",  "",         0},
    {"N",          {kOther, 'N'},             "5",                    78, "+/-",    "-5",  "",         0},
    {"Up",         {platform::kVkUp, 0},      "1 Enter 2 Enter Down", 0,  "",       "",    "2.\n1.\n", 0},
    {"Left",       {platform::kVkLeft, 0},    "1 Enter",              37, "<-POP",  "1.",  "",         0},
    {"h",          {kOther, 'h'},             "5",                    72, "Help",   "5",   "",         0},
    {"H",          {kOther, 'H'},             "5",                    72, "Help",   "5",   "",         0},
    {"Backspace",  {platform::kVkBack, 8},    "1 2",                  8,  "<-",     "1",   "",         0},
    {"Enter",      {platform::kVkReturn, 13}, "7",                    39, "PUSH->", "",    "7.\n",     0},
    {"Down",       {platform::kVkDown, 0},    "1 Enter 2 Enter",      0,  "",       "",    "1.\n",     1},
    {"Right",      {platform::kVkRight, 0},   "7",                    39, "PUSH->", "",    "7.\n",     0},
    {"e",          {kOther, 'e'},             "1",                    69, "e+/-",   "1e+", "",         0},
    {"E",          {kOther, 'E'},             "1",                    69, "e+/-",   "1e+", "",         0},
    {"C",          {kOther, 'C'},             "1",                    67, "C",      "",    "",         0},
    {"c",          {kOther, 'c'},             "1",                    67, "C",      "",    "",         0},
    {"underscore", {kOther, '_'},             "1 Enter track5",       0,  "",       "",    "1.\n",     0},
    {"0",          {kOther, '0'},             "",                     48, "0",      "0",   "",         0},
    {"1",          {kOther, '1'},             "",                     49, "1",      "1",   "",         0},
    {"2",          {kOther, '2'},             "",                     50, "2",      "2",   "",         0},
    {"3",          {kOther, '3'},             "",                     51, "3",      "3",   "",         0},
    {"4",          {kOther, '4'},             "",                     52, "4",      "4",   "",         0},
    {"5",          {kOther, '5'},             "",                     53, "5",      "5",   "",         0},
    {"6",          {kOther, '6'},             "",                     54, "6",      "6",   "",         0},
    {"7",          {kOther, '7'},             "",                     55, "7",      "7",   "",         0},
    {"8",          {kOther, '8'},             "",                     56, "8",      "8",   "",         0},
    {"9",          {kOther, '9'},             "",                     57, "9",      "9",   "",         0},
    {"percent",    {kOther, '%'},             "1 Enter",              37, "<-POP",  "1.",  "",         0},
    {"slash",      {kOther, '/'},             "6 Enter 3 Enter",      47, "/",      "",    "2.\n",     0},
    {"star",       {kOther, '*'},             "6 Enter 3 Enter",      42, "*",      "",    "18.\n",    0},
    {"minus",      {kOther, '-'},             "6 Enter 3 Enter",      45, "-",      "",    "3.\n",     0},
    {"plus",       {kOther, '+'},             "6 Enter 3 Enter",      43, "+",      "",    "9.\n",     0},
    {"equals",     {kOther, '='},             "1 Enter track5",       0,  "",       "",    "1.\n",     0},
    {"point",      {kOther, '.'},             "1",                    46, ".",      "1.",  "",         0},
};

struct ClickCase {
    const char* name;
    const char* setup;
    int control;
    const char* entry;
    const char* stack;
    const char* box; // "caption|text" or ""
};

inline void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

inline const ClickCase kClickCases[] = {
    {"digit",       "",                        55, "7",  "",             ""                                     },
    {"point",       "#49",                     46, "1.", "",             ""                                     },
    {"push",        "#49",                     39, "",   "1.\n",         ""                                     },
    {"swap",        "1 Enter 2 Enter",         9,  "",   "1.\n2.\n",     ""                                     },
    {"rot",         "1 Enter 2 Enter 3 Enter", 11, "",   "2.\n1.\n3.\n", ""                                     },
    {"dupe",        "4 Enter",                 12, "",   "4.\n4.\n",     ""                                     },
    {"clearStack",  "4 Enter 5",               10, "5",  "",             ""                                     },
    {"sqr",         "4 Enter",                 13, "",   "16.\n",        ""                                     },
    {"pi",          "",                        29, "",   "3.14159265\n", ""                                     },
    {"reciprocal",  "4 Enter",                 33, "",   "0.25\n",       ""                                     },
    {"power",       "2 Enter 1 0 Enter",       32, "",   "1024.\n",      ""                                     },
    {"help",        "",                        72, "",   "",             ""                                     },
    {"swapRefused", "1 Enter",                 9,  "",   "1.\n",         "Quorvel Error|Stack too short to swap"},
    {"mathError",   "9 9 9 Enter",             20, "",   "999.\n",
     "Calculator Math Error Trap|Would overflow.\nLeaving number unchanged."                                    },
};

struct ModeCase {
    const char* name;
    int button;
    const char* stack;
};

inline void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

inline const ModeCase kModeCases[] = {
    {"sci", kSci, "2.55000000e+02\n-5.00000000e-01\n"},
    {"hex", kHex, "ff\nnegative number\n"            },
    {"dec", kDec, "255.\n-0.5\n"                     },
};

} // namespace zorbel::window::testing
