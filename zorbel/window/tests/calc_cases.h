// Cases shared by the headless and the Qt window tests: the same user actions must give the
// same screen on both backends.
#pragma once

#include "zorbel/window/calc_resources.h"

#include "platform/platform.h"
#include "platform/resources.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace zorbel::window::testing {

inline constexpr int kBigStat = res::kStack;
inline constexpr int kLilStat = res::kEntry;
inline constexpr int kScroll = res::kScroll;
using K = res::K;
inline constexpr int kDec = res::K::KeyDec, kHex = res::K::KeyHex, kSci = res::K::KeySci;

// Setup scripts are space-separated input: a key name (Enter, Right, Left, Up, Down, Back,
// Esc, Space, Tab, BackTab for Shift+Tab), "Tab*N" N Tabs, "BackTab*N" likewise, a single character typed,
// "#ID" a click on control ID, "trackN" the thumb dragged to N and held there (the view does not follow yet),
// "^X" Ctrl+X and "^+X" Ctrl+Shift+X, "Copy@ID" (Paste, Undo, Redo) that entry of control ID's context menu.
// "clip=TEXT" puts TEXT (no spaces) on the clipboard.

// An edit step of a script: a Ctrl shortcut or a context-menu entry.
struct EditStep {
    bool menu = false;
    char letter = 0; // the shortcut's letter key, lower case
    bool shift = false;
    int control = 0; // the menu's control
    platform::EditCommand command = platform::EditCommand::Copy;
};

inline std::optional<EditStep> ParseEditStep(std::string_view tok) {
    if (tok.size() == 2 && tok[0] == '^')
        return EditStep{.letter = static_cast<char>(tok[1] | 0x20)};
    if (tok.size() == 3 && tok.starts_with("^+"))
        return EditStep{.letter = static_cast<char>(tok[2] | 0x20), .shift = true};
    using platform::EditCommand;
    struct Named {
        std::string_view name;
        EditCommand command;
    };
    static constexpr Named kMenu[] = {
        {"Copy@",  EditCommand::Copy },
        {"Paste@", EditCommand::Paste},
        {"Undo@",  EditCommand::Undo },
        {"Redo@",  EditCommand::Redo },
    };
    for (const Named& n : kMenu)
        if (tok.starts_with(n.name))
            return EditStep{.menu = true,
                            .control = std::stoi(std::string(tok.substr(n.name.size()))),
                            .command = n.command};
    return std::nullopt;
}

// The name a context-menu entry shows (without its '&' mark).
inline std::string_view EditCommandName(platform::EditCommand c) {
    switch (c) {
    case platform::EditCommand::Copy:
        return "Copy";
    case platform::EditCommand::Paste:
        return "Paste";
    case platform::EditCommand::Undo:
        return "Undo";
    case platform::EditCommand::Redo:
        return "Redo";
    }
    return {};
}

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
    {"n",          {kOther, 'n'},             "5",                    78, "+/-",    "-5",  "",                 0},
    {"N",          {kOther, 'N'},             "5",                    78, "+/-",    "-5",  "",                 0},
    {"Up",         {platform::kVkUp, 0},      "1 Enter 2 Enter Down", 0,  "",       "",    "2.\n1.\n",         0},
    {"Left",       {platform::kVkLeft, 0},    "1 Enter",              37, "<-POP",  "1.",  "",                 0},
    {"h",          {kOther, 'h'},             "5",                    72, "Help",   "5",   "",                 0},
    {"H",          {kOther, 'H'},             "5",                    72, "Help",   "5",   "",                 0},
    {"Backspace",  {platform::kVkBack, 8},    "1 2",                  8,  "<-",     "1",   "",                 0},
    {"Enter",      {platform::kVkReturn, 13}, "7",                    39, "PUSH->", "",    "7.\n",             0},
    {"Down",       {platform::kVkDown, 0},    "1 Enter 2 Enter",      0,  "",       "",    "1.\n",             1},
    {"Right",      {platform::kVkRight, 0},   "7",                    39, "PUSH->", "",    "7.\n",             0},
    {"e",          {kOther, 'e'},             "1",                    69, "e+/-",   "1e+", "",                 0},
    {"E",          {kOther, 'E'},             "1",                    69, "e+/-",   "1e+", "",                 0},
    {"C",          {kOther, 'C'},             "1",                    67, "C",      "",    "",                 0},
    {"c",          {kOther, 'c'},             "1",                    67, "C",      "",    "",                 0},
    {"underscore", {kOther, '_'},             "1 Enter track5",       0,  "",       "",    "1.\n",             0},
    {"0",          {kOther, '0'},             "",                     48, "0",      "0",   "",                 0},
    {"1",          {kOther, '1'},             "",                     49, "1",      "1",   "",                 0},
    {"2",          {kOther, '2'},             "",                     50, "2",      "2",   "",                 0},
    {"3",          {kOther, '3'},             "",                     51, "3",      "3",   "",                 0},
    {"4",          {kOther, '4'},             "",                     52, "4",      "4",   "",                 0},
    {"5",          {kOther, '5'},             "",                     53, "5",      "5",   "",                 0},
    {"6",          {kOther, '6'},             "",                     54, "6",      "6",   "",                 0},
    {"7",          {kOther, '7'},             "",                     55, "7",      "7",   "",                 0},
    {"8",          {kOther, '8'},             "",                     56, "8",      "8",   "",                 0},
    {"9",          {kOther, '9'},             "",                     57, "9",      "9",   "",                 0},
    {"percent",    {kOther, '%'},             "1 Enter",              37, "<-POP",  "1.",  "",                 0},
    {"slash",      {kOther, '/'},             "6 Enter 3 Enter",      47, "/",      "",    "2.\n",             0},
    {"star",       {kOther, '*'},             "6 Enter 3 Enter",      42, "*",      "",    "18.\n",            0},
    {"minus",      {kOther, '-'},             "6 Enter 3 Enter",      45, "-",      "",    "3.\n",             0},
    {"plus",       {kOther, '+'},             "6 Enter 3 Enter",      43, "+",      "",    "9.\n",             0},
    {"equals",     {kOther, '='},             "1 Enter track5",       0,  "",       "",    "1.\n",             0},
    {"point",      {kOther, '.'},             "1",                    46, ".",      "1.",  "",                 0},
    {"comma",      {kOther, ','},             "1",                    46, ".",      "1.",  "",                 0},
 // The functions, statistics and modes.
    {"s",          {kOther, 's'},             "1 Enter",              15, "Sin",    "",    "0.84147098\n",     0},
    {"S",          {kOther, 'S'},             "1 Enter",              17, "Asin",   "",    "1.57079632\n",     0},
    {"o",          {kOther, 'o'},             "1 Enter",              19, "Cos",    "",    "0.5403023\n",      0},
    {"O",          {kOther, 'O'},             "1 Enter",              21, "Acos",   "",    "0.\n",             0},
    {"t",          {kOther, 't'},             "1 Enter",              23, "Tan",    "",    "1.55740772\n",     0},
    {"T",          {kOther, 'T'},             "1 Enter",              25, "Atan",   "",    "0.78539816\n",     0},
    {"q",          {kOther, 'q'},             "3 Enter",              13, "Sqr",    "",    "9.\n",             0},
    {"Q",          {kOther, 'Q'},             "9 Enter",              16, "Sqrt",   "",    "3.\n",             0},
    {"l",          {kOther, 'l'},             "1 0 0 Enter",          14, "Log",    "",    "2.\n",             0},
    {"L",          {kOther, 'L'},             "1 Enter",              18, "Ln",     "",    "0.\n",             0},
    {"x",          {kOther, 'x'},             "1 Enter",              20, "Exp",    "",    "2.71828182\n",     0},
    {"X",          {kOther, 'X'},             "1 Enter",              20, "Exp",    "",    "2.71828182\n",     0},
    {"m",          {kOther, 'm'},             "7 Enter 3 Enter",      22, "Mod",    "",    "1.\n",             0},
    {"M",          {kOther, 'M'},             "7 Enter 3 Enter",      22, "Mod",    "",    "1.\n",             0},
    {"caret",      {kOther, '^'},             "2 Enter 1 0 Enter",    32, "^",      "",    "1024.\n",          0},
    {"r",          {kOther, 'r'},             "4 Enter",              33, "1/x",    "",    "0.25\n",           0},
    {"R",          {kOther, 'R'},             "4 Enter",              33, "1/x",    "",    "0.25\n",           0},
    {"p",          {kOther, 'p'},             "",                     29, "Pi",     "",    "3.14159265\n",     0},
    {"P",          {kOther, 'P'},             "",                     29, "Pi",     "",    "3.14159265\n",     0},
    {"d",          {kOther, 'd'},             "2 5 5 Enter #77",      75, "DEC",    "",    "255.\n",           0},
    {"D",          {kOther, 'D'},             "2 5 5 Enter #77",      75, "DEC",    "",    "255.\n",           0},
    {"i",          {kOther, 'i'},             "2 5 5 Enter",          77, "SCI",    "",    "2.55000000e+02\n", 0},
    {"I",          {kOther, 'I'},             "2 5 5 Enter",          77, "SCI",    "",    "2.55000000e+02\n", 0},
    {"hash",       {kOther, '#'},             "2 5 5 Enter",          76, "HEX",    "",    "ff\n",             0},
};

// The statistics' and the stack operations' keys are Ctrl plus a letter (scripts write "^S"); each flashes
// its button.
struct CtrlKeyCase {
    char letter; // the letter key, upper case
    int button;
    const char* caption;
    const char* setup;
    const char* stack; // after the key
};

inline void PrintTo(const CtrlKeyCase& c, std::ostream* os) {
    *os << "Ctrl+" << c.letter;
}

inline const CtrlKeyCase kCtrlKeyCases[] = {
    {'S', 24, "Sum",   "1 Enter 3 Enter",         "4.\n3.\n1.\n"        },
    {'A', 26, "Mean",  "1 Enter 3 Enter",         "2.\n3.\n1.\n"        },
    {'T', 27, "Stdev", "1 Enter 3 Enter",         "1.41421356\n3.\n1.\n"},
 // The stack operations, whose plain letters are taken.
    {'W', 9,  "Swap",  "1 Enter 3 Enter",         "1.\n3.\n"            },
    {'R', 11, "Rot",   "1 Enter 2 Enter 3 Enter", "2.\n1.\n3.\n"        },
    {'D', 12, "Dupe",  "1 Enter 3 Enter",         "3.\n3.\n1.\n"        },
    {'L', 10, "Clear", "1 Enter 3 Enter",         ""                    },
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

// Copy, paste, undo and redo through the window: the clipboard before and after the script.
struct EditCase {
    const char* name;
    const char* clipboard; // before the script
    const char* script;
    const char* copied; // the clipboard after it
    const char* entry;
    const char* stack;
    int mode;        // the checked mode button
    int beeps;       // beeps during the script
    const char* box; // "caption|text" of the one box the script shows, or ""
};

inline void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

inline const EditCase kEditCases[] = {
  // Ctrl+C takes the entry and leaves it: it never reaches the "c" key that clears it.
    {"copyEntry",          "old",                 "1 2 . 5 ^C",                "12.5",                "12.5",                "",                   kDec, 0, ""},
    {"copyStackTop",       "old",                 "7 Enter ^C",                "7.",                  "",                    "7.\n",               kDec, 0, ""},
    {"copyTopOfTheView",   "old",                 "1 Enter 2 Enter Down ^C",   "1.",                  "",                    "1.\n",               kDec, 0, ""},
    {"copyScientific",     "old",                 "2 5 5 Enter #77 ^C",        "2.55000000e+02",      "",                    "2.55000000e+02\n",   kSci, 0, ""},
    {"copyHexFromMenu",    "old",                 "2 5 5 Enter #76 Copy@401",  "ff",                  "",                    "ff\n",               kHex, 0, ""},
    {"copyEntryFromMenu",  "old",                 "4 2 Copy@402",              "42",                  "42",                  "",                   kDec, 0, ""},
    {"copyNothing",        "old",                 "^C",                        "old",                 "",                    "",                   kDec, 1, ""},
    {"copyNoteIsNoValue",  "old",                 ". 5 n Enter #76 ^C",        "old",                 "",                    "negative number\n",  kHex, 1, ""},
    {"pasteNumber",        "12.5",                "^V",                        "12.5",                "12.5",                "",                   kDec, 0, ""},
    {"pasteTrimmedComma",  " 3,5\n",              "^V",                        " 3,5\n",              "3.5",                 "",                   kDec, 0, ""},
    {"pasteGrouped",       "1'234 567",           "^V",                        "1'234 567",           "1234567",             "",                   kDec, 0, ""},
    {"pasteSignedExp",     "-1,5e-3",             "^V",                        "-1,5e-3",             "-1.5e-3",             "",                   kDec, 0, ""},
    {"pasteAppends",       "34",                  "1 2 ^V",                    "34",                  "1234",                "",                   kDec, 0, ""},
    {"pasteFromMenu",      "8",                   "Paste@401",                 "8",                   "8",                   "",                   kDec, 0, ""},
    {"pasteRefusedText",   "abc",                 "1 2 ^V",                    "abc",                 "12",                  "",                   kDec, 1, ""},
    {"pasteTwoPoints",     "1.2.3",               "^V",                        "1.2.3",               "",                    "",                   kDec, 1, ""},
    {"pasteEmpty",         "",                    "5 Enter ^V",                "",                    "",                    "5.\n",               kDec, 1, ""},
 // Longer than typing allows, onto an empty entry: entered whole; appended to an entry being
  // typed: refused at the sixteenth character, and the entry is put back.
    {"pasteLongWhole",     "1234567890123456789", "^V",                        "1234567890123456789", "1234567890123456789", "",                   kDec, 0,
     ""                                                                                                                                                       },
    {"pasteLongThenPush",  "12345678901234.5",    "^V Enter",                  "12345678901234.5",    "",                    "12345678901234.5\n", kDec,
     0,                                                                                                                                                     ""},
    {"pasteTooLong",       "234567890123456789",  "1 ^V",                      "234567890123456789",  "1",                   "",                   kDec, 0,
     "Quorvel Error|Can't add character.\nToo Many Digits."                                                                                                   },
    {"pasteExponentZeros", "5e-0012",             "#77 ^V Enter",              "5e-0012",             "",                    "5.00000000e-12\n",   kSci, 0, ""},
    {"pasteLongExponent",  "2e-1234",             "^V",                        "2e-1234",             "",                    "",                   kDec, 0,
     "Quorvel Error|Can't add character\ne -value too big."                                                                                                   },
    {"undoSum",            "",                    "2 Enter 3 Enter + ^Z",      "",                    "",                    "3.\n2.\n",           kDec, 0, ""},
    {"undoTwice",          "",                    "2 Enter 3 Enter + ^Z ^Z",   "",                    "3",                   "2.\n",               kDec, 0, ""},
    {"redoCtrlY",          "",                    "2 Enter 3 Enter + ^Z ^Y",   "",                    "",                    "5.\n",               kDec, 0, ""},
    {"redoCtrlShiftZ",     "",                    "2 Enter 3 Enter + ^Z ^+Z",  "",                    "",                    "5.\n",               kDec, 0, ""},
    {"newKeyDropsRedo",    "",                    "2 Enter 3 Enter + ^Z 4 ^Y", "",                    "4",                   "3.\n2.\n",           kDec, 1, ""},
 // The refused + records nothing: Ctrl+Z takes back the typed 3.
    {"refusedKeyNoStep",   "",                    "2 Enter 3 + ^Z",            "",                    "",                    "2.\n",               kDec, 0,
     "Quorvel Error|Stack too short to add"                                                                                                                   },
    {"undoView",           "",                    "1 Enter 2 Enter Down ^Z",   "",                    "",                    "2.\n1.\n",           kDec, 0, ""},
    {"undoMode",           "",                    "2 5 5 Enter #76 ^Z",        "",                    "",                    "255.\n",             kDec, 0, ""},
    {"redoMode",           "",                    "2 5 5 Enter #76 ^Z ^Y",     "",                    "",                    "ff\n",               kHex, 0, ""},
    {"undoPasteAsOne",     "23",                  "1 ^V ^Z",                   "23",                  "1",                   "",                   kDec, 0, ""},
    {"undoNothing",        "",                    "^Z",                        "",                    "",                    "",                   kDec, 1, ""},
    {"redoNothing",        "",                    "7 ^Y",                      "",                    "7",                   "",                   kDec, 1, ""},
    {"undoFromMenu",       "",                    "7 Undo@401",                "",                    "",                    "",                   kDec, 0, ""},
    {"redoFromMenu",       "",                    "7 Undo@401 Redo@402",       "",                    "7",                   "",                   kDec, 0, ""},
};

// Tab and Shift+Tab from the start, and keys with the focus on a button: the control that has
// the focus after the script, and what the displays show.
struct TabCase {
    const char* name;
    const char* script;
    int focus;
    const char* entry;
    const char* stack;
};

inline void PrintTo(const TabCase& c, std::ostream* os) {
    *os << c.name;
}

inline const TabCase kTabCases[] = {
    {"startsOnTheEntry",         "",                                 kLilStat, "",  ""        },
    {"thenTheKeypadsTopRow",     "Tab",                              67,       "",  ""        },
    {"rowByRow",                 "Tab*5",                            '7',      "",  ""        },
    {"operatorsAfterThePoint",   "Tab*16",                           '/',      "",  ""        },
    {"thenTheModes",             "Tab*20",                           kDec,     "",  ""        },
    {"eachModeHasItsStop",       "Tab*21",                           kSci,     "",  ""        },
    {"thenTheStackColumn",       "Tab*23",                           37,       "",  ""        },
    {"thenTheFunctions",         "Tab*30",                           15,       "",  ""        },
    {"lastTheStackDisplay",      "Tab*48",                           kBigStat, "",  ""        },
    {"andRoundAgain",            "Tab*49",                           kLilStat, "",  ""        },
    {"backFromTheEntryWraps",    "BackTab",                          kBigStat, "",  ""        },
    {"backToTheLastFunction",    "BackTab*2",                        33,       "",  ""        },
    {"backToSwap",               "BackTab*24",                       9,        "",  ""        },
    {"spacePressesTheFocused",   "1 Enter 2 Enter BackTab*24 Space", 9,        "",  "1.\n2.\n"},
    {"keysStayKeysOnAButton",    "BackTab*24 1 Enter 3",             9,        "3", "1.\n"    },
    {"enterPushesNotTheFocused", "1 Enter Tab*29 2 Enter",           72,       "",  "2.\n1.\n"},
    {"ctrlKeyOnTheStackDisplay", "1 Enter BackTab ^D",               kBigStat, "",  "1.\n1.\n"},
};

// What assistive technology calls a control; the rest go by their captions.
struct NameCase {
    int id;
    const char* name;
};

inline constexpr NameCase kNameCases[] = {
    {kLilStat,         "Entry"        },
    {kBigStat,         "Stack"        },
    {kScroll,          "Stack view"   },
    {res::kBaseGroup,  "Mode"         },
    {kDec,             "DEC"          },
    {kHex,             "HEX"          },
    {kSci,             "SCI"          },
    {K::KeyPush,       "Push"         },
    {K::KeyPop,        "Pop"          },
    {K::KeySign,       "Change sign"  },
    {K::KeyExponent,   "Exponent sign"},
    {K::KeyPower,      "Power"        },
    {K::KeyRecip,      "Reciprocal"   },
    {K::KeyBackspace,  "Backspace"    },
    {K::KeyClearEntry, "Clear entry"  },
};

// Whether a case above names the control otherwise than its caption.
inline bool NamedOtherwise(int id) {
    for (const NameCase& c : kNameCases)
        if (c.id == id)
            return true;
    return false;
}

// What a screen reader is told after a key (Window::announce), beyond the key's own echo.
struct SpokenCase {
    const char* name;
    const char* setup;
    const char* keys;
    const char* said; // "" for nothing
    const char* box;  // "caption|text" of a refusal's box, or ""
};

inline constexpr SpokenCase kSpokenCases[] = {
    {"a typed digit is its own echo",     "",                                                      "7",     "",                                 ""                                     },
    {"a clicked digit says the entry",    "2",                                                     "#55",   "27",                               ""                                     },
    {"the sign key",                      "2 7",                                                   "n",     "-27",                              ""                                     },
    {"backspace",                         "2 7",                                                   "Back",  "2",                                ""                                     },
    {"clear entry",                       "2 7",                                                   "c",     "empty",                            ""                                     },
    {"push: the new stack #0",            "2",                                                     "Enter", "Pushed 2.",                        ""                                     },
    {"push of a fraction",                "2 2 . 5",                                               "Enter", "Pushed 22.5",                      ""                                     },
    {"an operation",                      "2 Enter 3 Enter",                                       "+",     "5.",                               ""                                     },
    {"a clicked function",                "4 Enter",                                               "#16",   "Sqrt, 2.",                         ""                                     },
    {"pop: the value popped",             "5 Enter",                                               "Left",  "Popped 5. into the entry",         ""                                     },
    {"an operation beside an entry",      "2 Enter 3 Enter 0 . 5",                                 "+",     "Entry 0.5, top: 5.",               ""                                     },
    {"a function beside an entry",        "2 Enter 0 . 5",                                         "#16",   "Sqrt, entry 0.5, top: 1.41421356", ""                                     },
    {"a typed function beside an entry",  "2 Enter 0 . 5",                                         "s",     "Sin, entry 0.5, top: 0.90929742",  ""                                     },
    {"a typed r says its button",         "4 Enter",                                               "r",     "Reciprocal, 0.25",                 ""                                     },
    {"paste: the entry",                  "2 2 . 5 Enter ^C",                                      "^V",    "Pasted: entry 22.5",               ""                                     },
    {"paste onto an entry",               "1 2 Enter ^C 3",                                        "^V",    "Pasted: entry 312.",               ""                                     },
    {"undo: the entry put back",          "3 Enter",                                               "^Z",    "Undo: entry 3, stack empty",       ""                                     },
    {"undo in a scrolled view",           "1 Enter 2 Enter 3 Enter Down +",                        "^Z",    "Undo: view at 2 of 3, 2.",         ""                                     },
    {"redo in a scrolled view",           "1 Enter 2 Enter 3 Enter Down + ^Z",                     "^Y",    "Redo: view at 2 of 2, 3.",         ""                                     },
    {"redo of a push",                    "3 Enter ^Z",                                            "^Y",    "Redo: entry empty, top: 3.",       ""                                     },
    {"the view down",                     "1 Enter 2 Enter",                                       "Down",  "view at 2 of 2, 1.",               ""                                     },
    {"the view past the bottom",          "1 Enter Down",                                          "Down",  "view below the stack, empty",      ""                                     },
    {"the view up",                       "1 Enter 2 Enter Down",                                  "Up",    "view at 1 of 2, 2.",               ""                                     },
    {"copy says what it copied",          "2 2 . 5 Enter",                                         "^C",    "Copied 22.5",                      ""                                     },
    {"a copy of nothing",                 "",                                                      "^C",    "Nothing to copy",                  ""                                     },
    {"a redo with nothing to redo",       "1",                                                     "^Y",    "Nothing to redo",                  ""                                     },
    {"a paste that is no number",         "clip=abc",                                              "^V",    "Not a number: abc",                ""                                     },
    {"a paste of nothing",                "clip=",                                                 "^V",    "Nothing to paste",                 ""                                     },
    {"a swap of two equal values",        "3 Enter 3 Enter",                                       "#9",    "Swap, 3.",                         ""                                     },
    {"a typed swap of equal values",      "3 Enter 3 Enter",                                       "^W",    "Swap, 3.",                         ""                                     },
    {"clear on an empty stack",           "",                                                      "#10",   "Clear, stack empty",               ""                                     },
    {"a button pressed with Space",       "1 Enter 2 Enter BackTab*3",                             "Space", "Swap, 1.",                         ""                                     },
    {"+ in a scrolled view",              "1 Enter 2 Enter 3 Enter Down",                          "+",     "view at 2 of 2, 3.",               ""                                     },
    {"a mode",                            "",                                                      "#77",   "Scientific",                       ""                                     },
    {"stack clear",                       "1 Enter",                                               "#10",   "Clear, stack empty",               ""                                     },
    {"a refusal says its box only",       "1 Enter",                                               "#9",    "",                                 "Quorvel Error|Stack too short to swap"},
    {"a refresh that changes nothing",    "1 Enter",                                               "=",     "",                                 ""                                     },
 // Last: it leaves the scientific mode on.
    {"a box after pop says the rest",     "#75 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 Enter 0 . 9 Enter +", "Left",  "",
     "Quorvel Error|Going to SCI mode.\nToo many digits."                                                                                                                              },
 // Last: it leaves the hexadecimal mode on.
    {"a mode says the value shown in it", "#75 2 5 5 Enter",                                       "#76",   "Hexadecimal, ff",                  ""                                     },
};

// A button's tooltip: the keys of the accelerator table that flash and work it.
struct TipCase {
    int button;
    const char* tip;
};

inline constexpr TipCase kTipCases[] = {
    {'7',              "Key: 7"                  },
    {'0',              "Key: 0"                  },
    {K::KeyPush,       "Keys: Enter, Right arrow"},
    {K::KeyPop,        "Keys: Left arrow, %"     },
    {K::KeyClearEntry, "Keys: C, c"              },
    {K::KeySign,       "Keys: n, N"              },
    {K::KeyExponent,   "Keys: e, E"              },
    {K::KeyHelp,       "Keys: h, H"              },
    {K::KeyBackspace,  "Key: Backspace"          },
    {K::KeyAdd,        "Key: +"                  },
    {K::KeyPoint,      "Keys: ., Comma"          },
    {K::KeySwap,       "Key: Ctrl+W"             },
    {K::KeyRot,        "Key: Ctrl+R"             },
    {K::KeyDupe,       "Key: Ctrl+D"             },
    {K::KeyClearStack, "Key: Ctrl+L"             },
    {K::KeySin,        "Key: s"                  },
    {K::KeyAsin,       "Key: S"                  },
    {K::KeyExp,        "Keys: x, X"              },
    {K::KeyPower,      "Key: ^"                  },
    {K::KeySum,        "Key: Ctrl+S"             },
    {K::KeyMean,       "Key: Ctrl+A"             },
    {K::KeyStdev,      "Key: Ctrl+T"             },
    {kDec,             "Keys: d, D"              },
    {kSci,             "Keys: i, I"              },
    {kHex,             "Key: #"                  },
};

} // namespace zorbel::window::testing
