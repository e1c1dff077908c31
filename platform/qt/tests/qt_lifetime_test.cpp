// Windows and dialogs of the Qt backend are let go of, and nothing keeps their address.
#include "platform/qt/tests/qt_backend_fixture.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

namespace platform::qt_tests {
namespace {

using platform::testing::turnEventLoop;

// A modal dialog without a system menu has no close button; asked to close, it clicks its Cancel;
// ended, it is gone from the accessors. Its blocking is the contract suite's.
TEST_F(QtBackend, ModalDialogHasNoCloseButtonAndIsGoneWhenEnded) {
    Window& w = open();
    Window& dlg =
        platform.openModal(kDialog, w, dialog, [&](int r) { log.push_back("ended " + std::to_string(r)); });
    QWidget* box = platform.widget(dlg);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint) << "no system menu, no close button";
    box->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->isVisible());
    platform.endDialog(dlg, 7);
    // The close clicks the dialog's Cancel button, which this handler leaves open.
    EXPECT_EQ(log, (Log{"dlg cmd 2 control", "dlg destroy", "ended 7"}));
    EXPECT_EQ(platform.widget(dlg), nullptr);
}

TEST_F(QtBackend, EndedDialogsAreLetGoOf) {
    Window& w = open();
    const std::size_t start = platform.windowCount();
    dialog.onCommandHook = [&](Window& d, ControlId id) {
        if (id == 1) {
            platform.endDialog(d, 4);
        }
    };
    int ended = 0;
    std::size_t most = start;
    constexpr int kDialogs = 2000;
    for (int i = 0; i < kDialogs; ++i) {
        Window& dlg = platform.openModal(kDialog, w, dialog, [&](int r) { ended += r == 4; });
        click(dlg, 1); // ended from the dialog's own button, within its click
        most = std::max(most, platform.windowCount());
        turnEventLoop();
    }
    EXPECT_EQ(ended, kDialogs);
    EXPECT_EQ(platform.windowCount(), start);
    EXPECT_LE(most, start + 1) << "each dialog goes before the next one comes";
    click(w, 9);
    EXPECT_EQ(log.back(), "main cmd 9 control") << "the owner still works";
}

TEST_F(QtBackend, DestroyedOwnerIsLetGoOfWithItsDialog) {
    const std::size_t start = platform.windowCount();
    Window& w = platform.createWindow(kMain, main);
    Window& dlg = platform.openModal(kDialog, w, dialog, [&](int) { log.push_back("ended"); });
    ASSERT_EQ(platform.windowCount(), start + 2);
    w.destroy();
    EXPECT_EQ(log, (Log{"dlg destroy", "main destroy"})) << "the dialog first, and not ended";
    turnEventLoop();
    EXPECT_EQ(platform.windowCount(), start);
    EXPECT_EQ(platform.widget(dlg), nullptr);
}

TEST_F(QtBackend, WindowLetGoOfIsKnownToNoAccessor) {
    Window& w = open();
    const std::size_t start = platform.windowCount();
    Window* dlg = &platform.openModal(kDialog, w, dialog, [](int) {});
    static constexpr EditCommand kCopy[] = {EditCommand::Copy};
    dlg->setEditMenu(401, kCopy);
    platform.endDialog(*dlg, 0);
    turnEventLoop();
    ASSERT_EQ(platform.windowCount(), start) << "the dialog is gone";
    log.clear();
    // Only the address is used: a sanitizer build sees any read of the freed window.
    EXPECT_EQ(platform.widget(*dlg), nullptr);
    EXPECT_EQ(platform.control(*dlg, 1), nullptr);
    EXPECT_EQ(platform.openEditMenu(*dlg), nullptr);
    platform.endDialog(*dlg, 1);
    std::vector<BoxInfo> boxes;
    platform.setMessageBoxPresenter([&](const BoxInfo& b) { boxes.push_back(b); });
    platform.messageBox(dlg, "Stack empty.", "Quorvel Error");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, "") << "an owner that is gone counts as none";
    std::vector<HelpInfo> calls;
    platform.setHelpObserver([&](const HelpInfo& h) { calls.push_back(h); });
    platform.help(dlg, "zorbel.hlp", HelpCommand::Quit, 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, "");
    EXPECT_EQ(log, Log{});
}

TEST_F(QtBackend, HelpOwnerLetGoOfIsNotTakenForALaterWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform.setHelpDirectory(dir.path());
    Window& w = open();
    Window* first = &platform.createWindow(kMain, dialog);
    platform.help(first, "zorbel.hlp", HelpCommand::Index, 3);
    first->destroy();
    turnEventLoop();
    // The allocator likes to hand out the freed block again.
    Window& second = platform.createWindow(kMain, dialog);
    platform.help(&second, "zorbel.hlp", HelpCommand::Quit, 0);
    EXPECT_NE(platform.helpViewer("zorbel.hlp"), nullptr) << "only the window that opened it lets go";
    platform.help(&w, "zorbel.hlp", HelpCommand::Index, 3);
    platform.help(&w, "zorbel.hlp", HelpCommand::Quit, 0);
    EXPECT_NE(platform.helpViewer("zorbel.hlp"), nullptr) << "the first opener still holds it";
}

TEST_F(QtBackend, UserCloseDestroysTheWindow) {
    Window& w = open();
    QPointer<QWidget> top = platform.widget(w);
    top->close();
    EXPECT_EQ(log, (Log{"main destroy"}));
    EXPECT_EQ(platform.widget(w), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return top.isNull(); }, 5000));
}

TEST_F(QtBackend, FirstPaintIsReported) {
    Window& w = platform.createWindow(kMain, main);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(platform.widget(w)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.paints > 0; }, 5000));
}

} // namespace
} // namespace platform::qt_tests
