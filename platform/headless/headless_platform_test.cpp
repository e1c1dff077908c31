#include "platform/headless/headless_platform.h"
#include "platform/testing/handler_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// clang-format off
//  kind                           id   text    x   y  cx  cy  style
constexpr ControlTemplate kControls[] = {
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

constexpr MenuItem kPopup[] = {
    {"&One", 201},
    {"&Two", 202}
};
constexpr MenuItem kMenu[] = {
    {"&File", 0, kPopup},
    {"&Help",       300 },
    {" ",       0    }
};

constexpr DialogTemplate kMain{
    "MAIN", "Main", 0, 0, 100, 100, kCaption | kSysMenu | kVisible, DialogFont::System, kControls, kMenu};
constexpr DialogTemplate kBare{"BARE", "Bare", 0, 0, 100, 100, kCaption, DialogFont::System, kControls};
constexpr DialogTemplate kDialog{"DLG",    "Dialog", 0, 0, 50, 50, kCaption | kModalFrame, DialogFont::System,
                                 kControls};

constexpr Accelerator kAccel[] = {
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

TEST_F(Headless, ClickRoutesByControlKindAndMovesAutoRadioWithinItsGroup) {
    struct Case {
        const char* name;
        ControlId id;
        bool taken;
        Log log;
        std::vector<ControlId> checked; // before: 10 and 21 checked
    };
    const Case kCases[] = {
        {"push button sends its command",           12, true,  {"main cmd 12 control"}, {10, 21}},
        {"auto radio takes the check of its group", 11, true,  {"main cmd 11 control"}, {11, 21}},
        {"group spans the push button in between",  13, true,  {"main cmd 13 control"}, {13, 21}},
        {"auto radio leaves the next group alone",  21, true,  {"main cmd 21 control"}, {10, 21}},
        {"plain radio only sends its command",      31, true,  {"main cmd 31 control"}, {10, 21}},
        {"static text takes no click",              60, false, {},                      {10, 21}},
        {"group box takes no click",                61, false, {},                      {10, 21}},
        {"unknown id",                              99, false, {},                      {10, 21}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HeadlessWindow& w = open();
        w.setChecked(10, true);
        w.setChecked(21, true);
        EXPECT_EQ(platform.click(w, c.id), c.taken);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(w.checkedIds(), c.checked);
        w.destroy();
    }
}

TEST_F(Headless, CheckMarksSetByTheProgramSendNoCommand) {
    HeadlessWindow& w = open();
    w.setChecked(30, true);
    w.checkRadioButton(30, 31, 31);
    EXPECT_EQ(w.checkedIds(), (std::vector<ControlId>{31}));
    w.checkRadioButton(10, 13, 13);
    EXPECT_EQ(w.checkedIds(), (std::vector<ControlId>{13, 31}));
    w.setChecked(12, true); // a push button has no check mark
    EXPECT_FALSE(w.isChecked(12));
    EXPECT_TRUE(log.empty());
}

TEST_F(Headless, KeysGoToAcceleratorsThenDialogKeysOrOnChar) {
    struct Case {
        const char* name;
        bool dialogKeys;
        bool accelerators;
        int vk, ch;
        bool taken;
        Log log;
    };
    const Case kCases[] = {
        {"char entry matches its character",    true,  true,  kVkOther,  'n', true,  {"main cmd 78 accel"}   },
        {"char entry is case-exact",            true,  true,  kVkOther,  'N', false, {}                      },
        {"unmatched char reaches onChar",       false, true,  kVkOther,  'N', true,  {"main char 78"}        },
        {"Enter entry beats the dialog's OK",   true,  true,  kVkReturn, 13,  true,  {"main cmd 39 accel"}   },
        {"Enter without entry gives OK",        true,  false, kVkReturn, 13,  true,  {"main cmd 1 dialogkey"}},
        {"Esc gives Cancel",                    true,  true,  kVkEscape, 27,  true,  {"main cmd 2 dialogkey"}},
        {"Esc without dialog keys is a char",   false, true,  kVkEscape, 27,  true,  {"main char 27"}        },
        {"Enter without dialog keys is a char", false, false, kVkReturn, 13,  true,  {"main char 13"}        },
        {"virtual-key entry is not its char",   true,  true,  kVkOther,  '%', true,  {"main cmd 137 accel"}  },
        {"char entry is not its virtual key",   true,  true,  kVkLeft,   0,   true,  {"main cmd 237 accel"}  },
        {"key without char and entry",          false, true,  kVkDown,   0,   false, {}                      },
        {"Space clicks the focused button",     true,  true,  kVkSpace,  ' ', true,  {"main cmd 41 control"} },
        {"Backspace without dialog keys",       false, false, kVkBack,   8,   true,  {"main char 8"}         },
        {"Tab without dialog keys",             false, false, kVkTab,    9,   true,  {"main char 9"}         },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HeadlessWindow& w = open(kMain, WindowOptions{c.dialogKeys});
        if (c.accelerators) {
            w.setAccelerators(kAccel);
        }
        w.focusControl(41);
        EXPECT_EQ(platform.key(w, c.vk, c.ch), c.taken);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(w.focus(), std::optional<ControlId>(41)) << "keys moved the focus";
        w.destroy();
    }
}

TEST_F(Headless, TabMovesAmongTabStopsAndWraps) {
    HeadlessWindow& w = open();
    ASSERT_EQ(w.focus(), std::optional<ControlId>(40)) << "the first tab stop starts with the focus";
    struct Step {
        bool shift;
        ControlId focus;
    };
    const Step kSteps[] = {
        {false, 41},
        {false, 42},
        {false, 40},
        {true,  42},
        {true,  41}
    };
    for (const Step& s : kSteps) {
        EXPECT_TRUE(platform.key(w, kVkTab, 9, s.shift));
        EXPECT_EQ(w.focus(), std::optional<ControlId>(s.focus));
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(Headless, FocusedEditFieldTakesTyping) {
    HeadlessWindow& w = open();
    platform.click(w, 40);
    EXPECT_TRUE(platform.typeText(w, "12.5"));
    EXPECT_TRUE(platform.typeChar(w, 8));
    EXPECT_EQ(w.text(40), "12.");
    EXPECT_TRUE(platform.setEditText(w, 40, "70"));
    EXPECT_EQ(w.text(40), "70");
    EXPECT_FALSE(platform.setEditText(w, 60, "x")) << "a static text is no edit field";
    EXPECT_EQ(w.text(60), "Text");
    EXPECT_TRUE(log.empty());
}

TEST_F(Headless, ScrollActionsMoveTheBarClampedThenEnd) {
    struct Case {
        const char* name;
        ScrollAction action;
        int start, thumb;
        Log log;
    };
    const Case kCases[] = {
        {"line up stops at the top",      ScrollAction::LineUp,        0,  0,   {"main lineup 0", "main end 0"}    },
        {"line down",                     ScrollAction::LineDown,      5,  0,   {"main linedown 6", "main end 6"}  },
        {"page down stops at the bottom",
         ScrollAction::PageDown,
         95,                                                               0,
         {"main pagedown 100", "main end 100"}                                                                     },
        {"page up stops at the top",      ScrollAction::PageUp,        5,  0,   {"main pageup 0", "main end 0"}    },
        {"page up",                       ScrollAction::PageUp,        50, 0,   {"main pageup 40", "main end 40"}  },
        {"top",                           ScrollAction::Top,           50, 0,   {"main top 0", "main end 0"}       },
        {"bottom",                        ScrollAction::Bottom,        50, 0,   {"main bottom 100", "main end 100"}},
        {"thumb released",                ScrollAction::ThumbPosition, 0,  42,  {"main position 42", "main end 42"}},
        {"thumb dragged past the end",    ScrollAction::ThumbTrack,    0,  200, {"main track 100"}                 },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HeadlessWindow& w = open();
        w.setScrollPos(50, c.start);
        EXPECT_TRUE(platform.scroll(w, 50, c.action, c.thumb));
        EXPECT_EQ(log, c.log);
        w.destroy();
    }
}

TEST_F(Headless, ThumbDragTracksThenEndsOnce) {
    HeadlessWindow& w = open();
    const int positions[] = {10, 20, 30};
    EXPECT_TRUE(platform.dragThumb(w, 50, positions));
    EXPECT_EQ(log,
              (Log{"main track 10", "main track 20", "main track 30", "main position 30", "main end 30"}));
    EXPECT_FALSE(platform.scroll(w, 60, ScrollAction::LineDown)) << "a static text is no scroll bar";
}

TEST_F(Headless, ScrollRangeClampsThePosition) {
    HeadlessWindow& w = open();
    EXPECT_EQ(w.scrollRange(50), (std::pair{0, 100}));
    w.setScrollPos(50, 80);
    w.setScrollRange(50, 0, 50);
    EXPECT_EQ(w.scrollPos(50), 50);
    w.setScrollPos(50, -3);
    EXPECT_EQ(w.scrollPos(50), 0);
}

TEST_F(Headless, ModalDialogBlocksItsOwnerUntilItEnds) {
    HeadlessWindow& w = open();
    Window* dlg = nullptr;
    main.onCommandHook = [&](Window& owner, ControlId id) {
        if (id == 12) {
            dlg = &platform.openModal(kDialog, owner, dialog,
                                      [&](int r) { log.push_back("ended " + std::to_string(r)); });
        }
    };
    dialog.onCommandHook = [&](Window& d, ControlId id) {
        if (id == 41) {
            platform.endDialog(d, 7);
            log.push_back("dlg after end");
        }
    };
    platform.click(w, 12);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(platform.activeModal(), dlg);
    EXPECT_FALSE(w.isEnabled());
    EXPECT_FALSE(platform.click(w, 12));
    EXPECT_FALSE(platform.typeChar(w, 'n'));
    EXPECT_FALSE(platform.scroll(w, 50, ScrollAction::LineDown));
    EXPECT_FALSE(platform.menu(w, 300));
    EXPECT_TRUE(platform.click(*dlg, 41));
    EXPECT_EQ(log, (Log{"main cmd 12 control", "dlg init", "dlg paint", "dlg cmd 41 control", "dlg after end",
                        "dlg destroy", "ended 7"}));
    EXPECT_EQ(platform.activeModal(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(platform.click(w, 41));
}

TEST_F(Headless, EscInADialogIsOnlyACommand) {
    HeadlessWindow& w = open();
    Window& dlg = platform.openModal(kDialog, w, dialog, [&](int) { log.push_back("ended"); });
    EXPECT_TRUE(platform.typeChar(dlg, 27));
    EXPECT_TRUE(platform.close(dlg) == false) << "no system menu: nothing closes it";
    EXPECT_EQ(platform.activeModal(), &dlg);
    EXPECT_EQ(log, (Log{"dlg init", "dlg paint", "dlg cmd 2 dialogkey"}));
}

TEST_F(Headless, InputDuringAHandlerWaitsUntilItReturns) {
    HeadlessWindow& w = open();
    main.onCommandHook = [&](Window& win, ControlId id) {
        if (id == 12) {
            platform.messageBox(&win, "Line one\nLine two", "Oops");
            log.push_back("after box");
        }
    };
    platform.setBoxCallback([&](const BoxRecord& box) {
        log.push_back("box " + box.caption);
        platform.click(w, 41);
    });
    platform.click(w, 12);
    EXPECT_EQ(log, (Log{"main cmd 12 control", "box Oops", "after box", "main cmd 41 control"}));
    ASSERT_EQ(platform.boxes().size(), 1u);
    EXPECT_EQ(platform.boxes()[0].text, "Line one\nLine two");
    EXPECT_EQ(platform.boxes()[0].owner, "MAIN");
}

TEST_F(Headless, FlashShowsPushedLookBeforeTheKeyIsHandled) {
    HeadlessWindow& w = open();
    platform.setFlashObserver([&](const FlashRecord& f, HeadlessWindow& win) {
        log.push_back("flash " + std::to_string(f.id) + (win.isPushed(f.id) ? " pushed" : " up"));
    });
    main.onCommandHook = [&](Window& win, ControlId id) {
        if (id == 78 || id == 95) {
            win.flash(id == 78 ? 12 : 95, 1, [&, id] { log.push_back("then " + std::to_string(id)); });
        }
    };
    const Accelerator table[] = {
        {AccelKind::Char, 'n', 78},
        {AccelKind::Char, '_', 95}
    };
    w.setAccelerators(table);
    platform.typeChar(w, 'n');
    platform.typeChar(w, '_');
    EXPECT_EQ(log, (Log{"main cmd 78 accel", "flash 12 pushed", "then 78", "main cmd 95 accel", "then 95"}));
    EXPECT_FALSE(w.isPushed(12));
    ASSERT_EQ(platform.flashes().size(), 1u) << "no flash is recorded for an id without a button";
    EXPECT_EQ(platform.flashes()[0].window, "MAIN");
}

TEST_F(Headless, DeferredFlashQueuesInputInOrder) {
    HeadlessWindow& w = open(kMain, WindowOptions{false});
    platform.setFlashDeferred(true);
    main.onCommandHook = [&](Window& win, ControlId id) {
        win.flash(id, 3, [&, id] { log.push_back("then " + std::to_string(id)); });
    };
    platform.click(w, 41);
    EXPECT_TRUE(platform.flashPending());
    EXPECT_TRUE(w.isPushed(41));
    EXPECT_TRUE(platform.typeChar(w, 'a'));
    EXPECT_TRUE(platform.click(w, 42));
    EXPECT_TRUE(platform.typeChar(w, 'b'));
    EXPECT_EQ(log, (Log{"main cmd 41 control"}));
    platform.completeFlashes();
    EXPECT_FALSE(w.isPushed(41));
    EXPECT_EQ(log, (Log{"main cmd 41 control", "then 41", "main char 97", "main cmd 42 control"}));
    EXPECT_TRUE(platform.flashPending()) << "the click on 42 flashes in turn; 'b' still waits";
    platform.completeFlashes();
    EXPECT_EQ(log.back(), "main char 98");
    EXPECT_EQ(platform.flashes()[0].times, 3);
}

TEST_F(Headless, FirstPaintComesOnceAfterShow) {
    Window& w = platform.createWindow(kBare, main);
    EXPECT_EQ(log, (Log{"main init"}));
    platform.pump();
    EXPECT_EQ(log.size(), 1u) << "a hidden window is not painted";
    w.show();
    platform.click(w, 12);
    platform.click(w, 12);
    EXPECT_EQ(log, (Log{"main init", "main paint", "main cmd 12 control", "main cmd 12 control"}));
    platform.paint(w);
    EXPECT_EQ(HeadlessPlatform::of(w).paintCount(), 2);
}

TEST_F(Headless, MenuCommandsOnlyForItemsOfTheMenu) {
    struct Case {
        const char* name;
        int command;
        bool taken;
    };
    const Case kCases[] = {
        {"item of a popup",         202, true },
        {"item of the bar",         300, true },
        {"blank item does nothing", 0,   false},
        {"not in the menu",         12,  false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HeadlessWindow& w = open();
        EXPECT_EQ(platform.menu(w, c.command), c.taken);
        EXPECT_EQ(log, c.taken ? Log{"main cmd " + std::to_string(c.command) + " menu"} : Log{});
        w.destroy();
    }
}

TEST_F(Headless, ClosingDestroysTheWindowAndItsDialogs) {
    HeadlessWindow& w = open();
    platform.openModal(kDialog, w, dialog, [&](int) { log.push_back("ended"); });
    w.destroy();
    EXPECT_EQ(log, (Log{"dlg init", "dlg destroy", "main destroy"}));
    EXPECT_TRUE(platform.windows().empty());
    EXPECT_FALSE(platform.click(w, 12)) << "input to a closed window is refused";

    log.clear();
    HeadlessWindow& bare = open(kBare);
    EXPECT_FALSE(platform.close(bare)) << "no system menu, no close";
    HeadlessWindow& closable = open(kMain);
    EXPECT_TRUE(platform.close(closable));
    EXPECT_EQ(log, (Log{"main destroy"}));
    EXPECT_EQ(platform.find("MAIN"), nullptr);
    EXPECT_EQ(platform.find("BARE"), &bare);
}

TEST_F(Headless, RecordsBeepsAndHelpCallsInOrder) {
    HeadlessWindow& w = open();
    platform.help(&w, "zorbel.hlp", HelpCommand::Index, 3);
    platform.beep();
    platform.help(nullptr, "zorbel.hlp", HelpCommand::Quit, 0);
    ASSERT_EQ(platform.helpCalls().size(), 2u);
    EXPECT_EQ(platform.helpCalls()[0].owner, "MAIN");
    EXPECT_EQ(platform.helpCalls()[1].command, HelpCommand::Quit);
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_LT(platform.helpCalls()[0].seq, platform.beepRecords()[0].seq);
    EXPECT_LT(platform.beepRecords()[0].seq, platform.helpCalls()[1].seq);
}

// Character accelerators on the shortcut letters: Ctrl must never reach them.
constexpr Accelerator kLetterAccel[] = {
    {AccelKind::Char, 'c', 501},
    {AccelKind::Char, 'C', 502},
    {AccelKind::Char, 'v', 503},
    {AccelKind::Char, 'z', 504},
    {AccelKind::Char, 'y', 505},
    {AccelKind::Char, 1,   506}, // what Ctrl+A types
};

TEST_F(Headless, CtrlShortcutsGoToOnEditBeforeAcceleratorsAndCharacters) {
    struct Case {
        const char* name;
        char letter;
        bool shift;
        bool dialogKeys;
        bool taken;
        Log log;
    };
    const Case kCases[] = {
        {"Ctrl+C copies, not the c accelerator",      'c', false, false, true,  {"main edit copy"}    },
        {"Ctrl+C with caps lock copies",              'C', false, false, true,  {"main edit copy"}    },
        {"Ctrl+V pastes",                             'v', false, false, true,  {"main edit paste"}   },
        {"Ctrl+Z undoes",                             'z', false, false, true,  {"main edit undo"}    },
        {"Ctrl+Shift+Z redoes",                       'z', true,  false, true,  {"main edit redo"}    },
        {"Ctrl+Y redoes",                             'y', false, false, true,  {"main edit redo"}    },
        {"shortcuts hold in a dialog-keys window",    'z', false, true,  true,  {"main edit undo"}    },
        {"Ctrl+Shift+C is no shortcut: code 3",       'c', true,  false, true,  {"main char 3"}       },
        {"Ctrl+A types its control code",             'a', false, false, true,  {"main cmd 506 accel"}},
        {"Ctrl+B reaches onChar as 2",                'b', false, false, true,  {"main char 2"}       },
        {"Ctrl+B with dialog keys goes nowhere",      'b', false, true,  false, {}                    },
        {"Ctrl+digit types nothing with dialog keys", '5', false, true,  false, {}                    },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HeadlessWindow& w = open(kMain, WindowOptions{c.dialogKeys});
        w.focusWindow(); // away from the edit field, which takes its own shortcuts
        w.setAccelerators(kLetterAccel);
        EXPECT_EQ(platform.shortcut(w, c.letter, c.shift), c.taken);
        EXPECT_EQ(log, c.log);
        w.destroy();
        log.clear();
    }
}

TEST_F(Headless, FocusedEditFieldTakesCopyAndPasteItself) {
    HeadlessWindow& w = open();
    platform.click(w, 40);
    platform.setClipboardText("12\t3");
    EXPECT_TRUE(platform.shortcut(w, 'v'));
    EXPECT_TRUE(platform.shortcut(w, 'v'));
    EXPECT_EQ(w.text(40), "123123") << "control characters are not typed";
    EXPECT_TRUE(platform.typeChar(w, '4'));
    EXPECT_TRUE(platform.shortcut(w, 'c'));
    EXPECT_EQ(platform.clipboardText(), "1231234");
    EXPECT_TRUE(platform.shortcut(w, 'z'));
    EXPECT_EQ(log, Log{}) << "the window hears none of them";
    platform.click(w, 41);
    log.clear();
    EXPECT_TRUE(platform.shortcut(w, 'v'));
    EXPECT_EQ(log, (Log{"main edit paste"})) << "with a button focused the window gets it";
}

TEST_F(Headless, EditInputIsBlockedByAModalDialogAndQueuedDuringAHandler) {
    constexpr EditCommand kEntries[] = {EditCommand::Copy};
    HeadlessWindow& w = open();
    w.setEditMenu(60, kEntries);
    w.focusWindow();
    Window& dlg = platform.openModal(kDialog, w, dialog, [](int) {});
    dlg.focusWindow();
    platform.pump();
    log.clear();
    EXPECT_FALSE(platform.shortcut(w, 'c'));
    EXPECT_FALSE(platform.edit(w, EditCommand::Paste));
    EXPECT_FALSE(platform.chooseEditMenu(w, 60, EditCommand::Copy));
    EXPECT_TRUE(platform.shortcut(dlg, 'v')) << "the dialog itself takes them";
    EXPECT_EQ(log, (Log{"dlg edit paste"}));
    platform.endDialog(dlg, 0);

    log.clear();
    main.onCommandHook = [&](Window& win, ControlId) {
        platform.shortcut(win, 'z');
        log.push_back("command done");
    };
    platform.click(w, 12);
    EXPECT_EQ(log, (Log{"main cmd 12 control", "command done", "main edit undo"}));
}

TEST_F(Headless, EditMenuOffersItsEntriesOnlyOnItsControl) {
    constexpr EditCommand kEntries[] = {EditCommand::Copy, EditCommand::Paste};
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
        HeadlessWindow& w = open();
        w.setEditMenu(60, kEntries);
        w.setEditMenu(99, kEntries);
        EXPECT_EQ(platform.chooseEditMenu(w, c.id, c.command), c.taken);
        EXPECT_EQ(log, c.taken ? Log{std::string("main edit ") + editName(c.command)} : Log{});
        ASSERT_EQ(w.editMenu(60).size(), 2u);
        EXPECT_EQ(w.editMenu(60)[1], EditCommand::Paste);
        EXPECT_TRUE(w.editMenu(12).empty());
        w.destroy();
        log.clear();
    }
}

TEST_F(Headless, ClipboardKeepsTextUntilReplaced) {
    EXPECT_EQ(platform.clipboardText(), "");
    Platform& p = platform;
    p.setClipboardText("3,5 \xc2\xb0"
                       "C");
    platform.clearRecords();
    EXPECT_EQ(p.clipboardText(), "3,5 \xc2\xb0"
                                 "C")
        << "records are cleared, the clipboard is not";
    p.setClipboardText("");
    EXPECT_EQ(p.clipboardText(), "");
}

TEST_F(Headless, AccessibleNamesDefaultToTheCaptionAndToolTipsAreKept) {
    // clang-format off
    static constexpr ControlTemplate kNamed[] = {
        {ControlKind::PushButton, 1, "&Help",  0,  0, 10, 10, kNoStyle},
        {ControlKind::PushButton, 2, "A&&B",   0, 10, 10, 10, kNoStyle},
        {ControlKind::StaticLeft, 3, "",       0, 20, 10, 10, kNoStyle},
        {ControlKind::PushButton, 4, "+",      0, 30, 10, 10, kNoStyle},
    };
    // clang-format on
    static constexpr DialogTemplate kTmpl{"NAMED", "Named", 0, 0, 50, 50, kCaption, DialogFont::System,
                                          kNamed};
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
    HeadlessWindow& w = HeadlessPlatform::of(platform.createWindow(kTmpl, main));
    w.setAccessibleName(3, "Stack");
    w.setText(3, "1.\n2.");
    w.setToolTip(4, "Add (keyboard +)");
    w.setAccessibleName(9, "Nobody");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(w.accessibleName(c.id), c.accessibleName);
        EXPECT_EQ(w.toolTip(c.id), c.toolTip);
    }
    w.setText(1, "&Quit");
    EXPECT_EQ(w.accessibleName(1), "Quit") << "the default follows the current caption";
}

TEST_F(Headless, StaticTextChangesAndMessageBoxesAreAnnouncedInOrder) {
    using Kind = AnnouncementRecord::Kind;
    HeadlessWindow& w = open();
    w.setText(60, "5.");
    w.setText(60, "5.");
    w.setText(12, "Pushed");
    w.setText(40, "typed");
    platform.messageBox(&w, "Stack full", "Error");
    platform.beep();
    platform.messageBox(nullptr, "Alone", "Note");
    w.setText(60, "");
    const auto& a = platform.announcements();
    struct Expected {
        Kind kind;
        std::string window;
        ControlId id;
        std::string text;
        std::string caption;
    };
    const Expected kExpected[] = {
        {Kind::TextChange, "MAIN", 60, "5.",         ""     },
        {Kind::TextChange, "MAIN", 60, "5.",         ""     }, // the same text is said again
        {Kind::Alert,      "MAIN", 0,  "Stack full", "Error"},
        {Kind::Alert,      "",     0,  "Alone",      "Note" },
        {Kind::TextChange, "MAIN", 60, "",           ""     },
    };
    ASSERT_EQ(a.size(), std::size(kExpected)) << "buttons and edit fields are not announced";
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].kind, kExpected[i].kind);
        EXPECT_EQ(a[i].window, kExpected[i].window);
        EXPECT_EQ(a[i].id, kExpected[i].id);
        EXPECT_EQ(a[i].text, kExpected[i].text);
        EXPECT_EQ(a[i].caption, kExpected[i].caption);
        if (i > 0) {
            EXPECT_LT(a[i - 1].seq, a[i].seq);
        }
    }
    EXPECT_LT(a[2].seq, platform.beepRecords()[0].seq);
    EXPECT_LT(platform.beepRecords()[0].seq, a[3].seq);
    platform.clearRecords();
    EXPECT_TRUE(platform.announcements().empty());
}

// A push button that its template gives no caption shows a value: its changes are said like a
// static's, except that repeating the same text says nothing. Buttons with a caption stay
// silent, also when they are named otherwise.
TEST_F(Headless, DisplayButtonTextChangesAreAnnounced) {
    static constexpr ControlTemplate kShown[] = {
        {ControlKind::PushButton, 12, "",     0, 0,  60, 10, kNoStyle},
        {ControlKind::PushButton, 20, "Next", 0, 20, 10, 10, kNoStyle},
        {ControlKind::PushButton, 41, "Clr",  0, 40, 10, 10, kNoStyle},
    };
    static constexpr DialogTemplate kTmpl{"SHOW", "Show", 0, 0, 70, 50, kCaption, DialogFont::System, kShown};
    HeadlessWindow& w = open(kTmpl);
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
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        platform.clearRecords();
        w.setText(c.id, c.text);
        const auto& a = platform.announcements();
        ASSERT_EQ(a.size(), c.heard ? 1u : 0u);
        if (c.heard) {
            EXPECT_EQ(a[0].kind, AnnouncementRecord::Kind::TextChange);
            EXPECT_EQ(a[0].id, c.id);
            EXPECT_EQ(a[0].text, c.text);
        }
        EXPECT_EQ(w.text(c.id), c.text);
    }
}

// Controls that share an id are named by their place; named groups and spoken texts are kept.
TEST_F(Headless, NamesByPlaceGroupsAndSpokenTexts) {
    static constexpr ControlTemplate kTwins[] = {
        {ControlKind::PushButton,  27, "",    0, 0,  60, 10, kNoStyle},
        {ControlKind::RadioButton, 30, "A",   0, 20, 20, 10, kGroup  },
        {ControlKind::RadioButton, 31, "B",   0, 30, 20, 10, kNoStyle},
        {ControlKind::PushButton,  27, "Clr", 0, 40, 20, 10, kNoStyle},
    };
    static constexpr DialogTemplate kTmpl{"TWINS", "Twins", 0, 0, 70, 60, kCaption, DialogFont::System,
                                          kTwins};
    HeadlessWindow& w = open(kTmpl);
    w.setAccessibleName(27, "Display");
    w.setAccessibleNameAt(3, "Clear");
    w.setAccessibleNameAt(9, "nothing there");
    EXPECT_EQ(w.accessibleName(27), "Display");
    EXPECT_EQ(w.accessibleNameAt(0), "Display");
    EXPECT_EQ(w.accessibleNameAt(3), "Clear");
    EXPECT_EQ(w.accessibleNameAt(1), "A");
    EXPECT_EQ(w.accessibleNameAt(9), "");

    w.setAccessibleGroup(1, 2, "From");
    w.setAccessibleGroup(2, 1, "backwards");
    w.setAccessibleGroup(3, 4, "past the end");
    ASSERT_EQ(w.accessibleGroups().size(), 1u);
    EXPECT_EQ(w.accessibleGroups()[0].first, 1u);
    EXPECT_EQ(w.accessibleGroups()[0].last, 2u);
    EXPECT_EQ(w.accessibleGroups()[0].name, "From");

    platform.clearRecords();
    w.announce("5.000000");
    ASSERT_EQ(platform.announcements().size(), 1u);
    EXPECT_EQ(platform.announcements()[0].kind, AnnouncementRecord::Kind::Spoken);
    EXPECT_EQ(platform.announcements()[0].window, "TWINS");
    EXPECT_EQ(platform.announcements()[0].text, "5.000000");
}

} // namespace
} // namespace platform
