// The main dialog on the headless platform: how clicks, keys, the scroll bar, paints and the
// window's end reach the calculator, and what a user sees of it.
#include "zorbel/window/calc_resources.h"
#include "zorbel/window/tests/headless_fixture.h"

#include "platform/dialog_rules.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::CommandSource;
using platform::HeadlessPlatform;
using platform::HeadlessWindow;
using platform::HelpCommand;
using platform::ScrollAction;
using zorbel::window::TCalcApp;

using namespace zorbel::window::testing;

class AcceleratorTest : public CalcWindowTest, public ::testing::WithParamInterface<AccelCase> {};

// Every accelerator flashes the button with its command's identifier (if there is one) while
// nothing has happened yet, and the key works only once the flash is over.
TEST_P(AcceleratorTest, FlashesItsButtonThenWorks) {
    const AccelCase& c = GetParam();
    Input(c.setup);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
    const std::string entry = Entry(), stack = Stack();
    const int scroll = win().scrollPos(kScroll);
    const std::size_t flashes = p_.flashes().size(), helps = p_.helpCalls().size();

    p_.setFlashDeferred(true);
    ASSERT_TRUE(p_.key(win(), c.press.vk, c.press.ch));
    if (c.button != 0) {
        ASSERT_TRUE(p_.flashPending());
        ASSERT_EQ(p_.flashes().size(), flashes + 1);
        EXPECT_EQ(p_.flashes().back().id, c.button);
        EXPECT_EQ(p_.flashes().back().times, 1);
        EXPECT_EQ(win().text(c.button), c.caption);
        EXPECT_TRUE(win().isPushed(c.button));
        // The key has not worked yet.
        EXPECT_EQ(Entry(), entry);
        EXPECT_EQ(Stack(), stack);
        EXPECT_EQ(win().scrollPos(kScroll), scroll);
        EXPECT_EQ(p_.helpCalls().size(), helps);
        p_.completeFlashes();
        EXPECT_FALSE(win().isPushed(c.button));
    } else {
        EXPECT_FALSE(p_.flashPending());
        EXPECT_EQ(p_.flashes().size(), flashes) << "a key without a button flashed something";
    }
    EXPECT_EQ(Entry(), c.entry);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(win().scrollPos(kScroll), c.scroll);
    if (c.button == K::KeyHelp) {
        ASSERT_EQ(p_.helpCalls().size(), helps + 1);
        EXPECT_EQ(p_.helpCalls().back().file, "zorbel.hlp");
        EXPECT_EQ(p_.helpCalls().back().command, HelpCommand::Index);
        EXPECT_EQ(p_.helpCalls().back().data, 3u);
    } else {
        EXPECT_EQ(p_.helpCalls().size(), helps);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, AcceleratorTest, ::testing::ValuesIn(kAccelCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CtrlKeyTest : public CalcWindowTest, public ::testing::WithParamInterface<CtrlKeyCase> {};

// Ctrl plus a letter that is no edit shortcut flashes its statistic's button, then works.
TEST_P(CtrlKeyTest, FlashesItsButtonThenWorks) {
    const CtrlKeyCase& c = GetParam();
    Input(c.setup);
    const std::string stack = Stack();
    p_.setFlashDeferred(true);
    ASSERT_TRUE(p_.shortcut(win(), static_cast<char>(c.letter | 0x20)));
    ASSERT_TRUE(p_.flashPending());
    EXPECT_EQ(p_.flashes().back().id, c.button);
    EXPECT_EQ(win().text(c.button), c.caption);
    EXPECT_EQ(Stack(), stack);
    p_.completeFlashes();
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Statistics, CtrlKeyTest, ::testing::ValuesIn(kCtrlKeyCases),
                         [](const auto& info) { return std::string(1, info.param.letter); });

class TabTest : public CalcWindowTest, public ::testing::WithParamInterface<TabCase> {};

// Tab and Shift+Tab move the focus in screen order; on a focused button Space presses it and
// every key of the table keeps its meaning.
TEST_P(TabTest, MovesTheFocusInScreenOrder) {
    const TabCase& c = GetParam();
    Input(c.script);
    EXPECT_EQ(win().focus(), std::optional<platform::ControlId>(c.focus));
    EXPECT_EQ(Entry(), c.entry);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
    EXPECT_TRUE(p_.helpCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Ring, TabTest, ::testing::ValuesIn(kTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One round of Tab reaches every button, every mode and both displays once, and nothing else.
TEST_F(CalcWindowTest, TabRingHoldsEveryControlThatWorksOnce) {
    std::multiset<int> expected;
    for (const auto& c : zorbel::res::kCalcControls) {
        if (platform::isButtonKind(c.kind) || c.id == kLilStat || c.id == kBigStat)
            expected.insert(c.id);
    }
    std::multiset<int> reached;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(win().focus().has_value());
        reached.insert(*win().focus());
        Input("Tab");
    }
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(win().focus(), std::optional<platform::ControlId>(kLilStat)) << "round to the start";
}

// A mode key checks its radio button as a click does, and undo puts the check back.
TEST_F(CalcWindowTest, ModeKeysCheckTheirButton) {
    Input("2 5 5 Enter");
    struct Step {
        const char* keys;
        int checked;
        const char* stack;
    } kSteps[] = {
        {"#",  kHex, "ff\n"            },
        {"i",  kSci, "2.55000000e+02\n"},
        {"D",  kDec, "255.\n"          },
        {"^Z", kSci, "2.55000000e+02\n"},
        {"^Z", kHex, "ff\n"            },
    };
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.keys);
        Input(s.keys);
        EXPECT_EQ(win().checkedIds(), std::vector<int>{s.checked});
        EXPECT_EQ(Stack(), s.stack);
    }
}

class ClickTest : public CalcWindowTest, public ::testing::WithParamInterface<ClickCase> {};

// A click calls the calculator with the button's identifier and never flashes: the button's
// own pressed look is the feedback.
TEST_P(ClickTest, WorksWithoutFlash) {
    const ClickCase& c = GetParam();
    Input(c.setup);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
    const std::size_t flashes = p_.flashes().size();
    p_.setFlashDeferred(true);
    ASSERT_TRUE(p_.click(win(), c.control));
    EXPECT_FALSE(p_.flashPending());
    EXPECT_EQ(p_.flashes().size(), flashes);
    EXPECT_EQ(Entry(), c.entry);
    EXPECT_EQ(Stack(), c.stack);
    std::vector<std::string> boxes;
    if (*c.box != '\0')
        boxes.push_back(c.box);
    EXPECT_EQ(TakeBoxes(), boxes);
    for (const auto& b : p_.boxes())
        EXPECT_EQ(b.owner, "") << "message boxes are modal to the task, with no owner";
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter belongs to the accelerator table: with the focus on a button it still pushes the entry
// and never presses the focused button (Swap here would refuse with a box).
TEST_F(CalcWindowTest, EnterPushesEvenWithAFocusedButton) {
    win().focusControl(9);
    Input("7 Enter");
    EXPECT_EQ(Stack(), "7.\n");
    EXPECT_EQ(Entry(), "");
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
}

// The arrows move the stack view, and the focus stays where it was.
TEST_F(CalcWindowTest, ArrowsMoveTheViewNotTheFocus) {
    Input("1 Enter 2 Enter 3 Enter");
    win().focusControl(43);
    Input("Down Down");
    EXPECT_EQ(win().focus(), std::optional<int>(43));
    EXPECT_EQ(Stack(), "1.\n");
    EXPECT_EQ(win().scrollPos(kScroll), 2);
    Input("Up");
    EXPECT_EQ(win().focus(), std::optional<int>(43));
    EXPECT_EQ(Stack(), "2.\n1.\n");
    EXPECT_EQ(win().scrollPos(kScroll), 1);
}

// Keys outside the table get the dialog's own handling: Space clicks the focused button (a
// click, so no flash); Esc arrives as a command without a button and only refreshes.
TEST_F(CalcWindowTest, DialogKeysOutsideTheTable) {
    win().focusControl(57);
    const std::size_t flashes = p_.flashes().size();
    Input("Space Space");
    EXPECT_EQ(Entry(), "99");
    EXPECT_EQ(p_.flashes().size(), flashes);

    Input("Enter");
    ASSERT_TRUE(p_.scroll(win(), kScroll, ScrollAction::ThumbTrack, 30));
    Input("Esc");
    EXPECT_EQ(Stack(), "99.\n");
    EXPECT_EQ(win().scrollPos(kScroll), 0) << "Esc is a key without a case: full refresh";
    EXPECT_TRUE(win().isVisible());
    EXPECT_FALSE(p_.quitCalled());
}

// Keys typed while a button flashes are handled after it, in their order.
TEST_F(CalcWindowTest, KeysDuringAFlashWaitTheirTurn) {
    p_.setFlashDeferred(true);
    Input("1 2 Enter 3");
    EXPECT_EQ(Entry(), "");
    while (p_.flashPending())
        p_.completeFlashes();
    EXPECT_EQ(Stack(), "12.\n");
    EXPECT_EQ(Entry(), "3");
}

struct ScrollCase {
    const char* name;
    const char* setup; // view keys before the action
    ScrollAction action;
    int thumb;
    int pos;
    const char* stack;
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

// Five values on the stack, 5. at the top of the view.
const ScrollCase kScrollCases[] = {
    {"lineDown",      "",          ScrollAction::LineDown,      0, 1,   "4.\n3.\n2.\n1.\n"    },
    {"lineUp",        "Down Down", ScrollAction::LineUp,        0, 1,   "4.\n3.\n2.\n1.\n"    },
    {"lineUpAtTop",   "",          ScrollAction::LineUp,        0, 0,   "5.\n4.\n3.\n2.\n1.\n"},
    {"pageDown",      "",          ScrollAction::PageDown,      0, 10,  ""                    },
    {"pageUpClamped", "Down Down", ScrollAction::PageUp,        0, 0,   "5.\n4.\n3.\n2.\n1.\n"},
    {"thumbReleased", "",          ScrollAction::ThumbPosition, 3, 3,   "2.\n1.\n"            },
    {"bottom",        "",          ScrollAction::Bottom,        0, 100, ""                    },
    {"top",           "Down",      ScrollAction::Top,           0, 0,   "5.\n4.\n3.\n2.\n1.\n"},
};

class ScrollTest : public CalcWindowTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTest, EndOfActionMovesTheView) {
    const ScrollCase& c = GetParam();
    Input("1 Enter 2 Enter 3 Enter 4 Enter 5 Enter 6");
    Input(c.setup);
    ASSERT_TRUE(p_.scroll(win(), kScroll, c.action, c.thumb));
    EXPECT_EQ(win().scrollPos(kScroll), c.pos);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(calc().sp, c.pos);
    EXPECT_EQ(Entry(), "6") << "the scroll bar leaves the entry alone";
}

INSTANTIATE_TEST_SUITE_P(Actions, ScrollTest, ::testing::ValuesIn(kScrollCases),
                         [](const auto& info) { return std::string(info.param.name); });

// While the thumb is dragged only the bar moves; the view follows at the release.
TEST_F(CalcWindowTest, ThumbDragUpdatesTheStackOnRelease) {
    Input("1 Enter 2 Enter 3 Enter");
    const std::string before = Stack();
    for (int pos : {1, 2}) {
        ASSERT_TRUE(p_.scroll(win(), kScroll, ScrollAction::ThumbTrack, pos));
        EXPECT_EQ(win().scrollPos(kScroll), pos);
        EXPECT_EQ(Stack(), before);
        EXPECT_EQ(calc().sp, 0);
    }
    const int positions[] = {2, 100};
    ASSERT_TRUE(p_.dragThumb(win(), kScroll, positions));
    EXPECT_EQ(Stack(), "") << "a view below the stack shows nothing";
    EXPECT_EQ(calc().sp, 100);
}

// Nothing is checked until the first paint checks "DEC"; later paints leave the buttons alone.
TEST_F(CalcWindowTest, FirstPaintChecksDec) {
    EXPECT_EQ(beforePaintChecked_, std::vector<int>{});
    EXPECT_EQ(win().checkedIds(), std::vector<int>{kDec});
    EXPECT_EQ(Entry(), "");
    EXPECT_EQ(Stack(), "");
    ASSERT_TRUE(p_.click(win(), kSci));
    EXPECT_EQ(win().checkedIds(), std::vector<int>{kSci});
    ASSERT_TRUE(p_.paint(win()));
    EXPECT_EQ(win().checkedIds(), std::vector<int>{kSci});
}

class ModeTest : public CalcWindowTest, public ::testing::WithParamInterface<ModeCase> {};

// A click on a mode button checks only that button and redraws the stack in its mode.
TEST_P(ModeTest, RadioButtonSwitchesTheMode) {
    const ModeCase& c = GetParam();
    Input(". 5 n Enter 2 5 5 Enter");
    ASSERT_TRUE(p_.click(win(), c.button));
    EXPECT_EQ(win().checkedIds(), std::vector<int>{c.button});
    EXPECT_EQ(Stack(), c.stack);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A value too long for a decimal entry switches to SCI: the box first, then "SCI" checked and
// "DEC" unchecked.
TEST_F(CalcWindowTest, AutomaticSwitchToSci) {
    std::vector<int> checkedAtBox;
    p_.setBoxCallback([&](const platform::BoxRecord&) { checkedAtBox = win().checkedIds(); });
    Input("1 e 1 6");
    ASSERT_TRUE(p_.click(win(), kDec));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Quorvel Error|Going to SCI mode.\nToo many digits."});
    EXPECT_EQ(checkedAtBox, std::vector<int>{kDec});
    EXPECT_EQ(win().checkedIds(), std::vector<int>{kSci});
    EXPECT_EQ(Entry(), "1.00000000e+16");
}

// Help opens the index of the program's help file; closing the window ends the loop and lets
// go of the file, and the program's end lets go of it once more.
TEST_F(CalcWindowTest, HelpOpenAndClose) {
    Input("h");
    ASSERT_TRUE(p_.click(win(), K::KeyHelp));
    ASSERT_TRUE(p_.close(win()));
    EXPECT_TRUE(p_.quitCalled());
    EXPECT_EQ(app_->MainWindow()->Window(), nullptr);
    app_.reset();

    struct Call {
        HelpCommand command;
        unsigned long data;
        const char* owner;
    };
    const Call expected[] = {
        {HelpCommand::Index, 3, "Calc"},
        {HelpCommand::Index, 3, "Calc"},
        {HelpCommand::Quit,  0, "Calc"},
        {HelpCommand::Quit,  0, ""    },
    };
    ASSERT_EQ(p_.helpCalls().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p_.helpCalls()[i].file, "zorbel.hlp");
        EXPECT_EQ(p_.helpCalls()[i].command, expected[i].command);
        EXPECT_EQ(p_.helpCalls()[i].data, expected[i].data);
        EXPECT_EQ(p_.helpCalls()[i].owner, expected[i].owner);
    }
}

// Without its accelerator table the program still works by mouse; keys only get the dialog's
// own handling (Enter arrives as kIdOk, which has no case).
TEST(CalcWindowWithoutAccelerators, MouseStillWorks) {
    class NoTableApp : public TCalcApp {
      public:
        using TCalcApp::TCalcApp;
        void ProcessAppMsg() override {
            hAccTable = {};
            TCalcApp::ProcessAppMsg();
        }
    };
    HeadlessPlatform p;
    NoTableApp app("Calc", p);
    app.InitInstance();
    p.pump();
    HeadlessWindow& w = HeadlessPlatform::of(*app.MainWindow()->Window());
    EXPECT_TRUE(w.accelerators().empty());
    EXPECT_EQ(w.toolTip('7'), "") << "no key works the button, so its tooltip names none";
    p.typeText(w, "7+"); // nothing takes these keys
    p.key(w, platform::kVkReturn, 13);
    EXPECT_EQ(w.text(kLilStat), "");
    EXPECT_EQ(w.text(kBigStat), "");
    ASSERT_TRUE(p.click(w, '7'));
    ASSERT_TRUE(p.click(w, K::KeyPush));
    EXPECT_EQ(w.text(kBigStat), "7.\n");
    EXPECT_TRUE(p.flashes().empty());
    EXPECT_TRUE(p.boxes().empty());
}

} // namespace
