// The desktop's clipboard: Ctrl+C, Ctrl+V, Ctrl+Z and Ctrl+Y, and the display's edit menu.
#include "zuk/tests/qt_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

namespace {

using zuk::testing::ZukWindow;

// Ctrl+C, Ctrl+V, Ctrl+Z and Ctrl+Y on the desktop's clipboard, whatever has the focus.
struct EditKeysCase {
    const char* name;
    const char* keys;      // typed first
    const char* clipboard; // put on the clipboard first
    Qt::Key key;           // pressed with Ctrl
    const char* display;
    const char* after; // the clipboard afterwards
    int beeps;
};

const EditKeysCase kEditKeysCases[] = {
    {"copy a result",                "2+3\r", "old",                            Qt::Key_C, "5.000000", "5.000000",  0},
    {"copy the empty display",       "",      "old",                            Qt::Key_C, "",         "old",       1},
    {"paste a grouped number",       "",      " 1'234,5 ",                      Qt::Key_V, "1234.5",   " 1'234,5 ", 0},
    {"paste the second operand",     "7*",    "6",                              Qt::Key_V, "6",        "6",         0},
    {"paste a negative number",      "7",     "-5",                             Qt::Key_V, "7",        "-5",        1},
    {"paste text",                   "7",     "seven",                          Qt::Key_V, "7",        "seven",     1},
    {"paste replaces a result",      "2+3\r", "42",                             Qt::Key_V, "42",       "42",        0},
    {"paste too long refused whole", "7",     "123456789012345678901234567890", Qt::Key_V, "7",
     "123456789012345678901234567890",                                                                              1},
    {"undo beeps",                   "7",     "",                               Qt::Key_Z, "7",        "",          1},
    {"redo beeps",                   "7",     "",                               Qt::Key_Y, "7",        "",          1},
};

class ZukEditKeys : public ZukWindow, public ::testing::WithParamInterface<EditKeysCase> {};

TEST_P(ZukEditKeys, UseTheClipboard) {
    const EditKeysCase& c = GetParam();
    platform_->control(*main_, '7')->setFocus(); // a button has the focus, as after a click
    press(c.keys);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    const int beeps = platform_->beeps();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : mainWidget();
    QTest::keyClick(target, c.key, Qt::ControlModifier);
    settle();
    EXPECT_EQ(display(), c.display);
    EXPECT_EQ(shownDisplay(), c.display);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.after);
    EXPECT_EQ(platform_->beeps() - beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZukEditKeys, ::testing::ValuesIn(kEditKeysCases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// A pasted "1,500" or "1.500" is read by the user's LC_NUMERIC: a thousand and a half in an
// English locale, the other way round in a German one; "1,234.50" alike in both.
TEST_F(ZukWindow, PasteReadsOneSeparatorBeforeThreeDigitsByTheLocale) {
    struct Case {
        const char* locale;
        const char* clipboard;
        const char* display;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "1,500",    "1500"   },
        {"en_US.UTF-8", "1.500",    "1.500"  },
        {"en_US.UTF-8", "1,234.50", "1234.50"},
        {"de_DE.UTF-8", "1,500",    "1.500"  },
        {"de_DE.UTF-8", "1.500",    "1500"   },
        {"de_DE.UTF-8", "1,234.50", "1234.50"},
    };
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.clipboard);
        ASSERT_NE(std::setlocale(LC_NUMERIC, c.locale), nullptr) << "locale not installed";
        press("\x1b");
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : mainWidget(), Qt::Key_V,
                        Qt::ControlModifier);
        settle();
        EXPECT_EQ(display(), c.display);
    }
    std::setlocale(LC_NUMERIC, before.c_str());
}

// The display's edit menu: Copy and Paste, with their shortcuts, acting like the keys.
TEST_F(ZukWindow, DisplayHasTheEditMenu) {
    auto openMenu = [&] { return platform::testing::openEditMenu(*platform_, *main_, zuk::kDisplay); };
    auto choose = [&](const char* entry) {
        QMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) {
            if (a->text().remove(QLatin1Char('&')) == QLatin1String(entry)) {
                a->trigger();
                menu->close();
                settle();
                return;
            }
        }
        FAIL() << "no entry " << entry;
    };
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> entries;
    for (QAction* a : menu->actions()) {
        entries.push_back(a->text().remove(QLatin1Char('&')).toStdString() + " " +
                          a->shortcut().toString(QKeySequence::PortableText).toStdString());
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"Copy Ctrl+C", "Paste Ctrl+V"}));
    menu->close();
    settle();

    press("6*7\r");
    choose("Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "42.000000");
    QGuiApplication::clipboard()->setText(QStringLiteral("8"));
    press("+");
    choose("Paste");
    press("\r");
    EXPECT_EQ(display(), "50.000000");
}

} // namespace
