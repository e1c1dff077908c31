// What assistive technology is given: the names and tips of the controls, and what is said
// when the display changes or a box comes.
#include "zuk/tests/qt_fixture.h"

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
#include "platform/qt/testing/accessibility_recorder.h"
#endif

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace dist = zuk::res::distance;
namespace pt = zuk::res::pacetime;
namespace pu = zuk::res::pulse;
namespace wt = zuk::res::weight;
namespace zn = zuk::res::zones;

using zuk::testing::accessibleName;
using zuk::testing::ZukPaceTime;
using zuk::testing::ZukWindow;

struct AccessCase {
    int id;
    const char* name;
    const char* tip;
};

const AccessCase kMainAccess[] = {
    {'7',             "7",         "Key: 7"        },
    {'=',             "Equals",    "Keys: =, Enter"},
    {zuk::kBackspace, "Backspace", "Key: Backspace"},
    {'^',             "Power",     "Key: ^"        },
    {zuk::kDisplay,   "Display",   "Key: Esc"      },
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
    EXPECT_EQ(accessibleName(platform_->control(pulse, pu::kAge)), QStringLiteral("Age"));
    EXPECT_EQ(accessibleName(platform_->control(pulse, pu::kRest)), QStringLiteral("Resting Heart Rate"));
    click(pulse, pu::kCancel);
    platform::Window& distance = openDialog(QStringLiteral("&Distance"));
    EXPECT_EQ(accessibleName(platform_->control(distance, dist::kFromFeet)), QStringLiteral("Feet"));
    click(distance, dist::kCancel);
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
    ASSERT_EQ(menu->childCount(), 4) << "the blank item is not offered";
    EXPECT_EQ(menu->child(0)->text(QAccessible::Name).toStdString(), "Conversions");
    EXPECT_EQ(menu->child(3)->text(QAccessible::Name).toStdString(), "Help");
    EXPECT_EQ(menu->child(3)->parent(), menu);
    EXPECT_EQ(menu->indexOfChild(menu->child(1)), 1);

    QAccessibleInterface* keypad =
        QAccessible::queryAccessibleInterface(platform_->control(*main_, zuk::kKeypadFrame));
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
    QAccessibleInterface* miles =
        QAccessible::queryAccessibleInterface(platform_->control(distance, dist::kToMiles));
    EXPECT_EQ(miles->parent()->text(QAccessible::Name).toStdString(), "To");
    click(distance, dist::kCancel);
}

TEST_F(ZukPaceTime, FieldsAreNamedAndTipped) {
    platform::Window& dlg = openDialog(QStringLiteral("Pace and &time"));
    const struct {
        int id;
        const char* name;
        const char* tip;
    } cases[] = {
        {pt::kDistance,    "Distance",         "Distance in the unit checked beside it"     },
        {pt::kTime,        "Time",             "h:mm:ss, m:ss or a number of minutes"       },
        {pt::kPace,        "Pace",             "m:ss or a number of minutes, per km or mile"},
        {pt::kSpeed,       "Speed",            "km or miles per hour"                       },
        {pt::kSolve,       "Solve",            "Fills in what is missing. Key: Enter"       },
        {pt::kPredictions, "Race predictions", ""                                           },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = platform_->control(dlg, c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(accessibleName(w).toStdString(), c.name);
        EXPECT_EQ(w->toolTip().toStdString(), c.tip);
    }
    click(dlg, pt::kClose);
}

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER

using Strings = std::vector<std::string>;

// The recorder listens from before the window is made, as a screen reader would.
class ZukAnnounce : public ZukWindow {
  protected:
    platform::testing::AccessibilityRecorder heard_;
};

// A change of the display is said on the display (the button named "Display") with its new
// number, which is also read out as its value, and a typed digit as inserted into it; a power
// error's box raises an alert with its caption and text.
TEST_F(ZukAnnounce, DisplayChangesAndBoxesAreHeard) {
    ASSERT_TRUE(heard_.active());
    struct Case {
        const char* name;
        const char* keys;
        const char* display;
        const char* box; // "caption|text" of the alert, or ""
        QAccessible::Event told = QAccessible::TextUpdated;
        const char* inserted = nullptr; // the text told as inserted (by default, the display)
    };
    const Case kCases[] = {
        {"digit",  "4",                  "4", "",                               QAccessible::TextInserted, "4"},
        {"digits",     "56",                         "456",                     "",                                             QAccessible::TextInserted, "6"},
        {"clear",      "\x1b", "0",""},
        {"result","2+3\r",              "5.000000",                                   ""                                                                                                  },
        {"power error",
         "\x1b"
         "0^0\r",  "0.000000","zuk|pow: DOMAIN error"},
    };
    QWidget* shown = platform_->control(*main_, zuk::kDisplay);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        heard_.clear();
        press(c.keys);
        takeBoxes();
        ASSERT_EQ(display(), c.display);
        const auto update = heard_.last(c.told, shown);
        ASSERT_TRUE(update.has_value());
        EXPECT_EQ(update->text.toStdString(), c.inserted ? c.inserted : c.display)
            << "the new number is said";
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
// only joined it or began it (the key echo says that), once per paste, and, once a dialog has
// closed, the display with the focus it takes back.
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
    click(distance, dist::kFromKilometers);
    heard_.clear();
    click(distance, dist::kToMiles);
    ASSERT_EQ(dialogWidget(), nullptr);
    EXPECT_TRUE(heard_.spoken().empty()) << "not before the main window is back";
    QTest::qWait(600);
    EXPECT_EQ(display(), "76.428658");
    // Back from a dialog the focused display is read out with the focus (its text and all), so
    // it is not said once more, changed or not.
    QWidget* shown = platform_->control(*main_, zuk::kDisplay);
    const auto expectReadWithTheFocus = [&] {
        EXPECT_TRUE(heard_.spoken().empty());
        EXPECT_EQ(mainWidget()->focusWidget(), shown);
        EXPECT_TRUE(heard_.last(QAccessible::Focus, shown).has_value());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(shown)->role(), QAccessible::EditableText);
    };
    expectReadWithTheFocus();

    platform::Window& weight = openDialog(QStringLiteral("&Weight"));
    heard_.clear();
    click(weight, wt::kCancel);
    QTest::qWait(600);
    expectReadWithTheFocus();
}

// A refused division and a replaced operator are said; the display keeps what it showed, and the
// refusal beeps.
TEST_F(ZukAnnounce, RefusedDivisionAndReplacedOperatorAreSaid) {
    ASSERT_TRUE(heard_.active());
    struct Case {
        const char* name;
        const char* keys;
        const char* display;
        Strings said;
        int beeps;
    };
    const Case kCases[] = {
        {"division by zero",      "8/0\r", "0",        {"Can't divide by 0"},   1},
        {"a chain into it",       "*",     "0",        {"Can't divide by 0"},   1},
        {"another divisor",       "2\r",   "4.000000", {"4.000000"},            0},
        {"an operator corrected", "-+",    "4.000000", {"Plus replaces minus"}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const int beeps = platform_->beeps();
        heard_.clear();
        press(c.keys);
        EXPECT_EQ(display(), c.display);
        EXPECT_EQ(heard_.spoken(), c.said);
        EXPECT_EQ(platform_->beeps() - beeps, c.beeps);
    }
}

// A refused paste beeps and says why, the display as it was.
TEST_F(ZukAnnounce, ARefusedPasteIsSaid) {
    ASSERT_TRUE(heard_.active());
    press("12");
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    const int beeps = platform_->beeps();
    heard_.clear();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : mainWidget(), Qt::Key_V,
                    Qt::ControlModifier);
    settle();
    EXPECT_EQ(heard_.spoken(), Strings{"Not a number: abc"});
    EXPECT_EQ(platform_->beeps() - beeps, 1);
    EXPECT_EQ(display(), "12");
}

// A typed key the display does not take (an operator, a second point, a 0 on "0") is told as
// typed at its end and taken back, so that a character echo says it as it says a digit; a key
// the display takes is told as inserted only, and a click as neither.
TEST_F(ZukAnnounce, AKeyTheDisplayDoesNotTakeIsEchoedAsTypedIntoIt) {
    ASSERT_TRUE(heard_.active());
    struct Case {
        const char* name;
        const char* before;
        const char* key; // typed, or clicked when `click`
        bool click;
        const char* display;
        Strings inserted;
        std::size_t removed;
    };
    const Case kCases[] = {
        {"an operator",          "6",    "*", false, "6",   {"*"}, 1},
        {"a replacing operator", "6*",   "-", false, "6",   {"-"}, 1},
        {"a second point",       "1.5",  ".", false, "1.5", {"."}, 1},
        {"a 0 on 0",             "\x1b", "0", false, "0",   {"0"}, 1},
        {"a digit taken",        "7",    "8", false, "78",  {"8"}, 0},
        {"a clicked operator",   "6",    "*", true,  "6",   {},    0},
    };
    QWidget* shown = platform_->control(*main_, zuk::kDisplay);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        press("+0\r\x1b"); // no operator pending, the display 0
        press(c.before);
        heard_.clear();
        if (c.click) {
            click(c.key[0]);
        } else {
            press(c.key);
        }
        EXPECT_EQ(display(), c.display);
        Strings inserted;
        for (const auto& e : heard_.events(QAccessible::TextInserted, shown)) {
            inserted.push_back(e.text.toStdString());
        }
        EXPECT_EQ(inserted, c.inserted);
        EXPECT_EQ(heard_.events(QAccessible::TextRemoved, shown).size(), c.removed);
    }
}

// A click is no typed key: what it adds to the display is said, also right after a typed digit
// that the key echo said.
TEST_F(ZukAnnounce, AClickAfterATypedDigitIsSaid) {
    ASSERT_TRUE(heard_.active());
    enum class Click : std::uint8_t { AfterTheFlash, DuringTheFlash, ByAssistiveTechnology };
    struct Case {
        const char* name;
        Click click;
    };
    const Case kCases[] = {
        {"after the typed key's flash",    Click::AfterTheFlash        },
        {"while its button still flashes", Click::DuringTheFlash       },
        {"the button's press action",      Click::ByAssistiveTechnology},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        press("\x1b");
        heard_.clear();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : mainWidget(), Qt::Key_5);
        if (c.click != Click::DuringTheFlash) {
            settle();
        }
        if (c.click == Click::ByAssistiveTechnology) {
            QAccessibleInterface* five =
                QAccessible::queryAccessibleInterface(platform_->control(*main_, '5'));
            ASSERT_NE(five, nullptr);
            five->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            settle();
        } else {
            click('5');
        }
        EXPECT_EQ(display(), "55");
        EXPECT_EQ(heard_.spoken(), Strings{"55"});
    }
}

// A field tabbed into, empty or not, reports its focus before anything else of it (a screen
// reader takes a caret reported first for a known field and leaves out its name), with its
// label tied to it and its hint as its description; nothing else is said, so it is said once.
TEST_F(ZukAnnounce, AFieldTabbedIntoReportsItsFocusFirst) {
    struct Case {
        const char* menu;
        int from;
        const char* typed;
        int field;
        const char* name;
        const char* description;
        int close;
    };
    const Case kCases[] = {
        {"&Pulse",         pu::kAge,  "30", pu::kRest, "Resting Heart Rate", "",                         pu::kCancel},
        {"&Pulse",         pu::kAge,  "",   pu::kRest, "Resting Heart Rate", "",                         pu::kCancel},
        {"&Zones",         zn::kAge,  "",   zn::kRest, "Resting heart rate", "Beats per minute at rest", zn::kClose },
        {"Pace and &time", pt::kTime, "",   pt::kPace, "Pace",               "m:ss per km",              pt::kClose },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.menu) + " " + c.typed);
        platform::Window& dlg = openDialog(QString::fromLatin1(c.menu));
        platform_->control(dlg, c.from)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), platform_->control(dlg, c.from));
        press(c.typed);
        heard_.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        QWidget* field = platform_->control(dlg, c.field);
        ASSERT_EQ(QApplication::focusWidget(), field);
        std::vector<QAccessible::Event> first;
        for (const auto& e : heard_.events())
            if (e.object == field)
                first.push_back(e.type);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first.front(), QAccessible::Focus) << "the focus before the caret";
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), c.name);
        if (*c.description != '\0') {
            EXPECT_EQ(a->text(QAccessible::Description).toStdString(), c.description);
        }
        ASSERT_FALSE(a->relations(QAccessible::Label).isEmpty()) << "its label is tied to it";
        EXPECT_EQ(a->relations(QAccessible::Label).front().first->text(QAccessible::Name).toStdString(),
                  c.name);
        EXPECT_TRUE(heard_.spoken().empty()) << "no announcement besides";
        // The texts around it are read with it, not on their own when the dialog opens.
        for (const auto& [label, relation] : a->relations(QAccessible::Label)) {
            bool labels = false;
            for (const auto& [back, r] : label->relations(QAccessible::Labelled))
                labels = labels || back->object() == field;
            EXPECT_TRUE(labels) << "its label names it back";
        }
        if (*c.description != '\0' && std::string(c.menu).starts_with("Pace")) {
            QWidget* hint = platform_->control(dlg, pt::kPaceUnit); // the pace's unit
            ASSERT_NE(hint, nullptr);
            QAccessibleInterface* h = QAccessible::queryAccessibleInterface(hint);
            ASSERT_FALSE(h->relations(QAccessible::Labelled).isEmpty());
            EXPECT_EQ(h->relations(QAccessible::Labelled).front().first->object(), field);
        }
        click(dlg, c.close);
    }
}

#else

TEST(ZukAnnounce, NeedsQtsPlatformHeaders) {
    GTEST_SKIP() << "built without Qt's platform headers (qt6-base-private-dev): no event hook";
}

#endif

// The display has the focus at start and again after every dialog, so that a screen reader
// that reviews what has the focus reads the display.
TEST_F(ZukWindow, TheDisplayHasTheFocusAtStartAndAfterEachDialog) {
    QWidget* display = platform_->control(*main_, zuk::kDisplay);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), display) << "at start";
    press("5");
    EXPECT_EQ(QApplication::focusWidget(), display) << "after a key";
    click('7');
    EXPECT_EQ(QApplication::focusWidget(), display) << "after a click";
    struct Dialog {
        const char* item;
        int close;
    };
    const Dialog kDialogs[] = {
        {"&Distance", dist::kCancel},
        {"&Pulse",    pu::kCancel  },
        {"&Zones",    zn::kClose   },
    };
    for (const Dialog& d : kDialogs) {
        SCOPED_TRACE(d.item);
        platform::Window& dlg = openDialog(QString::fromLatin1(d.item));
        ASSERT_NE(&dlg, main_);
        click(dlg, d.close);
        ASSERT_TRUE(platform::testing::waitFor([&] { return QApplication::focusWidget() == display; }));
    }
}

} // namespace
