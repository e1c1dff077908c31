// What the headless backend records of the program's requests (message boxes, beeps, help
// calls, flashes, announcements), in order, for a test or a key-script runner to read.
#include "platform/headless/headless_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::headless_tests {
namespace {

TEST_F(Headless, MessageBoxesAreRecordedWithTheirOwner) {
    HeadlessWindow& w = open();
    platform.messageBox(&w, "Line one\nLine two", "Oops");
    platform.messageBox(nullptr, "Alone", "Note");
    ASSERT_EQ(platform.boxes().size(), 2u);
    EXPECT_EQ(platform.boxes()[0].caption, "Oops");
    EXPECT_EQ(platform.boxes()[0].text, "Line one\nLine two");
    EXPECT_EQ(platform.boxes()[0].owner, "MAIN");
    EXPECT_EQ(platform.boxes()[1].owner, "");
    EXPECT_LT(platform.boxes()[0].seq, platform.boxes()[1].seq);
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

TEST_F(Headless, DeferredFlashIsRecordedWithItsTimes) {
    HeadlessWindow& w = open();
    platform.setFlashDeferred(true);
    w.flash(41, 3, [] {});
    EXPECT_TRUE(platform.flashPending());
    ASSERT_EQ(platform.flashes().size(), 1u);
    EXPECT_EQ(platform.flashes()[0].times, 3);
    EXPECT_EQ(platform.flashes()[0].id, 41);
    w.destroy();
    EXPECT_FALSE(platform.flashPending()) << "a flash of a destroyed window is dropped";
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

TEST_F(Headless, ClearingRecordsKeepsTheClipboard) {
    platform.setClipboardText("3,5");
    platform.beep();
    platform.clearRecords();
    EXPECT_EQ(platform.beeps(), 0);
    EXPECT_EQ(platform.clipboardText(), "3,5") << "records are cleared, the clipboard is not";
}

TEST_F(Headless, AnnouncementsCarryTheirWindowAndOrderAmongRecords) {
    using Kind = AnnouncementRecord::Kind;
    HeadlessWindow& w = open();
    w.setText(60, "5.");
    platform.messageBox(&w, "Stack full", "Error");
    platform.beep();
    platform.messageBox(nullptr, "Alone", "Note");
    const auto& a = platform.announcements();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].window, "MAIN");
    EXPECT_EQ(a[1].kind, Kind::Alert);
    EXPECT_EQ(a[1].window, "MAIN") << "a box is said in its owner";
    EXPECT_EQ(a[2].window, "");
    EXPECT_LT(a[0].seq, a[1].seq);
    EXPECT_LT(a[1].seq, platform.beepRecords()[0].seq);
    EXPECT_LT(platform.beepRecords()[0].seq, a[2].seq);
    platform.clearRecords();
    EXPECT_TRUE(platform.announcements().empty());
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
} // namespace platform::headless_tests
