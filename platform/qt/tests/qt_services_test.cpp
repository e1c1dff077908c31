// The desktop services of the Qt backend: beep, help viewer, clipboard.
#include "platform/qt/tests/qt_backend_fixture.h"

#include "platform/qt/windows/qt_help.h"
#include "platform/translation.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <cstdlib>
#include <string>
#include <utility>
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

// The help page in the user's language where one is installed beside the English one
// (NAME.LANG.html), else the English page; in the C locale always the English one.
TEST_F(QtBackend, HelpShowsThePageInTheUserLanguage) {
    struct Case {
        const char* lang;
        const char* title;
    };
    const Case kCases[] = {
        {"de_DE.UTF-8", "Quorvel-Hilfe"},
        {"fr_FR.UTF-8", "Quorvel Help" }, // no French page
        {"C",           "Quorvel Help" },
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& [name, title] : {
             std::pair{"zorbel.html",    "Quorvel Help" },
             {"zorbel.de.html", "Quorvel-Hilfe"}
    }) {
        QFile page(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(QByteArray("<html><head><title>") + title + "</title></head><body><p>x</p></body></html>");
    }
    platform.setHelpDirectory(dir.path());
    Window& w = open();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.lang);
        setenv("LC_ALL", c.lang, 1);
        startTranslation("translation-test", TRANSLATION_TEST_CATALOGUES);
        platform.help(&w, "zorbel.hlp", HelpCommand::Index, 3);
        QTextBrowser* viewer = platform.helpViewer("zorbel.hlp");
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->windowTitle(), QString::fromUtf8(c.title));
        platform.help(&w, "zorbel.hlp", HelpCommand::Quit, 0);
    }
    setenv("LC_ALL", "C", 1);
    startTranslation("translation-test", TRANSLATION_TEST_CATALOGUES); // translating no more
}

// The help window opens at its usual size where the screen has room for it and its frame, and
// shrinks to the room where it has not (a 1024-pixel-high screen at scale 2 has 512).
TEST(HelpWindow, SizeFitsTheRoomOfItsScreen) {
    struct Case {
        QSize available;
        QSize size;
    };
    const Case kCases[] = {
        {{1920, 1080}, {560, 600}},
        {{576, 648},   {560, 600}},
        {{575, 647},   {559, 599}},
        {{1280, 512},  {560, 464}},
        {{800, 600},   {560, 552}},
        {{400, 300},   {384, 252}},
        {{100, 100},   {200, 150}}, // never smaller than a readable window
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.available.width() << "x" << c.available.height());
        EXPECT_EQ(helpWindowSize(c.available), c.size);
    }
}

TEST(HelpWindow, ContrastIsTheGuidelinesRatio) {
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80)), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0xF0, 0xF0, 0xF0), QColor(0xC0, 0xC0, 0xC0)), 1.6, 0.05)
        << "light text on the fixed grey the pages had";
}

// Table headers take text and background from the palette, readable under a light and a dark
// one and still a band of their own; a palette whose tint would read worse keeps its base.
TEST(HelpWindow, HeaderColoursComeFromThePalette) {
    QPalette grey;
    grey.setColor(QPalette::Text, QColor(0x70, 0x70, 0x70));
    grey.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    struct Case {
        const char* name;
        QPalette palette;
        bool tinted;
    };
    const Case kCases[] = {
        {"light", QApplication::palette(),          true },
        {"dark",  platform::testing::darkPalette(), true },
        {"grey",  grey,                             false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const HeaderColours colours = helpHeaderColours(c.palette);
        EXPECT_EQ(colours.text, c.palette.color(QPalette::Text));
        if (c.tinted) {
            EXPECT_GE(contrastRatio(colours.text, colours.background), 4.5);
            EXPECT_NE(colours.background, c.palette.color(QPalette::Base)) << "a band of its own";
        } else {
            EXPECT_EQ(colours.background, c.palette.color(QPalette::Base));
        }
        const QString sheet = helpStyleSheet(c.palette);
        const qsizetype at = sheet.indexOf(QStringLiteral("a { color: "));
        ASSERT_GE(at, 0) << sheet.toStdString();
        EXPECT_GE(contrastRatio(QColor(sheet.mid(at + 11, 7)), c.palette.color(QPalette::Base)), 4.5)
            << "links readable too: " << sheet.toStdString();
        EXPECT_TRUE(sheet.contains(colours.text.name()) && sheet.contains(colours.background.name()))
            << sheet.toStdString();
    }
}

// The help window is a document: its lines are read as the caret moves over them, and Esc
// closes it; opened again it starts at the top.
TEST_F(QtBackend, HelpWindowIsADocumentThatEscCloses) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile page(dir.filePath("zorbel.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>Quorvel Help</title></head><body><p>First line</p><p>Second line</p>"
               "<table><tr><th>Key</th><th>Button</th></tr><tr><td>7</td><td>seven</td></tr></table>"
               "</body></html>");
    page.close();
    platform.setHelpDirectory(dir.path());
    Window& w = open();
    platform.help(&w, "zorbel.hlp", HelpCommand::Index, 3);
    QTextBrowser* viewer = platform.helpViewer("zorbel.hlp");
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    const QRect room = viewer->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(viewer->frameGeometry())) << "the window lies on its screen";

    QAccessibleInterface* doc = QAccessible::queryAccessibleInterface(viewer);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->role(), QAccessible::Document);
    EXPECT_EQ(doc->text(QAccessible::Name), QStringLiteral("Quorvel Help"));
    EXPECT_TRUE(doc->state().readOnly);
    QAccessibleTextInterface* text = doc->textInterface();
    ASSERT_NE(text, nullptr);
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->cursorPosition(), 0);
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QStringLiteral("First line\n"));
    EXPECT_EQ(start, 0);
    QTest::keyClick(viewer, Qt::Key_Down);
    EXPECT_EQ(text->cursorPosition(), 11) << "the arrow keys move the caret";
    EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
              QStringLiteral("Second line\n"));
    EXPECT_EQ(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("Second line\n"));
    EXPECT_EQ(text->textBeforeOffset(11, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("First line\n"));
    EXPECT_EQ(text->textBeforeOffset(0, QAccessible::LineBoundary, &start, &end), QString());
    EXPECT_EQ(text->text(0, 5), QStringLiteral("First"));
    EXPECT_FALSE(text->characterRect(0).isEmpty());

    QTest::keyClick(viewer, Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible()) << "Esc closes the help window";
    platform.help(&w, "zorbel.hlp", HelpCommand::Index, 3);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(text->cursorPosition(), 0) << "opened again at the top";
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
