// What a screen reader gets from the main dialog in real widgets: names, key tooltips, the
// stack display's lines as its text, and the events that make it speak.
#include "zorbel/window/calc_resources.h"
#include "zorbel/window/tests/qt_fixture.h"

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
#include "platform/qt/testing/accessibility_recorder.h"
#endif

#include <QAccessible>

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

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER

using Strings = std::vector<std::string>;

// The recorder listens from before the window is made, as a screen reader would.
class QtAnnounceTest : public QtCalcTest {
  protected:
    platform::testing::AccessibilityRecorder heard_;
};

// Each key's new display texts are said (the display named, its new text inserted), and a
// refusal raises an alert with the box's caption and text.
TEST_F(QtAnnounceTest, DisplayChangesAndRefusalsAreSpoken) {
    ASSERT_TRUE(heard_.active());
    struct Case {
        const char* name;
        const char* setup;
        const char* keys;
        int display;      // the display whose latest change is checked, 0 for none
        const char* said; // its text as inserted
        const char* box;  // "caption|text" of the alert, or ""
    };
    const Case kCases[] = {
        {"digit",   "",                "7",       kLilStat, "7",    ""                                     },
        {"push",    "",                "7 Enter", kBigStat, "7.\n", ""                                     },
        {"view",    "1 Enter 2 Enter", "Down",    kBigStat, "1.\n", ""                                     },
        {"refusal", "1 Enter",         "#9",      0,        "",     "Quorvel Error|Stack too short to swap"},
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
            const auto update = heard_.last(QAccessible::TextUpdated, control(c.display));
            ASSERT_TRUE(update.has_value());
            EXPECT_EQ(update->text.toStdString(), c.said);
            EXPECT_EQ(update->name.toStdString(), c.display == kBigStat ? "Stack" : "Entry");
        }
        EXPECT_EQ(heard_.alerts(), *c.box != '\0' ? Strings{c.box} : Strings{});
    }
}

#else

TEST(QtAnnounceTest, NeedsQtsPlatformHeaders) {
    GTEST_SKIP() << "built without Qt's platform headers (qt6-base-private-dev): no event hook";
}

#endif

} // namespace
