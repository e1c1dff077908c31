// ZUK's main window in real widgets: its title, clicks and typed keys against the toolkit's
// own habits, the flash before a typed key's command, the power error's box and help.
#include "zuk/tests/qt_fixture.h"

#include <QAbstractButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zuk::testing::ZukWindow;

TEST_F(ZukWindow, TitleAndDisplay) {
    EXPECT_EQ(mainWidget()->windowTitle(), QStringLiteral("Strideon"));
    EXPECT_EQ(shownDisplay(), "");
    screenshot(mainWidget(), "zuk-main-empty");
}

struct ClickCase {
    const char* name;
    std::vector<int> ids;
    const char* display;
};

const ClickCase kClickCases[] = {
    {"sum",                 {'2', '+', '3', '='},             "5.000000"   },
    {"power",               {'2', '^', '1', '0', '='},        "1024.000000"},
    {"point and backspace", {'1', '.', '5', zuk::kBackspace}, "1."         },
    {"Clr",                 {'4', '2', zuk::kDisplay},        "0"          },
    {"quotient",            {'8', '/', '5', '='},             "1.600000"   },
};

TEST_F(ZukWindow, ClicksAreCommands) {
    for (const ClickCase& c : kClickCases) {
        SCOPED_TRACE(c.name);
        click(zuk::kDisplay);
        click(zuk::kDisplay);
        for (int id : c.ids) {
            click(id);
        }
        EXPECT_EQ(display(), c.display);
        EXPECT_EQ(shownDisplay(), c.display);
        EXPECT_EQ(platform_->beeps(), 0);
        click(zuk::kDisplay);
    }
}

TEST_F(ZukWindow, ClickOnTheDisplayClearsIt) {
    click('4');
    click(zuk::kDisplay);
    EXPECT_EQ(display(), "0");
}

struct TypeCase {
    const char* name;
    const char* keys;
    const char* display;
    int beeps;
};

const TypeCase kTypeCases[] = {
    {"Enter is equals",                               "2+3\r",                "5.000000",            0},
    {"Esc clears",                                    "42\x1b",               "0",                   0},
    {"Esc in NOP starts the second operand",
     "9-\x1b"
     "4\r",                                                                   "5.000000",            0},
    {"Backspace removes",                             "123\b",                "12",                  0},
    {"a letter beeps",                                "2a",                   "2",                   1},
    {"space beeps, clicks nothing",                   "7 ",                   "7",                   1},
    {"Enter after a click presses no focused button", "7\r",                  "7",                   0},
    {"power key",                                     "2^10\r",               "1024.000000",         0},
    {"nineteen characters at most",                   "12345678901234567890", "1234567890123456789", 1},
};

TEST_F(ZukWindow, TypedCharactersActOnTheirButtons) {
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.name);
        press("\x1b");
        const int beeps = platform_->beeps();
        click('7'); // a button with the focus, as after any click
        press("\b");
        press(c.keys);
        EXPECT_EQ(display(), c.display);
        EXPECT_EQ(platform_->beeps() - beeps, c.beeps);
        EXPECT_TRUE(mainWidget()->isVisible()) << "no key closes the window";
    }
}

// The keypad's decimal key types the point in every layout: the German layout (and es, it, pt,
// pl, ru, ...) sends a comma with the keypad modifier. A comma from the main keyboard has no
// button and beeps, as before.
TEST_F(ZukWindow, TheDecimalKeysAndTheCommaAreThePointInEveryLayout) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
        const char* display;
        int beeps;
    } kCases[] = {
        {"German keypad",     Qt::Key_Comma,  Qt::KeypadModifier, ",", "1.5", 0},
        {"US keypad",         Qt::Key_Period, Qt::KeypadModifier, ".", "1.5", 0},
        {"German main comma", Qt::Key_Comma,  Qt::NoModifier,     ",", "1.5", 0},
        {"US main period",    Qt::Key_Period, Qt::NoModifier,     ".", "1.5", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        press("\x1b");
        const int beeps = platform_->beeps();
        platform::testing::typeKeypadNumber(mainWidget(), c.key, c.text, c.mods, [this] { settle(); });
        EXPECT_EQ(display(), c.display);
        EXPECT_EQ(platform_->beeps() - beeps, c.beeps);
    }
}

// Operators chain left to right, and a shown result is replaced by the next number, in a
// fresh window each.
struct ChainCase {
    const char* name;
    const char* keys;
    const char* display;
};

const ChainCase kChainCases[] = {
    {"sum_of_three",                 "2+3+4\r",       "9.000000" },
    {"sum_then_product",             "2+3*4\r",       "20.000000"},
    {"chained_operator_shows_5",     "2+3*",          "5.000000" },
    {"last_operator_typed_wins",     "2+*3\r",        "6.000000" },
    {"correction_of_the_operator",   "5-+3\r",        "8.000000" },
    {"chained_result_at_full_value", "1/7*7\r",       "1.000000" },
    {"shown_result_at_full_value",   "2/3\r*3\r",     "2.000000" },
    {"edited_result_read_as_shown",  "2/3\r\b*3\r",   "1.999980" },
    {"result_replaced_by_a_number",  "2+3\r12.5*4\r", "50.000000"},
    {"point_after_a_result",         "2+3\r.",        "."        },
    {"backspace_edits_a_result",     "2+3\r\b7",      "5.000007" },
};

class ZukChain : public ZukWindow, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ZukChain, KeysGiveTheDisplay) {
    press(GetParam().keys);
    EXPECT_EQ(display(), GetParam().display);
    EXPECT_EQ(shownDisplay(), GetParam().display);
    EXPECT_EQ(platform_->beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZukChain, ::testing::ValuesIn(kChainCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A dialog's closing shows Gval as a result: the next digit starts a new number.
TEST_F(ZukWindow, DigitAfterAConversionStartsANewNumber) {
    press("5");
    platform::Window& dlg = openDialog(QStringLiteral("&Distance"));
    click(dlg, zuk::res::distance::kFromKilometers);
    click(dlg, zuk::res::distance::kToMiles);
    ASSERT_EQ(state().hDlg, nullptr);
    ASSERT_EQ(shownDisplay(), "3.106856");
    press("7");
    EXPECT_EQ(shownDisplay(), "7");
    EXPECT_EQ(state().Gval, 7);
}

TEST_F(ZukWindow, TypedCharacterFlashesItsButtonFirst) {
    auto* five = qobject_cast<QAbstractButton*>(platform_->control(*main_, '5'));
    ASSERT_NE(five, nullptr);
    QTest::keyClick(mainWidget(), Qt::Key_5);
    EXPECT_TRUE(platform_->flashPending());
    EXPECT_EQ(display(), "") << "the digit is handled after its flash";
    QTest::keyClick(mainWidget(), Qt::Key_Plus, Qt::NoModifier);
    settle();
    EXPECT_FALSE(five->isDown());
    EXPECT_EQ(display(), "5");
    EXPECT_EQ(state().At, zuk::NOP) << "the key typed during the flash came after it";
}

TEST_F(ZukWindow, PowerErrorShowsItsBox) {
    press("0^0\r");
    const std::vector<platform::BoxInfo> boxes = takeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "zuk");
    EXPECT_EQ(boxes[0].text, "pow: DOMAIN error");
    EXPECT_EQ(display(), "0.000000");
    press("\x1b"
          "2+3\r");
    screenshot(mainWidget(), "zuk-main-result");
}

TEST_F(ZukWindow, HelpOpensThePageAndClosingLetsGo) {
    chooseMenu(QStringLiteral("&Help"));
    ASSERT_EQ(help_.size(), 1u);
    EXPECT_EQ(help_[0].file, "pulvo.hlp");
    EXPECT_EQ(help_[0].command, platform::HelpCommand::Index);
    EXPECT_EQ(help_[0].data, 3u);
    QTextBrowser* viewer = platform_->helpViewer("pulvo.hlp");
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->toPlainText().isEmpty());
    screenshot(viewer->window(), "zuk-help");

    mainWidget()->close();
    settle();
    ASSERT_EQ(help_.size(), 2u);
    EXPECT_EQ(help_[1].command, platform::HelpCommand::Quit);
    EXPECT_EQ(state().hwndMain, nullptr);
}

// While the menu bar or one of its menus is active, Esc, Enter and the arrows work the menu;
// the keypad gets keys only when no menu is open.
TEST_F(ZukWindow, AnActiveMenuKeepsItsKeys) {
    press("7");
    auto* bar = mainWidget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> items = bar->actions();
    ASSERT_GE(items.size(), 4);
    bar->setActiveAction(items[2]); // "Zones", highlighted as after Alt and an arrow
    QTest::keyClick(bar, Qt::Key_Right);
    settle();
    EXPECT_EQ(bar->activeAction(), items[3]) << "Right moves to the next item";
    QTest::keyClick(bar, Qt::Key_Return);
    settle();
    EXPECT_EQ(display(), "7") << "Enter is the menu's, not \"=\"";
    ASSERT_EQ(help_.size(), 1u) << "Enter chose Help";
    help_.clear();
    // The help window took the keyboard, as a new window does; back to the calculator.
    mainWidget()->activateWindow();
    platform_->control(*main_, zuk::kDisplay)->setFocus();
    bar->setActiveAction(items[1]);
    QTest::keyClick(bar, Qt::Key_Escape);
    settle();
    EXPECT_EQ(display(), "7") << "Esc leaves the menu and clears nothing";
    press("\x1b");
    EXPECT_EQ(display(), "0") << "with no menu open Esc clears";
}

} // namespace
