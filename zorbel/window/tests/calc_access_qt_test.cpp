// What a screen reader gets from the main dialog in real widgets: names, key tooltips, the
// stack display's lines as its text, and the events that make it speak.
#include "zorbel/window/calc_resources.h"
#include "zorbel/window/tests/qt_fixture.h"

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
#include "platform/qt/testing/accessibility_recorder.h"
#endif

#include <QAccessible>

#include <functional>

namespace {

using namespace zorbel::window::testing;

QString NameOf(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

using QtAccessTest = QtCalcTest;

TEST_F(QtAccessTest, EveryControlHasAName) {
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(NameOf(control(c.id)).toStdString(), c.name);
    }
    for (const auto& c : zorbel::res::kCalcControls) {
        if (c.kind == platform::ControlKind::BlackFrame)
            continue;
        SCOPED_TRACE(c.id);
        EXPECT_FALSE(NameOf(control(c.id)).isEmpty());
        if (!c.text.empty() && !NamedOtherwise(c.id)) {
            EXPECT_EQ(NameOf(control(c.id)).toStdString(), c.text);
        }
    }
}

TEST_F(QtAccessTest, TooltipsNameTheKeysOfTheTable) {
    for (const TipCase& c : kTipCases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(control(c.button)->toolTip().toStdString(), c.tip);
    }
}

// The display keeps its name and reads out the visible lines as its text.
TEST_F(QtAccessTest, StackDisplayReadsItsLines) {
    Input("1 Enter 2 Enter 3 Enter Down");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control(kBigStat));
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->textInterface(), nullptr);
    QAccessibleTextInterface* text = iface->textInterface();
    EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), "2.\n1.\n");
    EXPECT_EQ(iface->text(QAccessible::Value).toStdString(), "2.\n1.\n");
    EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), "Stack");
}

// The tree follows the screen: the window is a frame, DEC, SCI and HEX are the "Mode" group's
// children in that order, the black frame says nothing, and every parent knows its children.
TEST_F(QtAccessTest, TreeHoldsTheModeGroupInScreenOrder) {
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(platform_->widget(win()));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->role(), QAccessible::Window);
    EXPECT_EQ(top->text(QAccessible::Name).toStdString(), "The Quorvel  v.1.0");
    QAccessibleInterface* mode = QAccessible::queryAccessibleInterface(control(zorbel::res::kBaseGroup));
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->childCount(), 3);
    const int order[] = {kDec, kSci, kHex};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* radio = mode->child(i);
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->object(), control(order[i]));
        EXPECT_EQ(radio->parent(), mode);
        EXPECT_EQ(mode->indexOfChild(radio), i);
    }
    EXPECT_EQ(mode->parent(), top);
    int reached = 0;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* a) {
        for (int i = 0; i < a->childCount(); ++i) {
            QAccessibleInterface* c = a->child(i);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->parent(), a) << c->text(QAccessible::Name).toStdString();
            EXPECT_EQ(a->indexOfChild(c), i);
            EXPECT_NE(c->role(), QAccessible::Border) << "the black frame is not read out";
            ++reached;
            walk(c);
        }
    };
    walk(top);
    EXPECT_EQ(reached, 51) << "every control but the black frame";
}

// A display's text interface tells where each character is drawn, so a review reads it.
TEST_F(QtAccessTest, DisplaysKnowWhereTheirCharactersAre) {
    Input("1 2 Enter 3 4 Enter 5");
    for (int id : {kBigStat, kLilStat}) {
        SCOPED_TRACE(id);
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(control(id))->textInterface();
        ASSERT_NE(text, nullptr);
        const QRect first = text->characterRect(0);
        EXPECT_FALSE(first.isEmpty());
        EXPECT_TRUE(QRect(control(id)->mapToGlobal(QPoint(0, 0)), control(id)->size()).contains(first));
        EXPECT_EQ(text->offsetAtPoint(first.center()), 0);
        if (id == kBigStat) {
            EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), "34.\n12.\n");
            const QRect second = text->characterRect(1);
            EXPECT_GT(second.left(), first.left());
            EXPECT_EQ(second.top(), first.top());
            EXPECT_EQ(text->offsetAtPoint(second.center()), 1);
            const QRect nextLine = text->characterRect(4);
            EXPECT_GT(nextLine.top(), first.top());
            EXPECT_EQ(nextLine.left(), first.left());
        }
    }
}

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER

using Strings = std::vector<std::string>;

// The recorder listens from before the window is made, as a screen reader would.
class QtAnnounceTest : public QtCalcTest {
  protected:
    platform::testing::AccessibilityRecorder heard_;
};

// Each key's new display texts are said (the display named, its new text inserted; a typed
// digit as inserted where it joins the entry), and a refusal raises an alert with the box's
// caption and text.
TEST_F(QtAnnounceTest, DisplayChangesAndRefusalsAreSpoken) {
    ASSERT_TRUE(heard_.active());
    struct Case {
        const char* name;
        const char* setup;
        const char* keys;
        int display;      // the display whose latest change is checked, 0 for none
        const char* said; // its text as inserted
        const char* box;  // "caption|text" of the alert, or ""
        QAccessible::Event told = QAccessible::TextUpdated; // a typed digit: inserted
    };
    const Case kCases[] = {
        {"digit",                    "", "7",     kLilStat,                  "7",                 "",                                                                     QAccessible::TextInserted},
        {"digits",                          "",                     "7 5", kLilStat, "5",            "",                                                                               QAccessible::TextInserted},
        {"push", "",   "7 Enter",     kBigStat,                            "7.\n",                                    ""               },
        {"view",                        "1 Enter 2 Enter",                          "Down",                            kBigStat,             "1.\n",""},
        {"refusal",                        "1 Enter",                          "#9",                         0,                  "",                                           "Quorvel Error|Stack too short to swap"                                                                                                      },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Input("C #10");
        Input(c.setup);
        heard_.clear();
        if (*c.box != '\0')
            ExpectBox(c.box);
        Input(c.keys);
        if (c.display != 0) {
            const auto update = heard_.last(c.told, control(c.display));
            ASSERT_TRUE(update.has_value());
            EXPECT_EQ(update->text.toStdString(), c.said);
            EXPECT_EQ(update->name.toStdString(), c.display == kBigStat ? "Stack" : "Entry");
        }
        EXPECT_EQ(heard_.alerts(), *c.box != '\0' ? Strings{c.box} : Strings{});
    }
}

// The program's announcements reach a screen reader as a notification of a status bar, which
// it speaks as the text alone; a refusal says only its box.
TEST_F(QtAnnounceTest, EachKeySaysWhatItChanged) {
    ASSERT_TRUE(heard_.active());
    for (const SpokenCase& c : kSpokenCases) {
        SCOPED_TRACE(c.name);
        Input("C #10");
        Input(c.setup);
        heard_.clear();
        if (*c.box != '\0')
            ExpectBox(c.box);
        Input(c.keys);
        EXPECT_EQ(heard_.spoken(), *c.said != '\0' ? Strings{c.said} : Strings{});
    }
    Input("#75 7 Enter");
    const auto shown = heard_.last(QAccessible::ObjectShow);
    ASSERT_TRUE(shown.has_value());
    QAccessibleInterface* note = QAccessible::queryAccessibleInterface(shown->object);
    ASSERT_NE(note, nullptr);
    ASSERT_NE(note->parent(), nullptr);
    EXPECT_EQ(note->parent()->role(), QAccessible::StatusBar);
    EXPECT_FALSE(shown->object.isNull() || static_cast<QWidget*>(shown->object.data())->isVisible())
        << "nothing new on screen";
}

#else

TEST(QtAnnounceTest, NeedsQtsPlatformHeaders) {
    GTEST_SKIP() << "built without Qt's platform headers (qt6-base-private-dev): no event hook";
}

#endif

} // namespace
