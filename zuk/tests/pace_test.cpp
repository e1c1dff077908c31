#include "session.h"

#include "zuk/pace.h"

#include <optional>

namespace zuk::test {
namespace {

namespace pt = res::pacetime;
namespace zn = res::zones;

struct DurationCase {
    const char* text;
    std::optional<double> seconds;
};

const DurationCase kDurationCases[] = {
    {"50:00",      3000   },
    {"5:00",       300    },
    {"4:58.6",     298.6  },
    {"1:45:00",    6300   },
    {"3:30:58.5",  12658.5},
    {"75:30",      4530   },
    {"0:59",       59     },
    {" 8:00 ",     480    },
    {"5.5",        330    },
    {"50",         3000   },
    {".5",         30     },
    {"",           {}     },
    {"5:",         {}     },
    {":30",        {}     },
    {"5:3",        {}     },
    {"5:60",       {}     },
    {"1:60:00",    {}     },
    {"1:5:00",     {}     },
    {"1:00:00:00", {}     },
    {"5:00.",      300    },
    {"5:0a",       {}     },
    {"-5:00",      {}     },
    {"5,5",        {}     },
    {"1e3",        {}     },
    {"five",       {}     },
};

TEST(Pace, DurationsReadTheirThreeForms) {
    for (const DurationCase& c : kDurationCases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> got = ParseDuration(c.text);
        ASSERT_EQ(got.has_value(), c.seconds.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.seconds);
        }
    }
}

struct FormatCase {
    double value;
    const char* duration;
    const char* whole;
    const char* distance;
    const char* speed;
};

const FormatCase kFormatCases[] = {
    {300,        "5:00",      "5:00",     "300",      "300.00"  },
    {298.61349,  "4:58.6",    "4:59",     "298.6135", "298.61"  },
    {12658.5,    "3:30:58.5", "3:30:59",  "12658.5",  "12658.50"},
    {3599.96,    "1:00:00",   "1:00:00",  "3599.96",  "3599.96" },
    {3599.94,    "59:59.9",   "1:00:00",  "3599.94",  "3599.94" },
    {59.5,       "0:59.5",    "1:00",     "59.5",     "59.50"   },
    {21.0975,    "0:21.1",    "0:21",     "21.0975",  "21.10"   },
    {10,         "0:10",      "0:10",     "10",       "10.00"   },
    {3.10685596, "0:03.1",    "0:03",     "3.1069",   "3.11"    },
    {12.0557,    "0:12.1",    "0:12",     "12.0557",  "12.06"   },
    {36000,      "10:00:00",  "10:00:00", "36000",    "36000.00"},
};

TEST(Pace, FieldsShowTheirForms) {
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatDuration(c.value), c.duration);
        EXPECT_EQ(FormatWholeSeconds(c.value), c.whole);
        EXPECT_EQ(FormatDistance(c.value), c.distance);
        EXPECT_EQ(FormatSpeed(c.value), c.speed);
    }
}

struct SolveCase {
    const char* name;
    PaceInput in;
    // The fields afterwards, or the field refused.
    const char* distance;
    const char* time;
    const char* pace;
    const char* speed;
    std::optional<PaceField> refused;
};

const SolveCase kSolveCases[] = {
    {"10 km in 50:00",                {"10", "50:00", "", ""},        "10",      "50:00",     "5:00",   "12.00", {}                 },
    {"marathon at 5:00",              {"42.195", "", "5:00", ""},     "42.195",  "3:30:58.5", "5:00",   "12.00", {}                 },
    {"half in 1:45:00",               {"21.0975", "1:45:00", "", ""}, "21.0975", "1:45:00",   "4:58.6", "12.06", {}                 },
    {"5 mi at 8:00",                  {"5", "", "8:00", ""},          "5",       "40:00",     "8:00",   "7.50",  {}                 },
    {"40:00 at speed 12",             {"", "40:00", "", "12"},        "8",       "40:00",     "5:00",   "12.00", {}                 },
    {"distance and time win",         {"10", "50:00", "4:00", "20"},  "10",      "50:00",     "5:00",   "12.00", {}                 },
    {"pace wins over speed",          {"10", "", "6:00", "12"},       "10",      "1:00:00",   "6:00",   "10.00", {}                 },
    {"minutes as plain numbers",      {"", "45", "4.5", ""},          "10",      "45:00",     "4:30",   "13.33", {}                 },
    {"nothing given",                 {"", "", "", ""},               nullptr,   nullptr,     nullptr,  nullptr, PaceField::Distance},
    {"only a distance",               {"10", "", "", ""},             nullptr,   nullptr,     nullptr,  nullptr, PaceField::Time    },
    {"only a time",                   {"", "50:00", "", ""},          nullptr,   nullptr,     nullptr,  nullptr, PaceField::Distance},
    {"only a speed",                  {"", "", "", "12"},             nullptr,   nullptr,     nullptr,  nullptr, PaceField::Distance},
    {"distance no number",            {"ten", "50:00", "", ""},       nullptr,   nullptr,     nullptr,  nullptr, PaceField::Distance},
    {"time not m:ss",                 {"10", "50:0", "", ""},         nullptr,   nullptr,     nullptr,  nullptr, PaceField::Time    },
    {"zero pace",                     {"10", "", "0:00", ""},         nullptr,   nullptr,     nullptr,  nullptr, PaceField::Pace    },
    {"zero distance",                 {"0", "50:00", "", ""},         nullptr,   nullptr,     nullptr,  nullptr, PaceField::Distance},
    {"bad speed though a pace given",
     {"10", "", "5:00", "x"},
     nullptr,                                                                    nullptr,
     nullptr,                                                                                           nullptr,
     PaceField::Speed                                                                                                               },
    {"zero speed",                    {"10", "", "", "0"},            nullptr,   nullptr,     nullptr,  nullptr, PaceField::Speed   },
    {"first bad field counts",        {"10", "x", "y", ""},           nullptr,   nullptr,     nullptr,  nullptr, PaceField::Time    },
    {"result beyond the fields",
     {"999999999999", "", "99999:00", ""},
     nullptr,                                                                    nullptr,
     nullptr,                                                                                           nullptr,
     PaceField::Distance                                                                                                            },
};

TEST(Pace, SolveFillsInWhatIsMissing) {
    for (const SolveCase& c : kSolveCases) {
        SCOPED_TRACE(c.name);
        const std::variant<PaceSolution, PaceField> got = SolvePace(c.in);
        if (c.refused) {
            ASSERT_TRUE(std::holds_alternative<PaceField>(got));
            EXPECT_EQ(std::get<PaceField>(got), *c.refused);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<PaceSolution>(got));
        const PaceSolution& s = std::get<PaceSolution>(got);
        EXPECT_EQ(FormatDistance(s.distance), c.distance);
        EXPECT_EQ(FormatDuration(s.seconds), c.time);
        EXPECT_EQ(FormatDuration(s.paceSeconds), c.pace);
        EXPECT_EQ(FormatSpeed(s.speed), c.speed);
    }
}

TEST(Pace, RiegelPredictsTheFourRaces) {
    EXPECT_EQ(RacePredictions(10, 3000), "5K 23:59\n10K 50:00\nHalf marathon 1:50:19\nMarathon 3:50:01");
    EXPECT_EQ(RacePredictions(5 * kKmPerMile, 2400),
              "5K 24:09\n10K 50:22\nHalf marathon 1:51:07\nMarathon 3:51:41");
}

struct ZonesCase {
    const char* name;
    ZonesInput in;
    const char* zones;
    std::optional<ZonesField> refused;
};

const ZonesCase kZonesCases[] = {
    {"age 30, rest 60",
     {"30", "60", ""},
     "Zone 1 (50-60%): 125-138 bpm\nZone 2 (60-70%): 138-151 bpm\nZone 3 (70-80%): 151-164 bpm\n"
     "Zone 4 (80-90%): 164-177 bpm\nZone 5 (90-100%): 177-190 bpm",  {}              },
    {"given maximum",
     {"30", "50", "200"},
     "Zone 1 (50-60%): 125-140 bpm\nZone 2 (60-70%): 140-155 bpm\nZone 3 (70-80%): 155-170 bpm\n"
     "Zone 4 (80-90%): 170-185 bpm\nZone 5 (90-100%): 185-200 bpm",  {}              },
    {"bounds cut toward zero",
     {"33", "61", ""},
     "Zone 1 (50-60%): 124-136 bpm\nZone 2 (60-70%): 136-149 bpm\nZone 3 (70-80%): 149-161 bpm\n"
     "Zone 4 (80-90%): 161-174 bpm\nZone 5 (90-100%): 174-187 bpm",  {}              },
    {"empty age",               {"", "60", ""},             nullptr, ZonesField::Age },
    {"age no number",           {"x", "60", ""},            nullptr, ZonesField::Age },
    {"age zero",                {"0", "60", ""},            nullptr, ZonesField::Age },
    {"empty rest",              {"30", "", ""},             nullptr, ZonesField::Rest},
    {"rest with text after it", {"30", "60bpm", ""},        nullptr, ZonesField::Rest},
    {"bad maximum",             {"30", "60", "-1"},         nullptr, ZonesField::Max },
    {"rest not below maximum",  {"30", "190", ""},          nullptr, ZonesField::Rest},
    {"age past the maximum",    {"230", "60", ""},          nullptr, ZonesField::Rest},
    {"bounds beyond 32 bits",   {"30", "60", "9999999999"}, nullptr, ZonesField::Max },
};

TEST(Zones, FiveZonesOfTheReserve) {
    for (const ZonesCase& c : kZonesCases) {
        SCOPED_TRACE(c.name);
        const std::variant<std::string, ZonesField> got = HeartRateZones(c.in);
        if (c.refused) {
            ASSERT_TRUE(std::holds_alternative<ZonesField>(got));
            EXPECT_EQ(std::get<ZonesField>(got), *c.refused);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(got));
            EXPECT_EQ(std::get<std::string>(got), c.zones);
        }
    }
}

// The dialogs on the headless backend.
class PaceDialog : public Session {
  protected:
    platform::HeadlessWindow& dlg = open(kCmdPaceTime);

    void set(platform::ControlId id, std::string_view text) {
        ASSERT_TRUE(platform.setEditText(dlg, id, text));
    }
};

TEST_F(PaceDialog, OpensWithKmCheckedAndEmptyFields) {
    EXPECT_EQ(dlg.name(), "PACETIME");
    EXPECT_EQ(dlg.caption(), "Pace and Time");
    EXPECT_EQ(dlg.checkedIds(), std::vector<platform::ControlId>{pt::kKm});
    for (platform::ControlId id : {pt::kDistance, pt::kTime, pt::kPace, pt::kSpeed, pt::kPredictions}) {
        EXPECT_EQ(dlg.text(id), "") << id;
    }
    EXPECT_EQ(dlg.focus(), std::optional<platform::ControlId>(pt::kDistance)) << "the first tab stop";
}

TEST_F(PaceDialog, TabGoesThroughTheFieldsInOrder) {
    const platform::ControlId order[] = {pt::kKm,       pt::kMi,    pt::k5K,      pt::k10K,   pt::kHalf,
                                         pt::kMarathon, pt::kTime,  pt::kPace,    pt::kSpeed, pt::kSolve,
                                         pt::kUsePace,  pt::kClose, pt::kDistance};
    for (platform::ControlId id : order) {
        ASSERT_TRUE(platform.typeChar(dlg, '\t'));
        EXPECT_EQ(dlg.focus(), std::optional<platform::ControlId>(id));
    }
}

TEST_F(PaceDialog, PresetsPutTheRaceDistanceInTheUnit) {
    const struct {
        platform::ControlId unit, preset;
        const char* distance;
    } cases[] = {
        {pt::kKm, pt::k5K,       "5"      },
        {pt::kKm, pt::k10K,      "10"     },
        {pt::kKm, pt::kHalf,     "21.0975"},
        {pt::kKm, pt::kMarathon, "42.195" },
        {pt::kMi, pt::k5K,       "3.1069" },
        {pt::kMi, pt::k10K,      "6.2137" },
        {pt::kMi, pt::kHalf,     "13.1094"},
        {pt::kMi, pt::kMarathon, "26.2188"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        ASSERT_TRUE(platform.click(dlg, c.unit));
        EXPECT_EQ(dlg.checkedIds(), std::vector<platform::ControlId>{c.unit});
        ASSERT_TRUE(platform.click(dlg, c.preset));
        EXPECT_EQ(dlg.text(pt::kDistance), c.distance);
    }
    EXPECT_EQ(dlg.text(pt::kPaceUnit), "m:ss per mi");
    EXPECT_EQ(dlg.text(pt::kSpeedUnit), "mi per hour");
}

TEST_F(PaceDialog, SolveAndEnterShowTheFieldsAndPredictions) {
    set(pt::kDistance, "10");
    set(pt::kTime, "50:00");
    ASSERT_TRUE(platform.click(dlg, pt::kSolve));
    EXPECT_EQ(dlg.text(pt::kPace), "5:00");
    EXPECT_EQ(dlg.text(pt::kSpeed), "12.00");
    EXPECT_EQ(dlg.text(pt::kPredictions), "5K 23:59\n10K 50:00\nHalf marathon 1:50:19\nMarathon 3:50:01");

    ASSERT_TRUE(platform.click(dlg, pt::kHalf));
    set(pt::kTime, "1:45:00");
    ASSERT_TRUE(platform.typeChar(dlg, '\r'));
    EXPECT_EQ(dlg.text(pt::kPace), "4:58.6");
    EXPECT_EQ(dlg.text(pt::kSpeed), "12.06");
    EXPECT_EQ(platform.beeps(), 0);
    EXPECT_EQ(dialog(), &dlg);
}

TEST_F(PaceDialog, MilesPredictFromTheDistanceInKm) {
    ASSERT_TRUE(platform.click(dlg, pt::kMi));
    set(pt::kDistance, "5");
    set(pt::kPace, "8:00");
    ASSERT_TRUE(platform.click(dlg, pt::kSolve));
    EXPECT_EQ(dlg.text(pt::kTime), "40:00");
    EXPECT_EQ(dlg.text(pt::kSpeed), "7.50");
    EXPECT_EQ(dlg.text(pt::kPredictions), RacePredictions(5 * kKmPerMile, 2400));
}

TEST_F(PaceDialog, BadInputBeepsAndSelectsTheField) {
    State().Gval = 7; // typed before the dialog opened
    set(pt::kDistance, "10");
    set(pt::kPace, "5:75");
    ASSERT_TRUE(platform.click(dlg, pt::kSolve));
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_EQ(dlg.focus(), std::optional<platform::ControlId>(pt::kPace));
    EXPECT_EQ(dlg.selectedText(), pt::kPace);
    EXPECT_EQ(dlg.text(pt::kTime), "") << "nothing else changes";
    EXPECT_EQ(dlg.text(pt::kPredictions), "");

    ASSERT_TRUE(platform.click(dlg, pt::kUsePace));
    EXPECT_EQ(platform.beeps(), 2) << "Use pace with a bad pace";
    EXPECT_EQ(dialog(), &dlg);
    EXPECT_EQ(gval(), 7);
}

TEST_F(PaceDialog, TooFewValuesSelectTheFirstEmptyField) {
    set(pt::kTime, "50:00");
    ASSERT_TRUE(platform.typeChar(dlg, '\r'));
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_EQ(dlg.focus(), std::optional<platform::ControlId>(pt::kDistance));
    EXPECT_EQ(dlg.selectedText(), pt::kDistance);
}

TEST_F(PaceDialog, UsePaceGivesMinutesPerUnit) {
    set(pt::kPace, "5:30");
    ASSERT_TRUE(platform.click(dlg, pt::kUsePace));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(gval(), 5.5);
    EXPECT_EQ(display(), "5.500000");
}

TEST_F(PaceDialog, UsePaceTakesTheSpeedWithoutAPace) {
    set(pt::kSpeed, "12");
    ASSERT_TRUE(platform.click(dlg, pt::kUsePace));
    EXPECT_EQ(display(), "5.000000");
}

TEST_F(PaceDialog, CloseAndEscLeaveGval) {
    State().Gval = 7; // typed before the dialog opened
    set(pt::kPace, "5:30");
    ASSERT_TRUE(platform.click(dlg, pt::kClose));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(gval(), 7);
    EXPECT_EQ(display(), "7.000000");

    platform::HeadlessWindow& again = open(kCmdPaceTime);
    EXPECT_EQ(again.text(pt::kPace), "") << "fields empty at every opening";
    ASSERT_TRUE(platform.click(again, pt::kMi));
    ASSERT_TRUE(platform.typeChar(again, '\x1b'));
    EXPECT_EQ(dialog(), nullptr);

    platform::HeadlessWindow& third = open(kCmdPaceTime);
    EXPECT_EQ(third.checkedIds(), std::vector<platform::ControlId>{pt::kKm}) << "km checked at every opening";
}

class ZonesDialog : public Session {
  protected:
    platform::HeadlessWindow& dlg = open(kCmdZones);
};

TEST_F(ZonesDialog, ShowFillsTheZonesAndStaysOpen) {
    EXPECT_EQ(dlg.caption(), "Heart-Rate Zones");
    ASSERT_TRUE(platform.setEditText(dlg, zn::kAge, "30"));
    ASSERT_TRUE(platform.setEditText(dlg, zn::kRest, "60"));
    ASSERT_TRUE(platform.click(dlg, zn::kShow));
    EXPECT_EQ(dlg.text(zn::kResult), std::get<std::string>(HeartRateZones({"30", "60", ""})));
    EXPECT_EQ(dialog(), &dlg);

    ASSERT_TRUE(platform.setEditText(dlg, zn::kMax, "200"));
    ASSERT_TRUE(platform.typeChar(dlg, '\r'));
    EXPECT_EQ(dlg.text(zn::kResult), std::get<std::string>(HeartRateZones({"30", "60", "200"})));
    EXPECT_EQ(platform.beeps(), 0);
    ASSERT_TRUE(platform.click(dlg, zn::kClose));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(gval(), 0);
}

TEST_F(ZonesDialog, BadInputBeepsAndSelectsTheField) {
    ASSERT_TRUE(platform.setEditText(dlg, zn::kAge, "30"));
    ASSERT_TRUE(platform.setEditText(dlg, zn::kRest, "sixty"));
    ASSERT_TRUE(platform.click(dlg, zn::kShow));
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_EQ(dlg.focus(), std::optional<platform::ControlId>(zn::kRest));
    EXPECT_EQ(dlg.selectedText(), zn::kRest);
    EXPECT_EQ(dlg.text(zn::kResult), "");
    ASSERT_TRUE(platform.typeChar(dlg, '\x1b'));
    EXPECT_EQ(dialog(), nullptr);
}

} // namespace
} // namespace zuk::test
