// The headless backend's own window API: what it refuses and says so, its reads of focus,
// lists and ranges, and its short stand-in for an edit field's editing. The rules both
// backends share are the contract suite's.
#include "platform/headless/headless_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::headless_tests {
namespace {

TEST_F(Headless, InputAControlDoesNotTakeIsRefused) {
    HeadlessWindow& w = open();
    EXPECT_FALSE(platform.click(w, 61)) << "a group box takes no click";
    EXPECT_FALSE(platform.scroll(w, 60, ScrollAction::LineDown)) << "a static text is no scroll bar";
    EXPECT_FALSE(platform.setEditText(w, 60, "x")) << "a static text is no edit field";
    EXPECT_EQ(w.text(60), "Text");
    EXPECT_TRUE(platform.setEditText(w, 40, "70"));
    EXPECT_EQ(w.text(40), "70");
    const int none[] = {0};
    EXPECT_FALSE(platform.dragThumb(w, 50, std::span<const int>(none, 0))) << "a drag needs a position";
    EXPECT_TRUE(log.empty());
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

TEST_F(Headless, ModalDialogIsTheActiveOneAndDisablesItsOwner) {
    HeadlessWindow& w = open();
    Window& dlg =
        platform.openModal(kDialog, w, dialog, [&](int r) { log.push_back("ended " + std::to_string(r)); });
    EXPECT_EQ(log, (Log{"dlg init"})) << "painted when the platform next pumps";
    EXPECT_EQ(platform.activeModal(), &dlg);
    EXPECT_FALSE(w.isEnabled());
    EXPECT_TRUE(HeadlessPlatform::of(dlg).isModal());
    EXPECT_EQ(HeadlessPlatform::of(dlg).owner(), &w);
    EXPECT_TRUE(platform.typeChar(dlg, 27));
    EXPECT_EQ(log, (Log{"dlg init", "dlg paint", "dlg cmd 2 dialogkey"}));
    EXPECT_FALSE(platform.close(dlg)) << "no system menu: nothing closes it";
    EXPECT_EQ(platform.activeModal(), &dlg);
    platform.endDialog(dlg, 7);
    EXPECT_EQ(platform.activeModal(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(log.back(), "ended 7");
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

TEST_F(Headless, ClosedWindowsLeaveTheList) {
    HeadlessWindow& w = open();
    platform.openModal(kDialog, w, dialog, [](int) {});
    EXPECT_EQ(platform.windows().size(), 2u);
    w.destroy();
    EXPECT_TRUE(platform.windows().empty());
    HeadlessWindow& bare = open(kBare);
    HeadlessWindow& closable = open(kMain);
    EXPECT_TRUE(platform.close(closable));
    EXPECT_EQ(platform.find("MAIN"), nullptr);
    EXPECT_EQ(platform.find("BARE"), &bare);
}

TEST_F(Headless, EditFieldsOwnEditingCopiesAllAndPastesAtTheEnd) {
    HeadlessWindow& w = open();
    platform.click(w, 40);
    platform.setClipboardText("12\t3");
    EXPECT_TRUE(platform.shortcut(w, 'v'));
    EXPECT_TRUE(platform.shortcut(w, 'v'));
    EXPECT_EQ(w.text(40), "123123") << "control characters are not typed";
    EXPECT_TRUE(platform.typeChar(w, '4'));
    EXPECT_TRUE(platform.shortcut(w, 'c'));
    EXPECT_EQ(platform.clipboardText(), "1231234") << "the whole text";
    EXPECT_TRUE(platform.shortcut(w, 'z'));
    EXPECT_EQ(w.text(40), "1231234") << "no undo history";
    EXPECT_EQ(log, Log{});
}

TEST_F(Headless, EditCommandsAsIfChosenAnywhereAreRefusedWhileBlocked) {
    HeadlessWindow& w = open();
    EXPECT_TRUE(platform.edit(w, EditCommand::Redo));
    EXPECT_EQ(log, (Log{"main edit redo"}));
    Window& dlg = platform.openModal(kDialog, w, dialog, [](int) {});
    platform.pump();
    log.clear();
    EXPECT_FALSE(platform.edit(w, EditCommand::Paste));
    EXPECT_TRUE(platform.edit(dlg, EditCommand::Paste));
    EXPECT_EQ(log, (Log{"dlg edit paste"}));
}

TEST_F(Headless, EditMenuEntriesAreReadBackPerControl) {
    constexpr static EditCommand kEntries[] = {EditCommand::Copy, EditCommand::Paste};
    HeadlessWindow& w = open();
    w.setEditMenu(60, kEntries);
    w.setEditMenu(99, kEntries);
    ASSERT_EQ(w.editMenu(60).size(), 2u);
    EXPECT_EQ(w.editMenu(60)[1], EditCommand::Paste);
    EXPECT_TRUE(w.editMenu(12).empty());
    EXPECT_TRUE(w.editMenu(99).empty());
}

} // namespace
} // namespace platform::headless_tests
