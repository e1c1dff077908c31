// The contract both backends keep: one typed suite over a driver (backend_driver.h), run once
// on the headless backend and once on the Qt backend on Qt's offscreen platform. What a user
// does goes through the driver; what the program hears is read from a shared log.
//
// A backend instantiates it in one test file:
//   INSTANTIATE_TYPED_TEST_SUITE_P(Headless, BackendContract, ::testing::Types<HeadlessDriver>);
#pragma once

#include "platform/testing/backend_driver.h"
#include "platform/testing/handler_recorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

// clang-format off
//  kind                           id   text     x    y  cx  cy  style
inline constexpr ControlTemplate kContractControls[] = {
    {ControlKind::AutoRadioButton, 10, "A",      4,   4, 30, 10, kGroup},
    {ControlKind::AutoRadioButton, 11, "B",      4,  16, 30, 10, kNoStyle},
    {ControlKind::PushButton,      12, "Push",   4,  28, 30, 12, kNoStyle},
    {ControlKind::AutoRadioButton, 13, "C",      4,  42, 30, 10, kNoStyle},
    {ControlKind::PushButton,      20, "Next",   4,  54, 30, 12, kGroup},
    {ControlKind::AutoRadioButton, 21, "D",      4,  68, 30, 10, kNoStyle},
    {ControlKind::RadioButton,     30, "P",      4,  80, 30, 10, kGroup},
    {ControlKind::RadioButton,     31, "Q",      4,  92, 30, 10, kNoStyle},
    {ControlKind::Edit,            40, "",      44,   4, 50, 12, kGroup | kTabStop},
    {ControlKind::PushButton,      41, "OK",    44,  20, 24, 14, kTabStop},
    {ControlKind::PushButton,      42, "No",    70,  20, 24, 14, kTabStop},
    {ControlKind::VScrollBar,      50, "",     186,   4,  8, 100, kNoStyle},
    {ControlKind::StaticLeft,      60, "Text",  44,  40, 60, 24, kBorder},
    {ControlKind::GroupBox,        61, "",     110,  40, 60, 30, kNoStyle},
    {ControlKind::PushButton,       9, "Swap", 110,  76, 28, 12, kNoStyle},
    {ControlKind::BlackFrame,      -1, "",      42,  70, 60, 30, kGroup},
    {ControlKind::PushButton,      49, "1",     48,  76, 14, 12, kNoStyle},
    {ControlKind::PushButton,      50, "2",     66,  76, 14, 12, kNoStyle},
};
// clang-format on

inline constexpr MenuItem kContractPopup[] = {
    {"&One", 201},
    {"&Two", 202},
};
inline constexpr MenuItem kContractMenu[] = {
    {"&File", 0,   kContractPopup},
    {"&Help", 300, {}            },
    {" ",     0,   {}            },
};

inline constexpr DialogTemplate kContractMain{"MAIN",
                                              "Main",
                                              0,
                                              0,
                                              200,
                                              110,
                                              kCaption | kSysMenu | kVisible,
                                              DialogFont::System,
                                              kContractControls,
                                              kContractMenu};
inline constexpr DialogTemplate kContractBare{
    "BARE", "Bare", 0, 0, 200, 110, kCaption, DialogFont::System, kContractControls};
inline constexpr DialogTemplate kContractDialog{
    "DLG", "Dialog", 10, 10, 200, 110, kCaption | kModalFrame, DialogFont::SansSerif8pt, kContractControls};
inline constexpr DialogTemplate kContractClosableDialog{"CDLG",
                                                        "Closable",
                                                        10,
                                                        10,
                                                        200,
                                                        110,
                                                        kCaption | kSysMenu | kModalFrame,
                                                        DialogFont::SansSerif8pt,
                                                        kContractControls};

// A dialog that only shows results: no Cancel, no system menu, left by its Close button.
// clang-format off
inline constexpr ControlTemplate kContractResultControls[] = {
    {ControlKind::PushButton, 44, "Solve",  4, 4, 40, 14, kTabStop},
    {ControlKind::PushButton, 43, "&Close", 48, 4, 40, 14, kTabStop},
};
// clang-format on
inline constexpr DialogTemplate kContractResultDialog{"RDLG",
                                                      "Results",
                                                      10,
                                                      10,
                                                      100,
                                                      30,
                                                      kCaption | kModalFrame,
                                                      DialogFont::SansSerif8pt,
                                                      kContractResultControls};

// A tab order of the window's own: the framed static text first, then the stops out of
// template order, one of them a push button without kTabStop.
inline constexpr ControlId kContractTabOrder[] = {60, 42, 12, 41, 40};
inline constexpr DialogTemplate kContractOrdered{"ORD",
                                                 "Ordered",
                                                 0,
                                                 0,
                                                 200,
                                                 110,
                                                 kCaption | kSysMenu | kVisible,
                                                 DialogFont::System,
                                                 kContractControls,
                                                 {},
                                                 {},
                                                 kContractTabOrder};

// Edit fields with their captions after them, one with a hint on its row.
// clang-format off
//  kind                        id   text       x    y   cx  cy  style
inline constexpr ControlTemplate kContractFieldControls[] = {
    {ControlKind::Edit,         70, "",        48,   7, 60, 12, kTabStop},
    {ControlKind::StaticLeft,   71, "Time",     6,   9, 40, 10, kNoStyle},
    {ControlKind::StaticLeft,   72, "h:mm:ss", 112,  9, 60, 10, kNoStyle},
    {ControlKind::Edit,         73, "",        48,  30, 60, 12, kTabStop},
    {ControlKind::StaticLeft,   74, "Age",      6,  32, 40, 10, kNoStyle},
    {ControlKind::PushButton,   41, "OK",      48,  50, 24, 14, kTabStop},
};
// clang-format on
inline constexpr DialogTemplate kContractFields{"FIELDS",
                                                "Fields",
                                                0,
                                                0,
                                                180,
                                                70,
                                                kCaption | kSysMenu | kVisible,
                                                DialogFont::System,
                                                kContractFieldControls};

inline constexpr Accelerator kContractAccel[] = {
    {AccelKind::Char,       'n',       78 },
    {AccelKind::VirtualKey, kVkReturn, 39 },
    {AccelKind::VirtualKey, kVkLeft,   237},
    {AccelKind::Char,       '%',       137},
    {AccelKind::Char,       '1',       49 },
    {AccelKind::Char,       '2',       50 },
};

// Character accelerators on the shortcut letters: Ctrl must never reach them.
inline constexpr Accelerator kContractLetterAccel[] = {
    {AccelKind::Char, 'c', 501},
    {AccelKind::Char, 'C', 502},
    {AccelKind::Char, 'v', 503},
    {AccelKind::Char, 'z', 504},
    {AccelKind::Char, 'y', 505},
    {AccelKind::Char, 1,   506}, // what Ctrl+A types
};

template <BackendDriver Driver> class BackendContract : public ::testing::Test {
  protected:
    Window& open(const DialogTemplate& t = kContractMain, WindowOptions o = {}) {
        Window& w = driver.open(t, main, o);
        log.clear();
        return w;
    }
    // Whether input was taken, where the backend says so.
    void expectTaken(bool got, bool want) {
        if constexpr (Driver::kReportsRefusal) {
            EXPECT_EQ(got, want);
        }
    }
    std::vector<ControlId> checkedIds(Window& w) {
        std::vector<ControlId> ids;
        for (const ControlTemplate& c : w.dialogTemplate().controls) {
            if (w.isChecked(c.id)) {
                ids.push_back(c.id);
            }
        }
        return ids;
    }

    Driver driver;
    Log log;
    Recorder main{log, "main"};
    Recorder dialog{log, "dlg"};
};

TYPED_TEST_SUITE_P(BackendContract);

TYPED_TEST_P(BackendContract, ClickRoutesByControlKindAndMovesAutoRadioWithinItsGroup) {
    struct Case {
        const char* name;
        ControlId id;
        bool taken;
        Log log;
        std::vector<ControlId> checked; // before: 10, 21 and 30 checked
    };
    const Case kCases[] = {
        {"push button sends its command",           12, true,  {"main cmd 12 control"}, {10, 21, 30}},
        {"auto radio takes the check of its group", 11, true,  {"main cmd 11 control"}, {11, 21, 30}},
        {"group spans the push button in between",  13, true,  {"main cmd 13 control"}, {13, 21, 30}},
        {"checked auto radio stays checked",        10, true,  {"main cmd 10 control"}, {10, 21, 30}},
        {"auto radio leaves the next group alone",  21, true,  {"main cmd 21 control"}, {10, 21, 30}},
        {"plain radio only sends its command",      31, true,  {"main cmd 31 control"}, {10, 21, 30}},
        {"checked plain radio is not unchecked",    30, true,  {"main cmd 30 control"}, {10, 21, 30}},
        {"button under a frame",                    49, true,  {"main cmd 49 control"}, {10, 21, 30}},
        {"static text takes no click",              60, false, {},                      {10, 21, 30}},
        {"group box takes no click",                61, false, {},                      {10, 21, 30}},
        {"unknown id",                              99, false, {},                      {10, 21, 30}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = this->open();
        w.setChecked(10, true);
        w.setChecked(21, true);
        w.setChecked(30, true);
        this->expectTaken(this->driver.click(w, c.id), c.taken);
        EXPECT_EQ(this->log, c.log);
        EXPECT_EQ(this->checkedIds(w), c.checked);
        w.destroy();
    }
}

TYPED_TEST_P(BackendContract, CheckMarksSetByTheProgramSendNoCommand) {
    Window& w = this->open();
    w.setChecked(30, true);
    w.checkRadioButton(30, 31, 31);
    EXPECT_EQ(this->checkedIds(w), (std::vector<ControlId>{31}));
    w.checkRadioButton(10, 13, 13);
    EXPECT_EQ(this->checkedIds(w), (std::vector<ControlId>{13, 31}));
    w.setChecked(12, true); // a push button has no check mark
    EXPECT_FALSE(w.isChecked(12));
    EXPECT_TRUE(this->log.empty());
}

TYPED_TEST_P(BackendContract, KeysGoToAcceleratorsThenDialogKeysOrOnChar) {
    struct Case {
        const char* name;
        bool dialogKeys;
        bool accelerators;
        int vk, ch;
        bool taken;
        Log log;
    };
    // clang-format off
    const Case kCases[] = {
        {"char entry matches its character",    true,  true,  kVkOther,  'n', true,  {"main cmd 78 accel"}   },
        {"char entry is case-exact",            true,  true,  kVkOther,  'N', false, {}                      },
        {"unmatched char reaches onChar",       false, true,  kVkOther,  'N', true,  {"main char 78"}        },
        {"Enter entry beats the dialog's OK",   true,  true,  kVkReturn, 13,  true,  {"main cmd 39 accel"}   },
        {"Enter presses the focused button",    true,  false, kVkReturn, 13,  true,  {"main cmd 41 control"} },
        {"Esc gives Cancel, closing nothing",   true,  true,  kVkEscape, 27,  true,  {"main cmd 2 dialogkey"}},
        {"Esc without dialog keys is a char",   false, true,  kVkEscape, 27,  true,  {"main char 27"}        },
        {"Enter without dialog keys is a char", false, false, kVkReturn, 13,  true,  {"main char 13"}        },
        {"virtual-key entry is not its char",   true,  true,  kVkOther,  '%', true,  {"main cmd 137 accel"}  },
        {"char entry is not its virtual key",   true,  true,  kVkLeft,   0,   true,  {"main cmd 237 accel"}  },
        {"Right arrow clicks nothing",          true,  true,  kVkRight,  0,   true,  {}                      },
        {"key without char and entry",          false, true,  kVkDown,   0,   false, {}                      },
        {"Space clicks the focused button",     true,  true,  kVkSpace,  ' ', true,  {"main cmd 41 control"} },
        {"Space without dialog keys, no click", false, false, kVkSpace,  ' ', true,  {"main char 32"}        },
        {"Backspace without dialog keys",       false, false, kVkBack,   8,   true,  {"main char 8"}         },
        {"Tab without dialog keys, no move",    false, false, kVkTab,    9,   true,  {"main char 9"}         },
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = this->open(kContractMain, WindowOptions{c.dialogKeys});
        if (c.accelerators) {
            w.setAccelerators(kContractAccel);
        }
        w.focusControl(41);
        this->expectTaken(this->driver.key(w, c.vk, c.ch), c.taken);
        EXPECT_EQ(this->log, c.log);
        if (c.vk != kVkRight) { // an arrow moves the focus within its group (a test of its own)
            EXPECT_EQ(this->driver.focus(w), std::optional<ControlId>(41)) << "keys moved the focus";
        }
        w.destroy();
    }
}

TYPED_TEST_P(BackendContract, TabMovesAmongTabStopsAndWraps) {
    Window& w = this->open();
    ASSERT_EQ(this->driver.focus(w), std::optional<ControlId>(40))
        << "the first tab stop starts with the focus";
    struct Step {
        bool shift;
        ControlId focus;
    };
    const Step kSteps[] = {
        {false, 41},
        {false, 42},
        {false, 40},
        {true,  42},
        {true,  41},
    };
    for (const Step& s : kSteps) {
        this->expectTaken(this->driver.key(w, kVkTab, 9, s.shift), true);
        EXPECT_EQ(this->driver.focus(w), std::optional<ControlId>(s.focus));
    }
    EXPECT_TRUE(this->log.empty());
}

TYPED_TEST_P(BackendContract, TabFromAControlThatIsNoTabStopEntersTheRingAtItsEnds) {
    struct Case {
        const char* name;
        bool shift;
        ControlId focus;
    };
    const Case kCases[] = {
        {"Tab goes to the first tab stop",      false, 40},
        {"Shift+Tab goes to the last tab stop", true,  42},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = this->open();
        w.focusControl(9); // a button that is no tab stop, as after a click on it
        ASSERT_EQ(this->driver.focus(w), std::optional<ControlId>(9));
        this->expectTaken(this->driver.key(w, kVkTab, 9, c.shift), true);
        EXPECT_EQ(this->driver.focus(w), std::optional<ControlId>(c.focus));
        EXPECT_TRUE(this->log.empty());
        w.destroy();
    }
}

// The window opens with the focus on the first control of its tab order, a static text (a
// display to review); Tab and Shift+Tab follow the order round, and on a button of the ring
// the accelerators still act first, while Space clicks it.
TYPED_TEST_P(BackendContract, TabFollowsTheWindowsTabOrderFromAStaticTextOn) {
    Window& w = this->open(kContractOrdered);
    w.setAccelerators(kContractAccel);
    ASSERT_EQ(this->driver.focus(w), std::optional<ControlId>(60)) << "the first of the order starts";
    struct Step {
        bool shift;
        ControlId focus;
    };
    const Step kSteps[] = {
        {false, 42},
        {false, 12},
        {false, 41},
        {false, 40},
        {false, 60},
        {true,  40},
        {true,  41},
        {true,  12},
    };
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.focus);
        this->expectTaken(this->driver.key(w, kVkTab, 9, s.shift), true);
        EXPECT_EQ(this->driver.focus(w), std::optional<ControlId>(s.focus));
    }
    EXPECT_TRUE(this->log.empty());
    this->driver.key(w, kVkOther, 'n');
    this->driver.key(w, kVkReturn, 13);
    this->driver.key(w, kVkSpace, ' ');
    EXPECT_EQ(this->log, (Log{"main cmd 78 accel", "main cmd 39 accel", "main cmd 12 control"}));
    EXPECT_EQ(this->driver.focus(w), std::optional<ControlId>(12));
}

// An edit field is read with its label, and with its hint as its description, which follows
// the hint's text; a field without a hint keeps its tooltip as its description.
TYPED_TEST_P(BackendContract, EditFieldsAreReadWithTheirLabelsAndHints) {
    Window& w = this->open(kContractFields);
    w.setToolTip(73, "Years");
    struct Case {
        ControlId field;
        std::optional<ControlId> label;
        const char* description;
    };
    const Case kCases[] = {
        {70, 71,           "h:mm:ss"},
        {73, 74,           "Years"  },
        {41, std::nullopt, ""       },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(this->driver.labelledBy(w, c.field), c.label);
        EXPECT_EQ(this->driver.description(w, c.field), c.description);
    }
    w.setText(72, "m:ss");
    EXPECT_EQ(this->driver.description(w, 70), "m:ss");
    EXPECT_EQ(this->driver.accessibleName(w, 71), "Time") << "the label keeps its own text";
}

TYPED_TEST_P(BackendContract, FocusedEditFieldTakesTyping) {
    Window& w = this->open();
    this->driver.click(w, 40);
    this->expectTaken(this->driver.typeText(w, "12.5"), true);
    this->expectTaken(this->driver.key(w, kVkBack, 8), true);
    EXPECT_EQ(w.text(40), "12.");
    this->driver.key(w, kVkReturn, 13);
    EXPECT_EQ(w.text(40), "12.");
    EXPECT_EQ(this->log, (Log{"main cmd 1 dialogkey"})) << "Enter in an edit field is OK";
}

TYPED_TEST_P(BackendContract, EditFieldReportsEachChangeByTheUserOnly) {
    auto& d = this->driver;
    Window& w = this->open();
    w.setText(40, "7");
    EXPECT_TRUE(this->main.fieldChanges.empty()) << "the program's own text is no change by the user";
    d.click(w, 40);
    w.setText(40, "");
    d.typeText(w, "12");
    d.key(w, kVkBack, 8);
    d.platform().setClipboardText("5");
    d.shortcut(w, 'v');
    EXPECT_EQ(this->main.fieldChanges, (std::vector<std::string>{"1", "12", "1", "15"}));
    d.key(w, kVkBack, 8);
    d.key(w, kVkBack, 8);
    this->main.fieldChanges.clear();
    d.key(w, kVkBack, 8);
    EXPECT_TRUE(this->main.fieldChanges.empty()) << "Backspace in an empty field changes nothing";
    EXPECT_EQ(this->log, Log{});
}

TYPED_TEST_P(BackendContract, TextsReadBackAsSet) {
    Window& w = this->open();
    w.setText(60, "1.\n2.\n3.");
    EXPECT_EQ(w.text(60), "1.\n2.\n3.");
    w.setText(60, "<b>x</b>");
    EXPECT_EQ(w.text(60), "<b>x</b>") << "shown as typed, not as markup";
    w.setText(12, "Pushed");
    EXPECT_EQ(w.text(12), "Pushed");
    w.setText(40, "70");
    EXPECT_EQ(w.text(40), "70");
    EXPECT_EQ(w.text(99), "");
    EXPECT_TRUE(w.hasControl(61));
    EXPECT_FALSE(w.hasControl(99));
}

TYPED_TEST_P(BackendContract, ScrollActionsMoveTheBarClampedThenEnd) {
    struct Case {
        const char* name;
        ScrollAction action;
        int start, thumb;
        Log log;
    };
    // clang-format off
    const Case kCases[] = {
        {"line up stops at the top",      ScrollAction::LineUp,        0,  0,   {"main lineup 0", "main end 0"}        },
        {"line down",                     ScrollAction::LineDown,      5,  0,   {"main linedown 6", "main end 6"}      },
        {"page down",                     ScrollAction::PageDown,      5,  0,   {"main pagedown 15", "main end 15"}    },
        {"page down stops at the bottom", ScrollAction::PageDown,      95, 0,   {"main pagedown 100", "main end 100"}  },
        {"page up stops at the top",      ScrollAction::PageUp,        5,  0,   {"main pageup 0", "main end 0"}        },
        {"page up",                       ScrollAction::PageUp,        50, 0,   {"main pageup 40", "main end 40"}      },
        {"top",                           ScrollAction::Top,           50, 0,   {"main top 0", "main end 0"}           },
        {"bottom",                        ScrollAction::Bottom,        50, 0,   {"main bottom 100", "main end 100"}    },
        {"thumb released",                ScrollAction::ThumbPosition, 0,  42,  {"main position 42", "main end 42"}    },
        {"thumb dragged past the end",    ScrollAction::ThumbTrack,    0,  200, {"main track 100"}                     },
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = this->open();
        w.setScrollPos(50, c.start);
        this->expectTaken(this->driver.scroll(w, 50, c.action, c.thumb), true);
        EXPECT_EQ(this->log, c.log);
        w.destroy();
    }
}

TYPED_TEST_P(BackendContract, ThumbDragTracksThenEndsOnce) {
    Window& w = this->open();
    const int positions[] = {10, 20, 130};
    this->expectTaken(this->driver.dragThumb(w, 50, positions), true);
    EXPECT_EQ(this->log,
              (Log{"main track 10", "main track 20", "main track 100", "main position 100", "main end 100"}));
}

TYPED_TEST_P(BackendContract, ScrollRangeAndPositionClampAndReportNothing) {
    Window& w = this->open();
    w.setScrollPos(50, 80);
    w.setScrollRange(50, 0, 50);
    EXPECT_EQ(w.scrollPos(50), 50);
    w.setScrollPos(50, -3);
    EXPECT_EQ(w.scrollPos(50), 0);
    EXPECT_TRUE(this->log.empty()) << "the program's own moves report nothing";
}

TYPED_TEST_P(BackendContract, ModalDialogBlocksItsOwnerUntilItEnds) {
    auto& d = this->driver;
    Window& w = this->open();
    w.setAccelerators(kContractAccel);
    Window* dlg = nullptr;
    this->main.onCommandHook = [&](Window& owner, ControlId id) {
        if (id == 12) {
            dlg = &d.platform().openModal(kContractDialog, owner, this->dialog,
                                          [&](int r) { this->log.push_back("ended " + std::to_string(r)); });
        }
    };
    this->dialog.onCommandHook = [&](Window& dialog, ControlId id) {
        if (id == 41) {
            d.platform().endDialog(dialog, 7);
            this->log.push_back("dlg after end");
        }
    };
    d.click(w, 12);
    ASSERT_NE(dlg, nullptr);
    d.waitShown(*dlg);
    this->expectTaken(d.click(w, 12), false);
    this->expectTaken(d.key(w, kVkOther, 'n'), false);
    this->expectTaken(d.scroll(w, 50, ScrollAction::LineDown), false);
    this->expectTaken(d.menu(w, 300), false);
    this->expectTaken(d.close(w), false);
    EXPECT_EQ(this->log, (Log{"main cmd 12 control"})) << "the owner takes no input";
    this->expectTaken(d.key(*dlg, kVkEscape, 27), true);
    this->expectTaken(d.close(*dlg), false); // no system menu: nothing closes it
    this->expectTaken(d.click(*dlg, 41), true);
    EXPECT_EQ(this->log, (Log{"main cmd 12 control", "dlg cmd 2 dialogkey", "dlg cmd 41 control",
                              "dlg after end", "dlg destroy", "ended 7"}));
    this->expectTaken(d.click(w, 41), true);
    EXPECT_EQ(this->log.back(), "main cmd 41 control") << "the owner takes input again";
}

TYPED_TEST_P(BackendContract, ClosingADialogWithoutCancelClicksItsCloseButton) {
    auto& d = this->driver;
    Window& w = this->open();
    Window& dlg = d.platform().openModal(kContractResultDialog, w, this->dialog, [](int) {});
    d.waitShown(dlg);
    this->expectTaken(d.close(dlg), true);
    EXPECT_EQ(this->log, (Log{"dlg cmd 43 control"})) << "a click on Close";
    d.platform().endDialog(dlg, 43);
    EXPECT_EQ(this->log.back(), "dlg destroy");
}

TYPED_TEST_P(BackendContract, ClosingADialogByItsCloseButtonIsCancel) {
    auto& d = this->driver;
    Window& w = this->open();
    Window& dlg = d.platform().openModal(kContractClosableDialog, w, this->dialog, [](int) {});
    d.waitShown(dlg);
    this->expectTaken(d.close(dlg), true);
    EXPECT_EQ(this->log, (Log{"dlg cmd 2 dialogkey"})) << "the program decides; the dialog stays";
    d.platform().endDialog(dlg, 2);
    EXPECT_EQ(this->log.back(), "dlg destroy");
}

TYPED_TEST_P(BackendContract, InputDuringAHandlerWaitsUntilItReturns) {
    auto& d = this->driver;
    Window& w = this->open();
    std::vector<BoxSeen> boxes;
    this->main.onCommandHook = [&](Window& win, ControlId id) {
        if (id == 12) {
            d.platform().messageBox(&win, "Line one\nLine two", "Oops");
            this->log.push_back("after box");
        }
    };
    d.onBox([&](const BoxSeen& box) {
        boxes.push_back(box);
        this->log.push_back("box " + box.caption);
        d.click(w, 41);
    });
    d.click(w, 12);
    d.finishFlashes();
    EXPECT_EQ(this->log, (Log{"main cmd 12 control", "box Oops", "after box", "main cmd 41 control"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Line one\nLine two");
    EXPECT_EQ(boxes[0].owner, "MAIN");
}

TYPED_TEST_P(BackendContract, FlashHoldsInputAndReplaysItInOrder) {
    auto& d = this->driver;
    Window& w = this->open();
    w.setAccelerators(kContractAccel);
    d.holdFlashes();
    this->main.onCommandHook = [&](Window& win, ControlId id) {
        if (id == 49 || id == 50) {
            win.flash(id, 1, [&, id] { this->log.push_back("then " + std::to_string(id)); });
        }
    };
    d.key(w, kVkOther, '1');
    EXPECT_TRUE(d.flashPending());
    EXPECT_TRUE(w.isPushed(49)) << "the pushed look shows while the flash lasts";
    this->expectTaken(d.key(w, kVkOther, '2'), true);
    this->expectTaken(d.click(w, 9), true);
    EXPECT_EQ(this->log, (Log{"main cmd 49 accel"})) << "input waits for the flash";
    d.finishFlashes();
    EXPECT_EQ(this->log,
              (Log{"main cmd 49 accel", "then 49", "main cmd 50 accel", "then 50", "main cmd 9 control"}));
    EXPECT_FALSE(w.isPushed(49));
    EXPECT_FALSE(w.isPushed(50));
}

TYPED_TEST_P(BackendContract, RepeatedFlashesHoldCharactersAndClicksInOrder) {
    auto& d = this->driver;
    Window& w = this->open(kContractMain, WindowOptions{false});
    d.holdFlashes();
    this->main.onCommandHook = [&](Window& win, ControlId id) {
        win.flash(id, 3, [&, id] { this->log.push_back("then " + std::to_string(id)); });
    };
    d.click(w, 41);
    EXPECT_TRUE(d.flashPending());
    EXPECT_TRUE(w.isPushed(41));
    this->expectTaken(d.key(w, kVkOther, 'a'), true);
    this->expectTaken(d.click(w, 42), true);
    this->expectTaken(d.key(w, kVkOther, 'b'), true);
    EXPECT_EQ(this->log, (Log{"main cmd 41 control"}));
    d.finishFlashes();
    EXPECT_FALSE(w.isPushed(41));
    EXPECT_EQ(this->log, (Log{"main cmd 41 control", "then 41", "main char 97", "main cmd 42 control",
                              "then 42", "main char 98"}))
        << "the click on 42 flashes in turn, and 'b' waits for that flash";
}

TYPED_TEST_P(BackendContract, FlashEndsWithItsWorkDone) {
    auto& d = this->driver;
    Window& w = this->open();
    bool ran = false;
    w.flash(12345, 3, [&] { ran = true; });
    EXPECT_TRUE(ran) << "without a button the work runs at once";
    EXPECT_FALSE(d.flashPending());
    ran = false;
    d.holdFlashes();
    w.flash(9, 3, [&] { ran = true; });
    EXPECT_FALSE(ran) << "the work waits for the flash";
    EXPECT_TRUE(w.isPushed(9));
    d.finishFlashes();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(w.isPushed(9));
    EXPECT_FALSE(d.flashPending());
}

TYPED_TEST_P(BackendContract, MenuCommandsOnlyForItemsOfTheMenu) {
    struct Case {
        const char* name;
        int command;
        bool taken;
        Log log;
    };
    const Case kCases[] = {
        {"item of a popup",         202, true,  {"main cmd 202 menu"}},
        {"item of the bar",         300, true,  {"main cmd 300 menu"}},
        {"blank item does nothing", 0,   false, {}                   },
        {"not in the menu",         12,  false, {}                   },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = this->open();
        this->expectTaken(this->driver.menu(w, c.command), c.taken);
        EXPECT_EQ(this->log, c.log);
        w.destroy();
    }
}

TYPED_TEST_P(BackendContract, ClosingDestroysTheWindowAndItsDialogs) {
    auto& d = this->driver;
    Window& w = this->open();
    d.platform().openModal(kContractDialog, w, this->dialog, [&](int) { this->log.push_back("ended"); });
    w.destroy();
    EXPECT_EQ(this->log, (Log{"dlg destroy", "main destroy"})) << "the dialog first, and not ended";
    this->expectTaken(d.click(w, 12), false);
    EXPECT_EQ(this->log.size(), 2u) << "input to a closed window is refused";

    this->log.clear();
    Window& bare = this->open(kContractBare);
    this->expectTaken(d.close(bare), false);
    EXPECT_EQ(this->log, Log{}) << "no system menu, no close";
    Window& closable = this->open(kContractMain);
    this->expectTaken(d.close(closable), true);
    EXPECT_EQ(this->log, (Log{"main destroy"}));
}

TYPED_TEST_P(BackendContract, CtrlShortcutsGoToOnEditBeforeAcceleratorsAndCharacters) {
    struct Case {
        const char* name;
        char letter;
        bool shift;
        bool dialogKeys;
        bool taken;
        Log log;
    };
    // clang-format off
    const Case kCases[] = {
        {"Ctrl+C copies, not the c accelerator",      'c', false, false, true,  {"main edit copy"}    },
        {"Ctrl+C with caps lock copies",              'C', false, false, true,  {"main edit copy"}    },
        {"Ctrl+V pastes",                             'v', false, false, true,  {"main edit paste"}   },
        {"Ctrl+Z undoes, never types z",              'z', false, false, true,  {"main edit undo"}    },
        {"Ctrl+Shift+Z redoes",                       'z', true,  false, true,  {"main edit redo"}    },
        {"Ctrl+Y redoes",                             'y', false, false, true,  {"main edit redo"}    },
        {"shortcuts hold in a dialog-keys window",    'z', false, true,  true,  {"main edit undo"}    },
        {"Ctrl+C in a dialog-keys window",            'c', false, true,  true,  {"main edit copy"}    },
        {"Ctrl+Shift+C is no shortcut: code 3",       'c', true,  false, true,  {"main char 3"}       },
        {"Ctrl+A types its control code",             'a', false, false, true,  {"main cmd 506 accel"}},
        {"Ctrl+B reaches onChar as 2",                'b', false, false, true,  {"main char 2"}       },
        {"Ctrl+B with dialog keys goes nowhere",      'b', false, true,  false, {}                    },
        {"Ctrl+digit types nothing",                  '5', false, false, false, {}                    },
        {"Ctrl+digit types nothing with dialog keys", '5', false, true,  false, {}                    },
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = this->open(kContractMain, WindowOptions{c.dialogKeys});
        w.focusWindow(); // away from the edit field, which takes its own shortcuts
        w.setAccelerators(kContractLetterAccel);
        this->expectTaken(this->driver.shortcut(w, c.letter, c.shift), c.taken);
        EXPECT_EQ(this->log, c.log);
        w.destroy();
        this->log.clear();
    }
    Window& w = this->open(kContractMain, WindowOptions{false});
    w.setAccelerators(kContractLetterAccel);
    w.focusWindow();
    this->driver.key(w, kVkOther, 'c');
    EXPECT_EQ(this->log, (Log{"main cmd 501 accel"})) << "plain c is still the accelerator";
}

TYPED_TEST_P(BackendContract, FocusedEditFieldTakesPasteItself) {
    auto& d = this->driver;
    Window& w = this->open();
    d.click(w, 40);
    d.platform().setClipboardText("72");
    this->expectTaken(d.shortcut(w, 'v'), true);
    EXPECT_EQ(w.text(40), "72");
    this->expectTaken(d.shortcut(w, 'z'), true);
    EXPECT_EQ(this->log, Log{}) << "the window hears none of the field's shortcuts";
    d.click(w, 41);
    this->log.clear();
    this->expectTaken(d.shortcut(w, 'v'), true);
    EXPECT_EQ(this->log, (Log{"main edit paste"})) << "with a button focused the window gets it";
}

TYPED_TEST_P(BackendContract, EditInputIsBlockedByAModalAndHeldDuringAHandlerOrFlash) {
    auto& d = this->driver;
    constexpr static EditCommand kEntries[] = {EditCommand::Copy};
    Window& w = this->open();
    w.setEditMenu(60, kEntries);
    w.focusWindow();
    Window& dlg = d.platform().openModal(kContractDialog, w, this->dialog, [](int) {});
    d.waitShown(dlg);
    dlg.focusWindow();
    this->log.clear();
    this->expectTaken(d.shortcut(w, 'c'), false);
    this->expectTaken(d.chooseEditMenu(w, 60, EditCommand::Copy), false);
    EXPECT_EQ(this->log, Log{}) << "the owner of a modal dialog takes no edit input";
    this->expectTaken(d.shortcut(dlg, 'v'), true);
    EXPECT_EQ(this->log, (Log{"dlg edit paste"})) << "the dialog itself takes them";
    d.platform().endDialog(dlg, 0);

    this->log.clear();
    this->main.onCommandHook = [&](Window& win, ControlId) {
        d.shortcut(win, 'z');
        this->log.push_back("command done");
    };
    d.click(w, 12);
    d.finishFlashes();
    EXPECT_EQ(this->log, (Log{"main cmd 12 control", "command done", "main edit undo"}));

    this->log.clear();
    this->main.onCommandHook = {};
    d.holdFlashes();
    w.flash(9, 1, [&] { this->log.push_back("then"); });
    this->expectTaken(d.shortcut(w, 'z'), true);
    EXPECT_EQ(this->log, Log{}) << "held while the button flashes";
    d.finishFlashes();
    EXPECT_EQ(this->log, (Log{"then", "main edit undo"}));
}

TYPED_TEST_P(BackendContract, EditMenuOffersItsEntriesOnlyOnItsControl) {
    constexpr static EditCommand kEntries[] = {EditCommand::Copy, EditCommand::Paste};
    struct Case {
        const char* name;
        ControlId id;
        EditCommand command;
        bool taken;
    };
    const Case kCases[] = {
        {"first entry",               60, EditCommand::Copy,  true },
        {"second entry",              60, EditCommand::Paste, true },
        {"not an entry of this menu", 60, EditCommand::Undo,  false},
        {"control without a menu",    12, EditCommand::Copy,  false},
        {"no such control",           99, EditCommand::Copy,  false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = this->open();
        w.setEditMenu(60, kEntries);
        w.setEditMenu(99, kEntries);
        EXPECT_EQ(this->driver.chooseEditMenu(w, c.id, c.command), c.taken);
        EXPECT_EQ(this->log, c.taken ? Log{std::string("main edit ") + editName(c.command)} : Log{});
        w.destroy();
        this->log.clear();
    }
}

TYPED_TEST_P(BackendContract, ClipboardKeepsUtf8TextUntilReplaced) {
    Platform& p = this->driver.platform();
    p.setClipboardText("3,5 \xc2\xb0"
                       "C");
    EXPECT_EQ(p.clipboardText(), "3,5 \xc2\xb0"
                                 "C");
    p.setClipboardText("\xe2\x88\x92"
                       "1.5e3");
    EXPECT_EQ(p.clipboardText(), "\xe2\x88\x92"
                                 "1.5e3");
    p.setClipboardText("");
    EXPECT_EQ(p.clipboardText(), "");
}

// clang-format off
inline constexpr ControlTemplate kContractNamed[] = {
    {ControlKind::PushButton, 1, "&Help",  0,  0, 30, 10, kNoStyle},
    {ControlKind::PushButton, 2, "A&&B",   0, 10, 30, 10, kNoStyle},
    {ControlKind::StaticLeft, 3, "",       0, 20, 30, 10, kNoStyle},
    {ControlKind::PushButton, 4, "+",      0, 30, 30, 10, kNoStyle},
};
// clang-format on
inline constexpr DialogTemplate kContractNamedWindow{
    "NAMED", "Named", 0, 0, 50, 50, kCaption | kVisible, DialogFont::System, kContractNamed};

TYPED_TEST_P(BackendContract, AccessibleNamesDefaultToTheCaptionAndToolTipsAreKept) {
    struct Case {
        const char* name;
        ControlId id;
        const char* accessibleName;
        const char* toolTip;
    };
    const Case kCases[] = {
        {"mnemonic mark dropped",        1, "Help",  ""                },
        {"doubled ampersand is one",     2, "A&B",   ""                },
        {"set name wins over the text",  3, "Stack", ""                },
        {"tooltip kept beside the name", 4, "+",     "Add (keyboard +)"},
        {"no such control",              9, "",      ""                },
    };
    Window& w = this->open(kContractNamedWindow);
    w.setAccessibleName(3, "Stack");
    w.setText(3, "1.\n2.");
    w.setToolTip(4, "Add (keyboard +)");
    w.setAccessibleName(9, "Nobody");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(this->driver.accessibleName(w, c.id), c.accessibleName);
        EXPECT_EQ(this->driver.toolTip(w, c.id), c.toolTip);
    }
    w.setText(1, "&Quit");
    EXPECT_EQ(this->driver.accessibleName(w, 1), "Quit") << "the default follows the current caption";
}

TYPED_TEST_P(BackendContract, StaticTextChangesAndMessageBoxesAreAnnouncedInOrder) {
    auto& d = this->driver;
    Window& w = this->open();
    if (!d.startHearing()) {
        GTEST_SKIP() << "no accessibility events to hear on this build";
    }
    d.onBox([](const BoxSeen&) {});
    w.setText(60, "5.");
    w.setText(60, "5.");
    w.setText(12, "Pushed");
    w.setText(40, "typed");
    d.platform().messageBox(&w, "Stack full", "Error");
    d.platform().beep();
    d.platform().messageBox(nullptr, "Alone", "Note");
    w.setText(60, "");
    using Kind = Heard::Kind;
    const std::vector<Heard> expected = {
        {Kind::TextChange, 60, "5.",         ""     },
        {Kind::TextChange, 60, "5.",         ""     }, // the same text is said again
        {Kind::Alert,      0,  "Stack full", "Error"},
        {Kind::Alert,      0,  "Alone",      "Note" },
        {Kind::TextChange, 60, "",           ""     },
    };
    EXPECT_EQ(d.heard(), expected) << "buttons named by their caption and edit fields are not announced";
}

// A push button that its template gives no caption shows a value: its changes are said like a
// static's, except that repeating the same text says nothing. Buttons with a caption stay
// silent, also when they are named otherwise.
inline constexpr ControlTemplate kContractShown[] = {
    {ControlKind::PushButton, 12, "",     0, 0,  60, 10, kNoStyle},
    {ControlKind::PushButton, 20, "Next", 0, 20, 10, 10, kNoStyle},
    {ControlKind::PushButton, 41, "Clr",  0, 40, 10, 10, kNoStyle},
};
inline constexpr DialogTemplate kContractShownWindow{
    "SHOW", "Show", 0, 0, 70, 50, kCaption | kVisible, DialogFont::System, kContractShown};

TYPED_TEST_P(BackendContract, DisplayButtonTextChangesAreAnnounced) {
    auto& d = this->driver;
    Window& w = this->open(kContractShownWindow);
    if (!d.startHearing()) {
        GTEST_SKIP() << "no accessibility events to hear on this build";
    }
    w.setAccessibleName(12, "Display");
    w.setAccessibleName(41, "Clear");
    struct Case {
        const char* name;
        ControlId id;
        const char* text;
        bool heard;
    };
    const Case kCases[] = {
        {"new value",                12, "5.000000", true },
        {"same value again",         12, "5.000000", false},
        {"another value",            12, "0",        true },
        {"its name as its text",     12, "Display",  true },
        {"a captioned button",       20, "Later",    false},
        {"named otherwise, caption", 41, "Clr!",     false},
    };
    std::size_t before = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        w.setText(c.id, c.text);
        const std::vector<Heard> heard = d.heard();
        ASSERT_EQ(heard.size(), before + (c.heard ? 1u : 0u));
        if (c.heard) {
            EXPECT_EQ(heard.back(), (Heard{Heard::Kind::TextChange, c.id, c.text, {}}));
        }
        before = heard.size();
        EXPECT_EQ(w.text(c.id), c.text);
    }
}

REGISTER_TYPED_TEST_SUITE_P(
    BackendContract, ClickRoutesByControlKindAndMovesAutoRadioWithinItsGroup,
    CheckMarksSetByTheProgramSendNoCommand, KeysGoToAcceleratorsThenDialogKeysOrOnChar,
    TabMovesAmongTabStopsAndWraps, TabFromAControlThatIsNoTabStopEntersTheRingAtItsEnds,
    TabFollowsTheWindowsTabOrderFromAStaticTextOn, EditFieldsAreReadWithTheirLabelsAndHints,
    FocusedEditFieldTakesTyping, EditFieldReportsEachChangeByTheUserOnly, TextsReadBackAsSet,
    ScrollActionsMoveTheBarClampedThenEnd, ThumbDragTracksThenEndsOnce,
    ScrollRangeAndPositionClampAndReportNothing, ModalDialogBlocksItsOwnerUntilItEnds,
    ClosingADialogByItsCloseButtonIsCancel, ClosingADialogWithoutCancelClicksItsCloseButton,
    InputDuringAHandlerWaitsUntilItReturns, FlashHoldsInputAndReplaysItInOrder,
    RepeatedFlashesHoldCharactersAndClicksInOrder, FlashEndsWithItsWorkDone,
    MenuCommandsOnlyForItemsOfTheMenu, ClosingDestroysTheWindowAndItsDialogs,
    CtrlShortcutsGoToOnEditBeforeAcceleratorsAndCharacters, FocusedEditFieldTakesPasteItself,
    EditInputIsBlockedByAModalAndHeldDuringAHandlerOrFlash, EditMenuOffersItsEntriesOnlyOnItsControl,
    ClipboardKeepsUtf8TextUntilReplaced, AccessibleNamesDefaultToTheCaptionAndToolTipsAreKept,
    StaticTextChangesAndMessageBoxesAreAnnouncedInOrder, DisplayButtonTextChangesAreAnnounced);

// The edit fields' own typing, beside the rest of the contract.
template <BackendDriver Driver> class BackendEditTyping : public BackendContract<Driver> {};

TYPED_TEST_SUITE_P(BackendEditTyping);

// Space is a character in an edit field, wherever it stands; it clicks nothing.
TYPED_TEST_P(BackendEditTyping, FocusedEditFieldTakesTypedSpaces) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {" ",     " "    },
        {"1 2",   "1 2"  },
        {"  5  ", "  5  "},
        {"3 \b4", "34"   },
        {"6 \b",  "6"    },
    };
    Window& w = this->open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w.setText(40, "");
        this->driver.click(w, 40);
        ASSERT_EQ(this->driver.focus(w), std::optional<ControlId>(40));
        this->expectTaken(this->driver.typeText(w, c.typed), true);
        EXPECT_EQ(w.text(40), c.shown);
        EXPECT_EQ(this->driver.focus(w), std::optional<ControlId>(40));
    }
    EXPECT_TRUE(this->log.empty()) << "no space reached the program or clicked a button";
}

REGISTER_TYPED_TEST_SUITE_P(BackendEditTyping, FocusedEditFieldTakesTypedSpaces);

// The dialog keys as a desktop's dialogs answer them: Enter presses the focused push button,
// else the default one; Esc presses Cancel; Tab enters a radio group at its checked button
// and a field with its whole text selected, so that typing replaces it.
template <BackendDriver Driver> class BackendDialogKeys : public BackendContract<Driver> {};

// Two unit columns and Cancel, as a conversion dialog lays them out: no default button.
// clang-format off
//  kind                         id    text       x    y   cx  cy  style
inline constexpr ControlTemplate kContractColumnControls[] = {
    {ControlKind::RadioButton,  101, "Km",        4,   9,  64, 12, kGroup | kTabStop},
    {ControlKind::RadioButton,  102, "Meters",    4,  27,  64, 12, kNoStyle},
    {ControlKind::RadioButton,  103, "Miles",     4,  44,  64, 12, kNoStyle},
    {ControlKind::RadioButton,  121, "Km",      121,  10,  64, 12, kGroup | kTabStop},
    {ControlKind::RadioButton,  122, "Meters",  121,  28,  64, 12, kNoStyle},
    {ControlKind::PushButton,   111, "CANCEL",   69,  70,  40, 12, kGroup | kTabStop},
};
// Two fields with their labels, a default OK and Cancel.
inline constexpr ControlTemplate kContractFormControls[] = {
    {ControlKind::Edit,          80, "",         10,   4,  40, 12, kTabStop},
    {ControlKind::StaticCenter,  81, "Age",      10,  18,  40, 10, kNoStyle},
    {ControlKind::Edit,          82, "",         70,   4,  40, 12, kTabStop},
    {ControlKind::StaticCenter,  83, "Rate",     70,  18,  40, 10, kNoStyle},
    {ControlKind::PushButton,    84, "OK",       10,  36,  32, 12, kTabStop | kDefault},
    {ControlKind::PushButton,    85, "Cancel",   70,  36,  40, 12, kTabStop},
};
// clang-format on
inline constexpr DialogTemplate kContractColumns{"COLS",
                                                 "Columns",
                                                 0,
                                                 0,
                                                 200,
                                                 90,
                                                 kCaption | kSysMenu | kVisible,
                                                 DialogFont::SansSerif8pt,
                                                 kContractColumnControls};
inline constexpr DialogTemplate kContractForm{"FORM",
                                              "Form",
                                              0,
                                              0,
                                              130,
                                              56,
                                              kCaption | kSysMenu | kVisible,
                                              DialogFont::SansSerif8pt,
                                              kContractFormControls};

TYPED_TEST_SUITE_P(BackendDialogKeys);

TYPED_TEST_P(BackendDialogKeys, EnterPressesTheFocusedPushButtonElseTheDefaultOneAndEscCancel) {
    struct Case {
        const char* name;
        const DialogTemplate* tmpl;
        ControlId focus;
        int vk, ch;
        Log log;
    };
    // clang-format off
    const Case kCases[] = {
        {"Enter in a field is the default button",    &kContractForm,    80,  kVkReturn, 13, {"main cmd 84 control"} },
        {"Enter on the default button",               &kContractForm,    84,  kVkReturn, 13, {"main cmd 84 control"} },
        {"Enter on another button presses that one",  &kContractForm,    85,  kVkReturn, 13, {"main cmd 85 control"} },
        {"Enter on a unit without a default is OK",   &kContractColumns, 102, kVkReturn, 13, {"main cmd 1 dialogkey"}},
        {"Enter on Cancel presses it",                &kContractColumns, 111, kVkReturn, 13, {"main cmd 111 control"}},
        {"Esc in a field is Cancel",                  &kContractForm,    82,  kVkEscape, 27, {"main cmd 85 control"} },
        {"Esc on the default button is Cancel",       &kContractForm,    84,  kVkEscape, 27, {"main cmd 85 control"} },
        {"Esc on a unit is Cancel",                   &kContractColumns, 101, kVkEscape, 27, {"main cmd 111 control"}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = this->open(*c.tmpl);
        w.focusControl(c.focus);
        this->expectTaken(this->driver.key(w, c.vk, c.ch), true);
        EXPECT_EQ(this->log, c.log);
        EXPECT_TRUE(this->checkedIds(w).empty()) << "a key on a unit chooses nothing";
        EXPECT_EQ(this->driver.focus(w), std::optional<ControlId>(c.focus)) << "the focus stays";
        w.destroy();
    }
}

TYPED_TEST_P(BackendDialogKeys, TabEntersARadioGroupAtItsCheckedButton) {
    struct Step {
        const char* name;
        ControlId check; // checked by the program first (0: none)
        bool shift;
        ControlId focus;
    };
    const Step kSteps[] = {
        {"to the other column: none checked, its first", 0,   false, 121},
        {"on to Cancel",                                 0,   false, 111},
        {"round to the first column: at its Miles",      0,   false, 103},
        {"Shift+Tab from Miles leaves the column",       0,   true,  111},
        {"Shift+Tab into the other column: at Meters",   122, true,  122},
        {"Shift+Tab into the first column: at Miles",    0,   true,  103},
    };
    auto& d = this->driver;
    Window& w = this->open(kContractColumns);
    w.setChecked(103, true);
    w.focusControl(101);
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.name);
        if (s.check != 0) {
            w.setChecked(s.check, true);
        }
        this->expectTaken(d.key(w, kVkTab, 9, s.shift), true);
        EXPECT_EQ(d.focus(w), std::optional<ControlId>(s.focus));
    }
    d.key(w, kVkSpace, ' ');
    EXPECT_EQ(this->log, (Log{"main cmd 103 control"})) << "Space chooses the unit chosen before";
}

TYPED_TEST_P(BackendDialogKeys, TabIntoAFieldSelectsItsWholeTextSoTypingReplacesIt) {
    struct Case {
        const char* name;
        bool shift;
        int tabs;
        const char* typed; // after the Tabs, into the field reached
        const char* age;
        const char* rate;
    };
    // clang-format off
    const Case kCases[] = {
        {"round the ring to Age, typing replaces", false, 4, "4",  "4",  "60"},
        {"Tab to Rate, typing replaces",           false, 1, "7",  "30", "7" },
        {"Shift+Tab to Rate selects as well",      true,  3, "8",  "30", "8" },
        {"Backspace empties the selected text",    false, 4, "\b", "",   "60"},
        {"only the first key replaces",            false, 4, "45", "45", "60"},
    };
    // clang-format on
    auto& d = this->driver;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window& w = this->open(kContractForm);
        w.focusControl(80);
        d.typeText(w, "30");
        d.key(w, kVkTab, 9);
        d.typeText(w, "60");
        w.focusControl(80);
        for (int i = 0; i < c.tabs; ++i) {
            d.key(w, kVkTab, 9, c.shift);
        }
        d.typeText(w, c.typed);
        EXPECT_EQ(w.text(80), c.age);
        EXPECT_EQ(w.text(82), c.rate);
        w.destroy();
    }
}

// A refusal puts the focus on the field at fault with its text selected: typing replaces it.
TYPED_TEST_P(BackendDialogKeys, AFieldTheProgramSelectsTakesTypingInPlaceOfItsText) {
    auto& d = this->driver;
    Window& w = this->open(kContractForm);
    this->main.onCommandHook = [](Window& win, ControlId id) {
        if (id == 84) {
            win.focusControl(80);
            win.selectText(80);
        }
    };
    w.focusControl(80);
    d.typeText(w, "abc");
    d.key(w, kVkTab, 9);
    d.typeText(w, "60");
    d.key(w, kVkReturn, 13);
    EXPECT_EQ(d.focus(w), std::optional<ControlId>(80));
    d.typeText(w, "30");
    EXPECT_EQ(w.text(80), "30");
    EXPECT_EQ(w.text(82), "60");
    d.typeText(w, "5");
    EXPECT_EQ(w.text(80), "305") << "the selection ends with the first key";
}

REGISTER_TYPED_TEST_SUITE_P(BackendDialogKeys, EnterPressesTheFocusedPushButtonElseTheDefaultOneAndEscCancel,
                            TabEntersARadioGroupAtItsCheckedButton,
                            TabIntoAFieldSelectsItsWholeTextSoTypingReplacesIt,
                            AFieldTheProgramSelectsTakesTypingInPlaceOfItsText);

// A window closed while its dialog's end waits: the dialog goes with it, and the program's
// callback for that end never runs (it would find the window gone).
template <BackendDriver Driver> class BackendClosedWindows : public BackendContract<Driver> {};

TYPED_TEST_SUITE_P(BackendClosedWindows);

TYPED_TEST_P(BackendClosedWindows, AnEndedDialogOfAClosedWindowRunsNoCallback) {
    struct Case {
        const char* name;
        bool ownerFirst; // the owner closed before the dialog is ended, in the same handling
    };
    const Case kCases[] = {
        {"ended, then its owner closed", false},
        {"its owner closed, then ended", true },
    };
    auto& d = this->driver;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        this->log.clear();
        Window& w = this->open();
        Window* dlg = &d.platform().openModal(kContractDialog, w, this->dialog, [&](int r) {
            this->log.push_back("ended " + std::to_string(r));
        });
        d.waitShown(*dlg);
        this->dialog.onCommandHook = [&](Window& dialog, ControlId id) {
            if (id != 41) {
                return;
            }
            if (c.ownerFirst) {
                w.destroy();
            }
            d.platform().endDialog(dialog, 7);
            if (!c.ownerFirst) {
                w.destroy();
            }
        };
        d.click(*dlg, 41);
        EXPECT_EQ(this->log, (Log{"dlg cmd 41 control", "dlg destroy", "main destroy"}));
        this->dialog.onCommandHook = nullptr;
    }
}

REGISTER_TYPED_TEST_SUITE_P(BackendClosedWindows, AnEndedDialogOfAClosedWindowRunsNoCallback);

} // namespace platform::testing
