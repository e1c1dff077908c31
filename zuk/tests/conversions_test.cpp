#include "session.h"

#include "zuk/conversions.h"
#include "zuk/number_text.h"
#include "zuk/resources.h"

#include <vector>

namespace zuk::test {
namespace {

namespace dist = res::distance;
namespace spd = res::speed;
namespace wt = res::weight;

// Expected factors, written out again from the unit tables: U = the same unit, D = divide by 60.
constexpr double U = 0;
constexpr double D = -60;

// clang-format off
const std::vector<std::vector<double>> kDistanceExpected = {
    {U,         1000,      0.6213712, 3280.839895,  1093.6132983,   39370.0787402},
    {0.001,     U,         0.0006214, 3.2808399,    1.0936133,      39.3700787},
    {1.609344,  1609.344,  U,         5280,         1760,           63360},
    {0.0003048, 0.3048,    0.0001894, U,            0.333333333333, 12},
    {0.0009144, 0.9144,    0.0005682, 3,            U,              36},
    {0.0000254, 0.0254,    0.0000158, 0.0833333333, 0.0277778,      U},
};
const std::vector<std::vector<double>> kWeightExpected = {
    {U,          0.001,     0.035274,   0.0022046},
    {1000,       U,         35.2739619, 2.2046226},
    {28.3495231, 0.0283495, U,          0.0625},
    {453.59237,  0.4535924, 16,         U},
};
const std::vector<std::vector<double>> kSpeedExpected = {
    {U,                  60,        1.609344,        96.56064},
    {D,                  U,         1.609344 / 60,   1.609344},
    {0.6213712,          37.282272, U,               60},
    {0.6213712 / 60,     0.6213712, D,               U},
};
// clang-format on

struct DialogCase {
    const char* name;
    int command;
    const char* templateName;
    int firstSource;
    int firstTarget;
    int cancel;
    const std::vector<std::vector<double>>* expected;
};

const DialogCase kDialogs[] = {
    {"distance", kCmdDistance, "DISTANCE", dist::kFromKilometers, dist::kToKilometers, dist::kCancel,
     &kDistanceExpected                                                                                               },
    {"weight",   kCmdWeight,   "WEIGHT",   wt::kFromGram,         wt::kToGram,         wt::kCancel,   &kWeightExpected},
    {"speed",    kCmdSpeed,    "SPEED",    spd::kFromMinPerKm,    spd::kToMinPerKm,    spd::kCancel,  &kSpeedExpected },
};

double expectedValue(double factor, double g) {
    if (factor == U) {
        return g;
    }
    if (factor == D) {
        return g / 60;
    }
    return g * factor;
}

class Conversions : public Session {};

TEST_F(Conversions, EveryPairUsesItsOwnFactorInEitherOrder) {
    for (const DialogCase& d : kDialogs) {
        const auto& m = *d.expected;
        for (std::size_t i = 0; i < m.size(); ++i) {
            for (std::size_t j = 0; j < m.size(); ++j) {
                for (bool targetFirst : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << d.name << " " << i << " -> " << j
                                                      << (targetFirst ? " target first" : ""));
                    platform::HeadlessPlatform p;
                    MainWindow program(p);
                    platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
                    p.typeText(w, "7");
                    ASSERT_TRUE(p.menu(w, d.command));
                    platform::HeadlessWindow* dlg = p.activeModal();
                    ASSERT_NE(dlg, nullptr);
                    ASSERT_EQ(dlg->name(), d.templateName);
                    const int source = d.firstSource + static_cast<int>(i);
                    const int target = d.firstTarget + static_cast<int>(j);
                    EXPECT_TRUE(p.click(*dlg, targetFirst ? target : source));
                    EXPECT_EQ(p.activeModal(), dlg) << "one unit alone must not convert";
                    EXPECT_TRUE(p.click(*dlg, targetFirst ? source : target));
                    EXPECT_EQ(p.activeModal(), nullptr);
                    const double want = expectedValue(m[i][j], 7);
                    EXPECT_EQ(program.state().Gval, want);
                    EXPECT_EQ(w.text(kDisplay), FormatFixed(want));
                    EXPECT_EQ(ChoiceOf(program.state(), d.templateName)->from, 0);
                    EXPECT_EQ(ChoiceOf(program.state(), d.templateName)->to, 0);
                }
            }
        }
    }
}

struct ValueCase {
    const char* name;
    const char* keys;
    int command;
    int source;
    int target;
    const char* display;
};

const ValueCase kValueCases[] = {
    {"5 km to miles",         "5",     kCmdDistance, dist::kFromKilometers, dist::kToMiles,      "3.106856"},
    {"1 m to miles",          "1",     kCmdDistance, dist::kFromMeters,     dist::kToMiles,      "0.000621"},
    {"1 mile to km",          "1",     kCmdDistance, dist::kFromMiles,      dist::kToKilometers, "1.609344"},
    {"36 inches to yards",    "36",    kCmdDistance, dist::kFromInches,     dist::kToYards,      "1.000001"},
    {"3 feet to yards",       "3",     kCmdDistance, dist::kFromFeet,       dist::kToYards,      "1.000000"},
    {"100 s/km to min/km",    "100",   kCmdSpeed,    spd::kFromSecPerKm,    spd::kToMinPerKm,    "1.666667"},
    {"5 min/km to min/mile",  "5",     kCmdSpeed,    spd::kFromMinPerKm,    spd::kToMinPerMile,  "8.046720"},
    {"10 lb to kg",           "10",    kCmdWeight,   wt::kFromPound,        wt::kToKilogram,     "4.535924"},
    {"16 oz to lb",           "16",    kCmdWeight,   wt::kFromOunce,        wt::kToPound,        "1.000000"},
    {"same unit reformats",   "5",     kCmdWeight,   wt::kFromKilogram,     wt::kToKilogram,     "5.000000"},
    {"after Clr converts 0",  "5\x1b", kCmdDistance, dist::kFromKilometers, dist::kToMeters,     "0.000000"},
    {"a result is converted", "2+3=",  kCmdDistance, dist::kFromMiles,      dist::kToKilometers, "8.046720"},
};

TEST_F(Conversions, ConvertTheDisplayedValue) {
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessPlatform p;
        MainWindow program(p);
        platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
        p.typeText(w, c.keys);
        ASSERT_TRUE(p.menu(w, c.command));
        platform::HeadlessWindow* dlg = p.activeModal();
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(p.click(*dlg, c.source));
        EXPECT_TRUE(p.click(*dlg, c.target));
        EXPECT_EQ(p.activeModal(), nullptr);
        EXPECT_EQ(w.text(kDisplay), c.display);
    }
}

TEST_F(Conversions, TheStateMachineSurvivesADialog) {
    type("9-");
    platform::HeadlessWindow& dlg = open(kCmdDistance);
    platform.click(dlg, dist::kFromKilometers);
    platform.click(dlg, dist::kToKilometers);
    EXPECT_EQ(display(), "9.000000");
    EXPECT_EQ(State().At, NOP);
    type("4=");
    EXPECT_EQ(display(), "5.000000");
}

TEST_F(Conversions, ChoiceMovesTheCheckWithinItsColumn) {
    for (const DialogCase& d : kDialogs) {
        SCOPED_TRACE(d.name);
        platform::HeadlessWindow& dlg = open(d.command);
        EXPECT_TRUE(dlg.checkedIds().empty()) << "no check mark at opening";
        platform.click(dlg, d.firstSource);
        EXPECT_EQ(dlg.checkedIds(), std::vector<int>{d.firstSource});
        platform.click(dlg, d.firstSource + 1);
        EXPECT_EQ(dlg.checkedIds(), std::vector<int>{d.firstSource + 1});
        EXPECT_EQ(ChoiceOf(State(), d.templateName)->from, d.firstSource + 1);
        EXPECT_EQ(ChoiceOf(State(), d.templateName)->to, 0);
        EXPECT_TRUE(platform.click(dlg, d.cancel));
        EXPECT_EQ(dialog(), nullptr);
    }
}

TEST_F(Conversions, ChoosingAgainReplacesTheEarlierChoice) {
    type("1000");
    platform::HeadlessWindow& dlg = open(kCmdDistance);
    platform.click(dlg, dist::kFromKilometers); // Kilometers
    platform.click(dlg, dist::kFromMeters);     // Meters replaces it
    platform.click(dlg, dist::kToKilometers);   // to Kilometers
    EXPECT_EQ(display(), "1.000000");
}

TEST_F(Conversions, CancelLeavesTheValueAndForgetsTheChoice) {
    for (const DialogCase& d : kDialogs) {
        SCOPED_TRACE(d.name);
        type("\x1b"
             "5");
        platform::HeadlessWindow& first = open(d.command);
        platform.click(first, d.firstSource + 1);
        EXPECT_TRUE(platform.click(first, d.cancel));
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(gval(), 5);
        EXPECT_EQ(display(), "5.000000");
        EXPECT_EQ(ChoiceOf(State(), d.templateName)->from, 0);

        platform::HeadlessWindow& again = open(d.command);
        platform.click(again, d.firstTarget);
        EXPECT_EQ(dialog(), &again) << "the unit chosen before Cancel must not count";
        EXPECT_TRUE(platform.click(again, d.cancel));
        EXPECT_EQ(gval(), 5);
    }
    EXPECT_TRUE(platform.boxes().empty());
}

// Esc is the dialog's Cancel; Enter on a unit chooses nothing and closes nothing.
TEST_F(Conversions, EscIsCancelAndEnterOnAUnitConvertsNothing) {
    for (const DialogCase& d : kDialogs) {
        SCOPED_TRACE(d.name);
        type("\x1b"
             "5");
        platform::HeadlessWindow& dlg = open(d.command);
        ASSERT_TRUE(platform.click(dlg, d.firstSource));
        EXPECT_TRUE(platform.typeChar(dlg, '\r'));
        EXPECT_EQ(dialog(), &dlg);
        EXPECT_FALSE(dlg.isChecked(d.firstTarget));
        EXPECT_TRUE(platform.typeChar(dlg, '\x1b'));
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(display(), "5.000000");
        // As after Cancel the unit chosen before is gone: the other side alone converts nothing.
        platform::HeadlessWindow& again = open(d.command);
        ASSERT_TRUE(platform.click(again, d.firstTarget));
        EXPECT_EQ(dialog(), &again);
        EXPECT_TRUE(platform.click(again, d.cancel));
    }
}

TEST_F(Conversions, TheMainWindowWaitsWhileADialogRuns) {
    type("5");
    platform::HeadlessWindow& dlg = open(kCmdWeight);
    EXPECT_FALSE(platform.typeChar(main, '7'));
    EXPECT_FALSE(platform.click(main, '7'));
    EXPECT_EQ(display(), "5");
    EXPECT_NE(State().lpfnWeightProc, nullptr);
    EXPECT_EQ(State().hDlg, &dlg);
    platform.click(dlg, wt::kCancel);
    EXPECT_EQ(State().lpfnWeightProc, nullptr);
    EXPECT_EQ(State().hDlg, nullptr);
}

// The dialogs' columns and the factor tables must describe the same buttons.
TEST(ConversionDialogs, ColumnsMatchTheirTables) {
    struct Case {
        const char* name;
        const platform::DialogTemplate& tmpl;
        const Conversion& conv;
    } cases[] = {
        {"distance", res::kDistanceDialog, kDistance},
        {"weight",   res::kWeightDialog,   kWeight  },
        {"speed",    res::kSpeedDialog,    kSpeed   },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.conv.lastSource - c.conv.firstSource + 1, c.conv.units);
        EXPECT_EQ(c.conv.lastTarget - c.conv.firstTarget + 1, c.conv.units);
        EXPECT_EQ(c.conv.factors.size(), static_cast<std::size_t>(c.conv.units * c.conv.units));
        EXPECT_FALSE(c.tmpl.style & platform::kSysMenu);
        const auto& ctl = c.tmpl.controls;
        auto at = [&](int id) -> const platform::ControlTemplate* {
            for (const auto& t : ctl) {
                if (t.id == id) {
                    return &t;
                }
            }
            return nullptr;
        };
        for (int k = 0; k < c.conv.units; ++k) {
            const auto* s = at(c.conv.firstSource + k);
            const auto* t = at(c.conv.firstTarget + k);
            ASSERT_NE(s, nullptr);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(s->kind, platform::ControlKind::RadioButton);
            EXPECT_EQ(t->kind, platform::ControlKind::RadioButton);
            EXPECT_EQ(s->text, t->text) << "the k-th buttons carry the same unit";
            EXPECT_EQ((s->style & platform::kGroup) != 0, k == 0);
            EXPECT_EQ((t->style & platform::kGroup) != 0, k == 0);
            EXPECT_LT(s->x, t->x) << "sources on the left";
        }
        ASSERT_NE(at(c.conv.cancel), nullptr);
        EXPECT_EQ(at(c.conv.cancel)->kind, platform::ControlKind::PushButton);
    }
}

} // namespace
} // namespace zuk::test
