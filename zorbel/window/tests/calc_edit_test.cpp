// Copy, paste, undo and redo in the main dialog on the headless platform: the shortcuts and the
// displays' edit menu reach the engine's history, and what cannot be done beeps.
#include "zorbel/window/tests/headless_fixture.h"

#include <string>
#include <vector>

namespace {

using platform::ScrollAction;
using namespace zorbel::window::testing;

class EditTest : public CalcWindowTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditTest, ShortcutsAndMenuEntries) {
    const EditCase& c = GetParam();
    p_.setClipboardText(c.clipboard);
    const int beeps = p_.beeps();
    const std::size_t flashes = p_.flashes().size();
    Input(c.script);
    EXPECT_EQ(p_.clipboardText(), c.copied);
    EXPECT_EQ(Entry(), c.entry);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(win().checkedIds(), std::vector<int>{c.mode});
    EXPECT_EQ(p_.beeps() - beeps, c.beeps);
    std::vector<std::string> boxes;
    if (*c.box != '\0')
        boxes.push_back(c.box);
    EXPECT_EQ(TakeBoxes(), boxes);
    // No script types C: a flash of its button is Ctrl+C gone to the accelerator table.
    for (std::size_t i = flashes; i < p_.flashes().size(); ++i)
        EXPECT_NE(p_.flashes()[i].id, K::KeyClearEntry) << "Ctrl+C reached the C key";
}

INSTANTIATE_TEST_SUITE_P(Edits, EditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A clipboard text with a NUL byte inside is no number, whatever stands before the NUL.
TEST_F(CalcWindowTest, PasteOfTextWithNulBeeps) {
    Input("1");
    p_.setClipboardText(std::string("5\0"
                                    "9",
                                    3));
    const int beeps = p_.beeps();
    Input("^V");
    EXPECT_EQ(p_.beeps() - beeps, 1);
    EXPECT_EQ(Entry(), "1");
    Input("^Z");
    EXPECT_EQ(Entry(), "") << "the paste made no step";
}

// The end of a scroll action is a step of its own; the drag before it is not.
TEST_F(CalcWindowTest, ScrollEndIsUndone) {
    Input("1 Enter 2 Enter 3 Enter");
    const int positions[] = {1, 2};
    ASSERT_TRUE(p_.dragThumb(win(), kScroll, positions));
    ASSERT_EQ(Stack(), "1.\n");
    Input("^Z");
    EXPECT_EQ(Stack(), "3.\n2.\n1.\n");
    EXPECT_EQ(win().scrollPos(kScroll), 0);
    EXPECT_EQ(calc().sp, 0);
    Input("^Y");
    EXPECT_EQ(Stack(), "1.\n");
    EXPECT_EQ(win().scrollPos(kScroll), 2);
    // A scroll that ends where the view already was changes nothing and adds no step.
    ASSERT_TRUE(p_.scroll(win(), kScroll, ScrollAction::LineUp));
    ASSERT_TRUE(p_.scroll(win(), kScroll, ScrollAction::LineDown));
    Input("^Z");
    EXPECT_EQ(win().scrollPos(kScroll), 1) << "undoes the line down only";
    Input("^Z");
    EXPECT_EQ(win().scrollPos(kScroll), 2);
    Input("^Z");
    EXPECT_EQ(win().scrollPos(kScroll), 0);
    EXPECT_EQ(Stack(), "3.\n2.\n1.\n");
}

// An edit command typed while a key's button flashes waits for that key: Ctrl+Z right after
// a typed 7 takes the 7 back, it does not undo what came before.
TEST_F(CalcWindowTest, UndoDuringAFlashWaitsForTheKey) {
    Input("5 Enter");
    p_.setFlashDeferred(true);
    Input("7 ^Z");
    EXPECT_TRUE(p_.flashPending());
    EXPECT_EQ(Stack(), "5.\n");
    while (p_.flashPending())
        p_.completeFlashes();
    EXPECT_EQ(Entry(), "");
    EXPECT_EQ(Stack(), "5.\n");
    EXPECT_EQ(p_.beeps(), 0);
}

// Undo shows no box, and undoing a refused key's neighbour never brings its box back.
TEST_F(CalcWindowTest, UndoAndRedoShowNoBox) {
    Input("1 Enter 9");
    ASSERT_TRUE(p_.click(win(), K::KeySwap)); // Swap with one entry: refused
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Quorvel Error|Stack too short to swap"});
    Input("^Z ^Z ^Y ^Y");
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
    EXPECT_EQ(Entry(), "9");
    EXPECT_EQ(Stack(), "1.\n");
}

} // namespace
