// ZUK's real windows on Qt's offscreen platform: clicks, typed keys against the toolkit's own
// habits, the menu opening the dialogs, units, Cancel, the heart-rate box and help. Message
// boxes go to a presenter that records them; a box no test claimed fails the test. The run
// saves screenshots of the main window and of each dialog.
#include "zuk/zuk.h"

#include "platform/qt/qt_platform.h"

#ifdef ZUK_HAVE_ACCESSIBILITY_RECORDER
#include "platform/qt/testing/accessibility_recorder.h"
#endif

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::QtPlatform;

class ZukWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        platform_ = std::make_unique<QtPlatform>();
        platform_->setMessageBoxPresenter([this](const platform::BoxInfo& b) { boxes_.push_back(b); });
        platform_->setHelpObserver([this](const platform::HelpInfo& h) { help_.push_back(h); });
        platform_->setHelpDirectory(QStringLiteral(ZUK_HELP_DIR));
        main_ = &zuk::StartUp(*platform_);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWidget()));
    }

    void TearDown() override {
        for (std::size_t i = claimed_; i < boxes_.size(); ++i) {
            ADD_FAILURE() << "message box nobody expected: \"" << boxes_[i].caption
                          << "\": " << boxes_[i].text;
        }
        platform_.reset();
    }

    QWidget* mainWidget() const { return platform_->widget(*main_); }
    QWidget* dialogWidget() const {
        return zuk::State().hDlg ? platform_->widget(*zuk::State().hDlg) : nullptr;
    }

    // Waits until every flash is over and the events it held back are handled.
    void settle() {
        QDeadlineTimer guard(10000);
        while (platform_->flashPending() && !guard.hasExpired()) {
            QTest::qWait(5);
        }
        ASSERT_FALSE(platform_->flashPending()) << "a flash never ended";
        QCoreApplication::processEvents();
    }

    // Keys pressed on whatever has the keyboard in the active window.
    void press(std::string_view s) {
        for (char c : s) {
            QWidget* target = QApplication::focusWidget();
            if (target == nullptr) {
                target = dialogWidget() ? dialogWidget() : mainWidget();
            }
            switch (c) {
            case '\r':
                QTest::keyClick(target, Qt::Key_Return);
                break;
            case '\x1b':
                QTest::keyClick(target, Qt::Key_Escape);
                break;
            case '\b':
                QTest::keyClick(target, Qt::Key_Backspace);
                break;
            default:
                QTest::keyClick(target, c);
            }
        }
        settle();
    }

    void click(platform::Window& w, int id) {
        QWidget* c = platform_->control(w, id);
        ASSERT_NE(c, nullptr) << "no control " << id;
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
        settle();
    }
    void click(int id) { click(*main_, id); }

    std::string display() const { return main_->text(zuk::kDisplay); }
    std::string shownDisplay() const {
        auto* b = qobject_cast<QAbstractButton*>(platform_->control(*main_, zuk::kDisplay));
        return b ? b->text().toStdString() : "<no button>";
    }

    // A menu item of the main window, chosen as a user does.
    void chooseMenu(const QString& text) {
        auto* bar = mainWidget()->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        for (QAction* a : bar->findChildren<QAction*>()) {
            if (a->text() == text) {
                a->trigger();
                settle();
                return;
            }
        }
        FAIL() << "no menu item " << text.toStdString();
    }

    platform::Window& openDialog(const QString& item) {
        chooseMenu(item);
        platform::Window* d = zuk::State().hDlg;
        EXPECT_NE(d, nullptr) << item.toStdString() << " opened no dialog";
        if (d) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(platform_->widget(*d)));
        }
        return d ? *d : *main_;
    }

    std::vector<platform::BoxInfo> takeBoxes() {
        std::vector<platform::BoxInfo> out(boxes_.begin() + static_cast<std::ptrdiff_t>(claimed_),
                                           boxes_.end());
        claimed_ = boxes_.size();
        return out;
    }

    void screenshot(QWidget* w, const char* name) {
        ASSERT_NE(w, nullptr);
        QDir().mkpath(QStringLiteral(ZUK_SCREENSHOT_DIR));
        const QString path =
            QStringLiteral(ZUK_SCREENSHOT_DIR "/") + QLatin1String(name) + QStringLiteral(".png");
        EXPECT_TRUE(w->grab().save(path)) << path.toStdString();
    }

    std::unique_ptr<QtPlatform> platform_;
    platform::Window* main_ = nullptr;
    std::vector<platform::BoxInfo> boxes_;
    std::size_t claimed_ = 0;
    std::vector<platform::HelpInfo> help_;
};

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
    {"sum",                 {50, 43, 51, 61},     "5.000000"   },
    {"power",               {50, 94, 49, 48, 61}, "1024.000000"},
    {"point and backspace", {49, 46, 53, 8},      "1."         },
    {"Clr",                 {52, 50, 27},         "0"          },
    {"quotient by zero",    {56, 47, 48, 61},     "0.000000"   },
};

TEST_F(ZukWindow, ClicksAreCommands) {
    for (const ClickCase& c : kClickCases) {
        SCOPED_TRACE(c.name);
        click(zuk::kDisplay);
        click(27);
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
    click(52);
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
        click(55); // a button with the focus, as after any click
        press("\b");
        press(c.keys);
        EXPECT_EQ(display(), c.display);
        EXPECT_EQ(platform_->beeps() - beeps, c.beeps);
        EXPECT_TRUE(mainWidget()->isVisible()) << "no key closes the window";
    }
}

TEST_F(ZukWindow, TypedCharacterFlashesItsButtonFirst) {
    auto* five = qobject_cast<QAbstractButton*>(platform_->control(*main_, 53));
    ASSERT_NE(five, nullptr);
    QTest::keyClick(mainWidget(), Qt::Key_5);
    EXPECT_TRUE(platform_->flashPending());
    EXPECT_EQ(display(), "") << "the digit is handled after its flash";
    QTest::keyClick(mainWidget(), Qt::Key_Plus, Qt::NoModifier);
    settle();
    EXPECT_FALSE(five->isDown());
    EXPECT_EQ(display(), "5");
    EXPECT_EQ(zuk::State().At, zuk::NOP) << "the key typed during the flash came after it";
}

struct ConversionCase {
    const char* name;
    const char* keys;
    const char* menu;
    int first, second;
    const char* display;
    const char* screenshot; // taken after the first choice
};

const ConversionCase kConversionCases[] = {
    {"distance",             "5",   "&Distance", 101, 123, "3.106856", "zuk-distance"},
    {"weight, target first", "10",  "&Weight",   202, 228, "4.535924", "zuk-weight"  },
    {"speed",                "100", "&Speed",    330, 305, "1.666667", "zuk-speed"   },
};

TEST_F(ZukWindow, MenuOpensConversionsThatConvertOnTheSecondChoice) {
    for (const ConversionCase& c : kConversionCases) {
        SCOPED_TRACE(c.name);
        press("\x1b\b");
        press(c.keys);
        platform::Window& dlg = openDialog(QString::fromLatin1(c.menu));
        QWidget* w = platform_->widget(dlg);
        ASSERT_NE(w, nullptr);
        click(dlg, c.first);
        EXPECT_TRUE(dlg.isChecked(c.first));
        screenshot(w, c.screenshot);
        press("\x1b");
        press("\r");
        ASSERT_EQ(zuk::State().hDlg, &dlg) << "Esc and Enter close no conversion dialog";
        click(dlg, c.second);
        EXPECT_EQ(zuk::State().hDlg, nullptr);
        EXPECT_EQ(display(), c.display);
        EXPECT_EQ(shownDisplay(), c.display);
    }
}

TEST_F(ZukWindow, CancelKeepsTheValue) {
    press("5");
    platform::Window& dlg = openDialog(QStringLiteral("&Distance"));
    click(dlg, 102);
    click(dlg, 111);
    EXPECT_EQ(zuk::State().hDlg, nullptr);
    EXPECT_EQ(display(), "5.000000");
    EXPECT_EQ(zuk::State().distance.from, 0);
    press("1");
    EXPECT_EQ(display(), "5.0000001") << "the main window takes keys again";
}

struct PulseCase {
    const char* name;
    const char* age;
    const char* rest;
    const char* text; // nullptr: a beep and no box
};

const PulseCase kPulseCases[] = {
    {"30 and 60", "30", "60", "138 to 151 beats per minute (23 to 25 per 10 seconds)."},
    {"33 and 61", "33", "61", "136 to 149 beats per minute (22 to 24 per 10 seconds)."},
    {"empty age", "",   "60", nullptr                                                 },
};

TEST_F(ZukWindow, PulseShowsItsResultBox) {
    for (const PulseCase& c : kPulseCases) {
        SCOPED_TRACE(c.name);
        platform::Window& dlg = openDialog(QStringLiteral("&Pulse"));
        auto* age = qobject_cast<QLineEdit*>(platform_->control(dlg, 923));
        auto* rest = qobject_cast<QLineEdit*>(platform_->control(dlg, 924));
        ASSERT_NE(age, nullptr);
        ASSERT_NE(rest, nullptr);
        QTest::mouseClick(age, Qt::LeftButton);
        QTest::keyClicks(age, QString::fromLatin1(c.age));
        QTest::keyClick(age, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.rest));
        EXPECT_EQ(rest->text(), QString::fromLatin1(c.rest)) << "Tab moves to the resting rate";
        if (std::string(c.name) == "30 and 60") {
            screenshot(platform_->widget(dlg), "zuk-pulse");
        }
        press("\x1b\r");
        EXPECT_EQ(zuk::State().hDlg, &dlg) << "Esc and Enter neither compute nor close";
        EXPECT_TRUE(takeBoxes().empty());
        const int beeps = platform_->beeps();
        click(dlg, 914);
        const std::vector<platform::BoxInfo> boxes = takeBoxes();
        if (c.text) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, "Target Heart Rate:");
            EXPECT_EQ(boxes[0].text, c.text);
            EXPECT_EQ(boxes[0].owner, "PULSE");
            EXPECT_EQ(zuk::State().hDlg, nullptr);
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(platform_->beeps() - beeps, 1);
            ASSERT_EQ(zuk::State().hDlg, &dlg);
            click(dlg, 915);
            EXPECT_EQ(zuk::State().hDlg, nullptr);
        }
    }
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
    EXPECT_EQ(zuk::State().hwndMain, nullptr);
}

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
    {"copy a result",            "2+3\r", "old",       Qt::Key_C, "5.000000", "5.000000",  0},
    {"copy the empty display",   "",      "old",       Qt::Key_C, "",         "old",       1},
    {"paste a grouped number",   "",      " 1'234,5 ", Qt::Key_V, "1234.5",   " 1'234,5 ", 0},
    {"paste the second operand", "7*",    "6",         Qt::Key_V, "6",        "6",         0},
    {"paste a negative number",  "7",     "-5",        Qt::Key_V, "7",        "-5",        1},
    {"paste text",               "7",     "seven",     Qt::Key_V, "7",        "seven",     1},
    {"undo beeps",               "7",     "",          Qt::Key_Z, "7",        "",          1},
    {"redo beeps",               "7",     "",          Qt::Key_Y, "7",        "",          1},
};

class ZukEditKeys : public ZukWindow, public ::testing::WithParamInterface<EditKeysCase> {};

TEST_P(ZukEditKeys, UseTheClipboard) {
    const EditKeysCase& c = GetParam();
    platform_->control(*main_, 55)->setFocus(); // a button has the focus, as after a click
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

// The display's edit menu: Copy and Paste, with their shortcuts, acting like the keys.
TEST_F(ZukWindow, DisplayHasTheEditMenu) {
    auto openMenu = [&]() -> QMenu* {
        QWidget* w = platform_->control(*main_, zuk::kDisplay);
        const QPoint at = w->rect().center();
        QContextMenuEvent ask(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &ask);
        QMenu* menu = platform_->openEditMenu(*main_);
        return menu && menu->isVisible() ? menu : nullptr;
    };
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

QString accessibleName(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

struct AccessCase {
    int id;
    const char* name;
    const char* tip;
};

const AccessCase kMainAccess[] = {
    {'7',           "7",         "Key: 7"        },
    {'=',           "Equals",    "Keys: =, Enter"},
    {8,             "Backspace", "Key: Backspace"},
    {'^',           "Power",     "Key: ^"        },
    {zuk::kDisplay, "Display",   "Key: Esc"      },
};

TEST_F(ZukWindow, ControlsAreNamedAndTipsNameTheirKeys) {
    for (const AccessCase& c : kMainAccess) {
        SCOPED_TRACE(c.name);
        QWidget* w = platform_->control(*main_, c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(accessibleName(w).toStdString(), c.name);
        EXPECT_EQ(w->toolTip().toStdString(), c.tip);
    }
    for (QPushButton* b : mainWidget()->findChildren<QPushButton*>()) {
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_FALSE(accessibleName(b).isEmpty()) << "a button without a name";
        if (b->text() == QLatin1String("Clr")) {
            EXPECT_EQ(accessibleName(b), QStringLiteral("Clear")) << "named by its place in the template";
        }
    }
    platform::Window& pulse = openDialog(QStringLiteral("&Pulse"));
    EXPECT_EQ(accessibleName(platform_->control(pulse, 923)), QStringLiteral("Age"));
    EXPECT_EQ(accessibleName(platform_->control(pulse, 924)), QStringLiteral("Resting Heart Rate"));
    click(pulse, 915);
    platform::Window& distance = openDialog(QStringLiteral("&Distance"));
    EXPECT_EQ(accessibleName(platform_->control(distance, 104)), QStringLiteral("Feet"));
    click(distance, 111);
}

// While the menu bar or one of its menus is active, Esc, Enter and the arrows work the menu;
// the keypad gets keys only when no menu is open.
TEST_F(ZukWindow, AnActiveMenuKeepsItsKeys) {
    press("7");
    auto* bar = mainWidget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> items = bar->actions();
    ASSERT_GE(items.size(), 3);
    bar->setActiveAction(items[1]); // "Pulse", highlighted as after Alt and an arrow
    QTest::keyClick(bar, Qt::Key_Right);
    settle();
    EXPECT_EQ(bar->activeAction(), items[2]) << "Right moves to the next item";
    QTest::keyClick(bar, Qt::Key_Return);
    settle();
    EXPECT_EQ(display(), "7") << "Enter is the menu's, not \"=\"";
    ASSERT_EQ(help_.size(), 1u) << "Enter chose Help";
    help_.clear();
    bar->setActiveAction(items[1]);
    QTest::keyClick(bar, Qt::Key_Escape);
    settle();
    EXPECT_EQ(display(), "7") << "Esc leaves the menu and clears nothing";
    press("\x1b");
    EXPECT_EQ(display(), "0") << "with no menu open Esc clears";
}

// The accessible tree: a frame holding the menu bar (without its blank item) and a client named
// like the window, whose keys and display form the "Keypad" group in screen order; a
// conversion dialog is a dialog with a "From" and a "To" column.
TEST_F(ZukWindow, TreeFollowsTheScreen) {
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(mainWidget());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->role(), QAccessible::Window);
    auto* bar = mainWidget()->findChild<QMenuBar*>();
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->childCount(), 3) << "the blank item is not offered";
    EXPECT_EQ(menu->child(0)->text(QAccessible::Name).toStdString(), "Conversions");
    EXPECT_EQ(menu->child(2)->text(QAccessible::Name).toStdString(), "Help");
    EXPECT_EQ(menu->child(2)->parent(), menu);
    EXPECT_EQ(menu->indexOfChild(menu->child(1)), 1);

    QAccessibleInterface* keypad = QAccessible::queryAccessibleInterface(platform_->control(*main_, 1017));
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->role(), QAccessible::Grouping);
    EXPECT_EQ(keypad->text(QAccessible::Name).toStdString(), "Keypad");
    QAccessibleInterface* client = keypad->parent();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->text(QAccessible::Name).toStdString(), "Strideon");
    EXPECT_EQ(client->parent(), top);
    EXPECT_EQ(client->childCount(), 1) << "every key lies in the keypad";
    std::vector<std::string> names;
    for (int i = 0; i < keypad->childCount(); ++i) {
        EXPECT_EQ(keypad->child(i)->parent(), keypad);
        names.push_back(keypad->child(i)->text(QAccessible::Name).toStdString());
    }
    const std::vector<std::string> expected{"Display", "Backspace", "7", "8", "9",     "-",     "+",
                                            "4",       "5",         "6", "*", "Power", "1",     "2",
                                            "3",       "/",         "0", ".", "Clear", "Equals"};
    EXPECT_EQ(names, expected);
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(platform_->control(*main_, zuk::kDisplay))->textInterface();
    ASSERT_NE(text, nullptr) << "the display reads as text from the start";
    press("42");
    EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), "42");
    EXPECT_GT(text->characterRect(1).left(), text->characterRect(0).left());

    platform::Window& distance = openDialog(QStringLiteral("&Distance"));
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(platform_->widget(distance));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    std::vector<std::string> parts;
    for (int i = 0; i < dialog->childCount(); ++i) {
        QAccessibleInterface* c = dialog->child(i);
        parts.push_back(c->text(QAccessible::Name).toStdString() + ":" + std::to_string(c->childCount()));
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"From:6", "TO>>:0", "To:6", "CANCEL:0"}));
    QAccessibleInterface* miles = QAccessible::queryAccessibleInterface(platform_->control(distance, 123));
    EXPECT_EQ(miles->parent()->text(QAccessible::Name).toStdString(), "To");
    click(distance, 111);
}

#ifdef ZUK_HAVE_ACCESSIBILITY_RECORDER

using Strings = std::vector<std::string>;

// The recorder listens from before the window is made, as a screen reader would.
class ZukAnnounce : public ZukWindow {
  protected:
    platform::testing::AccessibilityRecorder heard_;
};

// A change of the display is said on the display (the button named "Display") with its new
// number, which is also read out as its value; a power error's box raises an alert with its
// caption and text.
TEST_F(ZukAnnounce, DisplayChangesAndBoxesAreHeard) {
    ASSERT_TRUE(heard_.active());
    struct Case {
        const char* name;
        const char* keys;
        const char* display;
        const char* box; // "caption|text" of the alert, or ""
    };
    const Case kCases[] = {
        {"digit",       "4",     "4",        ""                     },
        {"clear",       "\x1b",  "0",        ""                     },
        {"result",      "2+3\r", "5.000000", ""                     },
        {"power error",
         "\x1b"
         "0^0\r",                "0.000000", "zuk|pow: DOMAIN error"},
    };
    QWidget* shown = platform_->control(*main_, zuk::kDisplay);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        heard_.clear();
        press(c.keys);
        takeBoxes();
        ASSERT_EQ(display(), c.display);
        const auto update = heard_.last(QAccessible::TextUpdated, shown);
        ASSERT_TRUE(update.has_value());
        EXPECT_EQ(update->text.toStdString(), c.display) << "the new number is said";
        EXPECT_EQ(update->name.toStdString(), "Display");
        const auto value = heard_.last(QAccessible::ValueChanged, shown);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->value.toStdString(), c.display);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(shown);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), "Display");
        EXPECT_EQ(a->text(QAccessible::Value).toStdString(), c.display) << "the number is read out";
        EXPECT_EQ(heard_.alerts(), *c.box != '\0' ? Strings{c.box} : Strings{});
    }
}

// A screen reader speaks the display's final text after each key, except a typed digit that
// only joined it or began it (the key echo says that), once per paste, and the display once a
// dialog has closed and the main window is back, changed or not.
TEST_F(ZukAnnounce, DisplayResultsAreSpoken) {
    ASSERT_TRUE(heard_.active());
    struct Case {
        const char* name;
        const char* keys;
        Strings said;
    };
    const Case kCases[] = {
        {"typed digits echo",     "12",   {}           },
        {"backspace",             "\b",   {"1"}        },
        {"a result",              "+3\r", {"4.000000"} },
        {"a digit joins it",      "5",    {}           },
        {"clear",                 "\x1b", {"0"}        },
        {"a second operand",      "7+8",  {}           },
        {"equals without a pair", "=",    {"15.000000"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        heard_.clear();
        press(c.keys);
        EXPECT_EQ(heard_.spoken(), c.said);
    }
    press("\x1b");
    QGuiApplication::clipboard()->setText(QStringLiteral("123"));
    heard_.clear();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : mainWidget(), Qt::Key_V,
                    Qt::ControlModifier);
    settle();
    EXPECT_EQ(heard_.spoken(), Strings{"123"}) << "a paste says where it ends";

    platform::Window& distance = openDialog(QStringLiteral("&Distance"));
    click(distance, 101);
    heard_.clear();
    click(distance, 123);
    ASSERT_EQ(dialogWidget(), nullptr);
    EXPECT_TRUE(heard_.spoken().empty()) << "not before the main window is back";
    QTest::qWait(600);
    EXPECT_EQ(heard_.spoken(), Strings{display()});
    EXPECT_EQ(display(), "76.428658");

    platform::Window& weight = openDialog(QStringLiteral("&Weight"));
    heard_.clear();
    click(weight, 233);
    QTest::qWait(600);
    EXPECT_EQ(heard_.spoken(), Strings{"76.428658"}) << "back from a dialog the display is said again";
}

// Tabbing into an empty field says its name, which a screen reader would otherwise leave out;
// a field that holds text is read by the screen reader itself.
TEST_F(ZukAnnounce, AnEmptyFieldSaysItsNameWhenTabbedInto) {
    platform::Window& pulse = openDialog(QStringLiteral("&Pulse"));
    press("30");
    heard_.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), platform_->control(pulse, 924));
    EXPECT_EQ(heard_.spoken(), Strings{"Resting Heart Rate"});
    heard_.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), platform_->control(pulse, 923));
    EXPECT_TRUE(heard_.spoken().empty());
    click(pulse, 915);
}

#else

TEST(ZukAnnounce, NeedsQtsPlatformHeaders) {
    GTEST_SKIP() << "built without Qt's platform headers (qt6-base-private-dev): no event hook";
}

#endif

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QtPlatform::prepareProcess();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
