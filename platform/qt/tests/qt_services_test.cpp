// The desktop services of the Qt backend: beep, help viewer, clipboard.
#include "platform/qt/tests/qt_backend_fixture.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <string>
#include <vector>

namespace platform::qt_tests {
namespace {

TEST_F(QtBackend, BeepIsCounted) {
    int heard = 0;
    platform.setBeepObserver([&] { ++heard; });
    platform.beep();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(platform.beeps(), 1);
}

TEST_F(QtBackend, HelpOpensTheDocumentAtItsTopAndLetsGo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile page(dir.filePath("zorbel.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>Quorvel Help</title></head><body>");
    for (int i = 0; i < 200; ++i) {
        page.write("<p>line</p>");
    }
    page.write("</body></html>");
    page.close();
    platform.setHelpDirectory(dir.path());
    std::vector<HelpInfo> calls;
    platform.setHelpObserver([&](const HelpInfo& h) { calls.push_back(h); });

    Window& w = open();
    Window& other = platform.createWindow(kMain, dialog);
    platform.help(&w, "zorbel.hlp", HelpCommand::Index, 3);
    QTextBrowser* viewer = platform.helpViewer("zorbel.hlp");
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), "Quorvel Help");
    EXPECT_EQ(viewer->verticalScrollBar()->value(), 0);
    viewer->verticalScrollBar()->setValue(viewer->verticalScrollBar()->maximum());
    platform.help(&w, "zorbel.hlp", HelpCommand::Index, 3);
    EXPECT_EQ(viewer->verticalScrollBar()->value(), 0) << "the index again";

    platform.help(&other, "zorbel.hlp", HelpCommand::Quit, 0);
    EXPECT_NE(platform.helpViewer("zorbel.hlp"), nullptr) << "only the owner that opened it lets go";
    platform.help(&w, "zorbel.hlp", HelpCommand::Quit, 0);
    EXPECT_EQ(platform.helpViewer("zorbel.hlp"), nullptr);

    for (const char* bad : {"../zorbel.hlp", "help/zorbel.hlp", "c:\\zorbel.hlp", ".hlp", "zorbel.html"}) {
        SCOPED_TRACE(bad);
        platform.help(&w, bad, HelpCommand::Index, 3);
        EXPECT_EQ(platform.helpViewer(bad), nullptr);
    }
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0].file, "zorbel.hlp");
    EXPECT_EQ(calls[0].owner, "TEST");
    EXPECT_EQ(calls[0].data, 3u);
}

TEST_F(QtBackend, ClipboardIsTheDesktopsInUtf8) {
    platform.setClipboardText("3,5 \xc2\xb0"
                              "C");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("3,5 \xc2\xb0"
                                                                      "C"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\xe2\x88\x92"
                                                            "1.5e3"));
    EXPECT_EQ(platform.clipboardText(), "\xe2\x88\x92"
                                        "1.5e3");
}

// A box stands over the window it belongs to, wherever that window is on the screen: over its
// owner, and with no owner over the program's window the user works in.
TEST_F(QtBackend, AMessageBoxOpensOverTheWindowItBelongsTo) {
    platform.setMessageBoxPresenter({});
    Window& w = open();
    QWidget* top = platform.widget(w);
    const QRect screen = top->screen()->availableGeometry();
    struct Place {
        const char* name;
        QPoint at;
    };
    const Place places[] = {
        {"top left corner",                           screen.topLeft()},
        { "bottom right corner", screen.bottomRight() - QPoint(top->width(),   top->height())},
        { "top right corner",       QPoint(screen.right() - top->width(),    screen.top())},
    };
    for (const Place& place : places) {
        for (Window* owner : {&w, static_cast<Window*>(nullptr)}) {
            SCOPED_TRACE(std::string(place.name) + (owner ? ", owner" : ", no owner"));
            top->move(place.at);
            QCoreApplication::processEvents();
            QRect box;
            QTimer::singleShot(0, [&] {
                if (auto* up = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    EXPECT_TRUE(QTest::qWaitForWindowExposed(up));
                    box = up->frameGeometry();
                    up->accept();
                }
            });
            platform.messageBox(owner, "Stack full.\nLeaving as is.", "Quorvel Error");
            ASSERT_FALSE(box.isNull()) << "no box up";
            EXPECT_TRUE(top->frameGeometry().contains(box.center()))
                << "box at " << box.x() << ", " << box.y() << ", window at " << top->x() << ", " << top->y();
        }
    }
}

// The program names its help folder; the backend writes none of its own.
TEST_F(QtBackend, HelpFolderIsTheProgramsAndARelativeOneLiesBesideTheExecutable) {
    EXPECT_EQ(platform.helpDirectory(), QString()) << "none until the program names one";
    platform.setHelpDirectory(QStringLiteral("../share/zorbel/help"));
    EXPECT_EQ(platform.helpDirectory(), QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                        QStringLiteral("/../share/zorbel/help")));
    platform.setHelpDirectory(QStringLiteral("/opt/help"));
    EXPECT_EQ(platform.helpDirectory(), QStringLiteral("/opt/help"));
}

} // namespace
} // namespace platform::qt_tests
