#include "session.h"

#include "zuk/pace.h"

#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zuk::test {
namespace {

namespace pt = res::pacetime;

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
 // Ties, and a decimal that a double holds a little below its tie: half away from zero.
    {140.625,    "2:20.6",    "2:21",     "140.625",  "140.63"  },
    {8.00005,    "0:08",      "0:08",     "8.0001",   "8.00"    },
    {0.25,       "0:00.3",    "0:00",     "0.25",     "0.25"    },
    {298.65,     "4:58.7",    "4:59",     "298.65",   "298.65"  },
    {2.675,      "0:02.7",    "0:03",     "2.675",    "2.68"    },
    {9999.99995, "2:46:40",   "2:46:40",  "10000",    "10000.00"},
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
    {"10 km in 50:00",                {"10", "50:00", "", ""},        "10",      "50:00",     "5:00",   "12.00",  {}                 },
    {"marathon at 5:00",              {"42.195", "", "5:00", ""},     "42.195",  "3:30:58.5", "5:00",   "12.00",  {}                 },
    {"half in 1:45:00",               {"21.0975", "1:45:00", "", ""}, "21.0975", "1:45:00",   "4:58.6", "12.06",  {}                 },
    {"5 mi at 8:00",                  {"5", "", "8:00", ""},          "5",       "40:00",     "8:00",   "7.50",   {}                 },
    {"40:00 at speed 12",             {"", "40:00", "", "12"},        "8",       "40:00",     "5:00",   "12.00",  {}                 },
    {"distance and time win",         {"10", "50:00", "4:00", "20"},  "10",      "50:00",     "5:00",   "12.00",  {}                 },
    {"pace wins over speed",          {"10", "", "6:00", "12"},       "10",      "1:00:00",   "6:00",   "10.00",  {}                 },
    {"minutes as plain numbers",      {"", "45", "4.5", ""},          "10",      "45:00",     "4:30",   "13.33",  {}                 },
    {"a speed on a tie rounds up",    {"1", "", "0:25.6", ""},        "1",       "0:25.6",    "0:25.6", "140.63", {}                 },
    {"nothing given",                 {"", "", "", ""},               nullptr,   nullptr,     nullptr,  nullptr,  PaceField::Distance},
    {"only a distance",               {"10", "", "", ""},             nullptr,   nullptr,     nullptr,  nullptr,  PaceField::Time    },
    {"only a time",                   {"", "50:00", "", ""},          nullptr,   nullptr,     nullptr,  nullptr,  PaceField::Distance},
    {"only a speed",                  {"", "", "", "12"},             nullptr,   nullptr,     nullptr,  nullptr,  PaceField::Distance},
    {"distance no number",            {"ten", "50:00", "", ""},       nullptr,   nullptr,     nullptr,  nullptr,  PaceField::Distance},
    {"time not m:ss",                 {"10", "50:0", "", ""},         nullptr,   nullptr,     nullptr,  nullptr,  PaceField::Time    },
    {"zero pace",                     {"10", "", "0:00", ""},         nullptr,   nullptr,     nullptr,  nullptr,  PaceField::Pace    },
    {"zero distance",                 {"0", "50:00", "", ""},         nullptr,   nullptr,     nullptr,  nullptr,  PaceField::Distance},
    {"bad speed though a pace given",
     {"10", "", "5:00", "x"},
     nullptr,                                                                    nullptr,
     nullptr,                                                                                           nullptr,
     PaceField::Speed                                                                                                                },
    {"zero speed",                    {"10", "", "", "0"},            nullptr,   nullptr,     nullptr,  nullptr,  PaceField::Speed   },
    {"first bad field counts",        {"10", "x", "y", ""},           nullptr,   nullptr,     nullptr,  nullptr,  PaceField::Time    },
    {"result beyond the fields",
     {"999999999999", "", "99999:00", ""},
     nullptr,                                                                    nullptr,
     nullptr,                                                                                           nullptr,
     PaceField::Distance                                                                                                             },
};

TEST(Pace, SolveFillsInWhatIsMissing) {
    for (const SolveCase& c : kSolveCases) {
        SCOPED_TRACE(c.name);
        const std::variant<PaceSolution, PaceRefusal> got = SolvePace(c.in);
        if (c.refused) {
            ASSERT_TRUE(std::holds_alternative<PaceRefusal>(got));
            EXPECT_EQ(std::get<PaceRefusal>(got).field, *c.refused);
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

TEST(Pace, OfTimeAndPaceTheOneSetLastIsKept) {
    const struct {
        const char* name;
        PaceInput in;
        const char* time;
        const char* pace;
    } cases[] = {
        {"time set last",                {"10", "50:00", "4:00", "", false, PaceField::Time}, "50:00",   "5:00"},
        {"pace set last",                {"10", "50:00", "4:00", "", false, PaceField::Pace}, "40:00",   "4:00"},
        {"speed set last beside a pace", {"10", "", "6:00", "12", false, PaceField::Speed},   "50:00",   "5:00"},
        {"pace set last beside a speed", {"10", "", "6:00", "12", false, PaceField::Pace},    "1:00:00", "6:00"},
        {"no distance: both kept",       {"", "40:00", "5:00", "", false, PaceField::Pace},   "40:00",   "5:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::variant<PaceSolution, PaceRefusal> got = SolvePace(c.in);
        ASSERT_TRUE(std::holds_alternative<PaceSolution>(got));
        EXPECT_EQ(FormatDuration(std::get<PaceSolution>(got).seconds), c.time);
        EXPECT_EQ(FormatDuration(std::get<PaceSolution>(got).paceSeconds), c.pace);
    }
}

TEST(Pace, RiegelPredictsTheFourRaces) {
    EXPECT_EQ(RacePredictions(10, 3000), "5K 23:59\n10K 50:00\nHalf marathon 1:50:19\nMarathon 3:50:01");
    EXPECT_EQ(RacePredictions(5 * kKmPerMile, 2400),
              "5K 24:09\n10K 50:22\nHalf marathon 1:51:07\nMarathon 3:51:41");
}

struct RefusalCase {
    const char* name;
    PaceInput in;
    PaceField field;
    const char* line;
};

const RefusalCase kRefusalCases[] = {
    {"too few",                           {"", "50:00", "", ""},  PaceField::Distance, "Type two of distance, time and pace"},
    {"time not in its form",              {"10", "50:0", "", ""}, PaceField::Time,     "Time: type h:mm:ss, m:ss or minutes"},
    {"a million hours",
     {"10", "1000001:00:00", "", ""},
     PaceField::Time,
     "Time: type from 0:00.1 to 1000:00:00"                                                                                 },
    {"a time that shows 0:00",
     {"10", "0:00.04", "", ""},
     PaceField::Time,
     "Time: type from 0:00.1 to 1000:00:00"                                                                                 },
    {"distance below the range",
     {"0.00004", "50:00", "", ""},
     PaceField::Distance,
     "Distance: type a number from 0.001 to 100000 km"                                                                      },
    {"distance above the range",
     {"100000.1", "", "5:00", ""},
     PaceField::Distance,
     "Distance: type a number from 0.001 to 100000 km"                                                                      },
    {"distance in miles",
     {"62138", "", "5:00", "", true},
     PaceField::Distance,
     "Distance: type a number from 0.0006 to 62137.1192 mi"                                                                 },
    {"pace not in its form",              {"10", "", "5:75", ""}, PaceField::Pace,     "Pace: type m:ss or minutes per km"  },
    {"pace past 100 minutes",
     {"10", "", "100:00.1", ""},
     PaceField::Pace,
     "Pace: type from 0:01 to 1:40:00 per km"                                                                               },
    {"pace in miles",
     {"10", "", "0:01", "", true},
     PaceField::Pace,
     "Pace: type from 0:01.6 to 2:40:56.1 per mi"                                                                           },
    {"speed too slow",
     {"10", "", "", "0.49"},
     PaceField::Speed,
     "Speed: type a number from 0.50 to 4000.00 km per hour"                                                                },
    {"speed in range, its pace too slow",
     {"10", "", "", "0.55"},
     PaceField::Speed,
     "The pace would be outside 0:01 to 1:40:00 per km"                                                                     },
    {"speed in miles",
     {"10", "", "", "2500", true},
     PaceField::Speed,
     "Speed: type a number from 0.31 to 2485.48 mi per hour"                                                                },
    {"solved time too long",
     {"100000", "", "100:00", ""},
     PaceField::Pace,
     "The time would be outside 0:00.1 to 1000:00:00"                                                                       },
    {"solved pace too slow",
     {"0.001", "1000:00:00", "", ""},
     PaceField::Time,
     "The pace would be outside 0:01 to 1:40:00 per km"                                                                     },
    {"solved distance too far",
     {"", "1000:00:00", "0:01", "", false, PaceField::Pace},
     PaceField::Pace,
     "The distance would be outside 0.001 to 100000 km"                                                                     },
    {"solved distance, time set last",
     {"", "0:00.1", "1:40:00", "", false, PaceField::Time},
     PaceField::Time,
     "The distance would be outside 0.001 to 100000 km"                                                                     },
};

TEST(Pace, RefusalsNameTheFieldAndSayWhy) {
    for (const RefusalCase& c : kRefusalCases) {
        SCOPED_TRACE(c.name);
        const std::variant<PaceSolution, PaceRefusal> got = SolvePace(c.in);
        ASSERT_TRUE(std::holds_alternative<PaceRefusal>(got));
        EXPECT_EQ(std::get<PaceRefusal>(got).field, c.field);
        EXPECT_EQ(std::get<PaceRefusal>(got).line, c.line);
    }
}

TEST(Pace, TheRangesEndsAreAccepted) {
    const PaceInput ends[] = {
        {"0.001",      "",           "1:40:00",   "",     false},
        {"100000",     "",           "0:01",      "",     false},
        {"1",          "",           "100:00",    "",     false},
        {"100000",     "1000:00:00", "",          "",     false},
        {"0.0006",     "",           "2:40:56.1", "",     true },
        {"62137.1192", "",           "0:01.6",    "",     true },
        {"10",         "",           "",          "0.38", true },
    };
    for (const PaceInput& in : ends) {
        SCOPED_TRACE(in.distance + " " + in.time + " " + in.pace + " " + in.speed);
        EXPECT_TRUE(std::holds_alternative<PaceSolution>(SolvePace(in)));
    }
}

TEST(Pace, UsePaceReadsOnlyPacesInRange) {
    const struct {
        const char* name;
        PaceInput in;
        std::optional<double> seconds;
        const char* line;
    } cases[] = {
        {"pace",                                    {"", "", "5:30", ""},          330,  nullptr                                 },
        {"speed",                                   {"", "", "", "12"},            300,  nullptr                                 },
        {"neither",                                 {"", "", "", ""},              {},   "Pace: type m:ss or minutes per km"     },
        {"a speed of almost nothing",
         {"", "", "", "0." + std::string(319, '0') + "1"},
         {},
         "Speed: type a number from 0.50 to 4000.00 km per hour"                                                                 },
        {"an absurd pace",                          {"", "", "999999999999", ""},  {},   "Pace: type from 0:01 to 1:40:00 per km"},
        {"slowest pace in miles",                   {"", "", "2:40:56", "", true}, 9656, nullptr                                 },
        {"a speed whose pace is too slow",
         {"", "", "", "0.5"},
         {},
         "The pace would be outside 0:01 to 1:40:00 per km"                                                                      },
        {"a speed whose pace is too fast",
         {"", "", "", "4000"},
         {},
         "The pace would be outside 0:01 to 1:40:00 per km"                                                                      },
        {"a speed in miles whose pace is too slow",
         {"", "", "", "0.35", true},
         {},
         "The pace would be outside 0:01.6 to 2:40:56.1 per mi"                                                                  },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::variant<double, PaceRefusal> got = PaceOf(c.in);
        if (c.seconds) {
            ASSERT_TRUE(std::holds_alternative<double>(got));
            EXPECT_DOUBLE_EQ(std::get<double>(got), *c.seconds);
        } else {
            ASSERT_TRUE(std::holds_alternative<PaceRefusal>(got));
            EXPECT_EQ(std::get<PaceRefusal>(got).line, c.line);
        }
    }
}

TEST(Pace, PredictionsAtTheRangesEndsArePositiveTimes) {
    // The farthest and the shortest runs the ranges let through.
    const struct {
        double km, seconds;
        const char* predictions;
    } cases[] = {
        {0.001,  6,      "5K 13:53:30\n10K 28:57:48\nHalf marathon 63:54:17\nMarathon 133:14:14"},
        {100000, 100000, "5K 0:03\n10K 0:06\nHalf marathon 0:13\nMarathon 0:26"                 },
        {0.001,  0.1,    "5K 13:54\n10K 28:58\nHalf marathon 1:03:54\nMarathon 2:13:14"         },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.km);
        EXPECT_EQ(RacePredictions(c.km, c.seconds), c.predictions);
    }
}

// One user action on the sheet, and the fields afterwards.
struct SheetStep {
    enum Kind : std::uint8_t { Edit, Preset, Miles, Km, Solve } kind;
    PaceField field = PaceField::Distance; // Edit
    const char* text = "";                 // Edit: the new text; Preset: the km
    // The fields afterwards: distance, time, pace, speed; whether predictions show.
    std::array<const char*, 4> shown{};
    bool predictions = false;
};

struct SheetCase {
    const char* name;
    std::vector<SheetStep> steps;
};

using S = SheetStep;
constexpr PaceField kD = PaceField::Distance;
constexpr PaceField kT = PaceField::Time;
constexpr PaceField kP = PaceField::Pace;
constexpr PaceField kV = PaceField::Speed;

const SheetCase kSheetCases[] = {
    {"the unit switch converts the same run",
     {{S::Preset, kD, "42.195", {"42.195", "", "", ""}},
      {S::Edit, kT, "3:30:00", {"42.195", "3:30:00", "", ""}},
      {S::Solve, kD, "", {"42.195", "3:30:00", "4:58.6", "12.06"}, true},
      {S::Miles, kD, "", {"26.2188", "3:30:00", "8:00.6", "7.49"}, true},
      {S::Km, kD, "", {"42.195", "3:30:00", "4:58.6", "12.06"}, true},
      {S::Miles, kD, "", {"26.2188", "3:30:00", "8:00.6", "7.49"}, true},
      {S::Preset, kD, "21.0975", {"13.1094", "3:30:00", "", ""}}}                        },
    {"a typed pace is kept, the time follows",
     {{S::Edit, kD, "10", {"10", "", "", ""}},
      {S::Edit, kT, "50:00", {"10", "50:00", "", ""}},
      {S::Solve, kD, "", {"10", "50:00", "5:00", "12.00"}, true},
      {S::Edit, kP, "4:30", {"10", "", "4:30", ""}},
      {S::Solve, kD, "", {"10", "45:00", "4:30", "13.33"}, true}}                        },
    {"a typed time is kept, the pace follows",
     {{S::Edit, kD, "10", {"10", "", "", ""}},
      {S::Edit, kT, "50:00", {"10", "50:00", "", ""}},
      {S::Solve, kD, "", {"10", "50:00", "5:00", "12.00"}, true},
      {S::Edit, kT, "40:00", {"10", "40:00", "", ""}},
      {S::Solve, kD, "", {"10", "40:00", "4:00", "15.00"}, true}}                        },
    {"a preset after a time set last keeps the time",
     {{S::Edit, kD, "10", {"10", "", "", ""}},
      {S::Edit, kT, "50:00", {"10", "50:00", "", ""}},
      {S::Solve, kD, "", {"10", "50:00", "5:00", "12.00"}, true},
      {S::Preset, kD, "21.0975", {"21.0975", "50:00", "", ""}},
      {S::Solve, kD, "", {"21.0975", "50:00", "2:22.2", "25.32"}, true}}                 },
    {"a preset after a pace set last keeps the pace and its speed",
     {{S::Edit, kD, "10", {"10", "", "", ""}},
      {S::Edit, kP, "5:00", {"10", "", "5:00", ""}},
      {S::Solve, kD, "", {"10", "50:00", "5:00", "12.00"}, true},
      {S::Preset, kD, "21.0975", {"21.0975", "", "5:00", "12.00"}},
      {S::Solve, kD, "", {"21.0975", "1:45:29.3", "5:00", "12.00"}, true}}               },
    {"a speed replaces the pace",
     {{S::Edit, kD, "10", {"10", "", "", ""}},
      {S::Edit, kP, "5:00", {"10", "", "5:00", ""}},
      {S::Edit, kV, "10", {"10", "", "", "10"}},
      {S::Solve, kD, "", {"10", "1:00:00", "6:00", "10.00"}, true},
      {S::Edit, kP, "4:00", {"10", "", "4:00", ""}}}                                     },
    {"a distance solved from the time goes with a new time",
     {{S::Edit, kT, "40:00", {"", "40:00", "", ""}},
      {S::Edit, kV, "12", {"", "40:00", "", "12"}},
      {S::Solve, kD, "", {"8", "40:00", "5:00", "12.00"}, true},
      {S::Edit, kT, "50:00", {"", "50:00", "5:00", "12.00"}},
      {S::Solve, kD, "", {"10", "50:00", "5:00", "12.00"}, true}}                        },
    {"a typed distance keeps the later of time and pace",
     {{S::Edit, kT, "40:00", {"", "40:00", "", ""}},
      {S::Edit, kP, "5:00", {"", "40:00", "5:00", ""}},
      {S::Edit, kD, "10", {"10", "", "5:00", ""}},
      {S::Solve, kD, "", {"10", "50:00", "5:00", "12.00"}, true}}                        },
    {"solving twice changes nothing, a time typed stays typed",
     {{S::Edit, kT, "40:00", {"", "40:00", "", ""}},
      {S::Edit, kV, "12", {"", "40:00", "", "12"}},
      {S::Solve, kD, "", {"8", "40:00", "5:00", "12.00"}, true},
      {S::Solve, kD, "", {"8", "40:00", "5:00", "12.00"}, true},
      {S::Edit, kV, "10", {"", "40:00", "", "10"}},
      {S::Solve, kD, "", {"6.6667", "40:00", "6:00", "10.00"}, true}}                    },
    {"an emptied field is no longer kept",
     {{S::Edit, kD, "10", {"10", "", "", ""}},
      {S::Edit, kT, "50:00", {"10", "50:00", "", ""}},
      {S::Solve, kD, "", {"10", "50:00", "5:00", "12.00"}, true},
      {S::Edit, kD, "", {"", "50:00", "", ""}}}                                          },
    {"miles before anything typed only change the unit",
     {{S::Miles, kD, "", {"", "", "", ""}},
      {S::Edit, kD, "5", {"5", "", "", ""}},
      {S::Edit, kP, "8:00", {"5", "", "8:00", ""}},
      {S::Solve, kD, "", {"5", "40:00", "8:00", "7.50"}, true},
      {S::Km, kD, "", {"8.0467", "40:00", "4:58.3", "12.07"}, true}}                     },
    {"a distance typed at its range's end stays in range in the other unit",
     {{S::Miles, kD, "", {"", "", "", ""}},
      {S::Edit, kD, "0.00058", {"0.00058", "", "", ""}},
      {S::Km, kD, "", {"0.001", "", "", ""}}}                                            },
    {"text that does not read stays through the unit switch",
     {{S::Edit, kD, "ten", {"ten", "", "", ""}}, {S::Miles, kD, "", {"ten", "", "", ""}}}},
};

TEST(PaceSheet, KeepsWhatTheUserSetAndClearsWhatNoLongerFollows) {
    for (const SheetCase& c : kSheetCases) {
        SCOPED_TRACE(c.name);
        PaceSheet sheet;
        int n = 0;
        for (const SheetStep& step : c.steps) {
            SCOPED_TRACE(++n);
            switch (step.kind) {
            case S::Edit:
                sheet.edit(step.field, step.text);
                break;
            case S::Preset:
                sheet.preset(std::stod(step.text));
                break;
            case S::Miles:
            case S::Km:
                sheet.setMiles(step.kind == S::Miles);
                break;
            case S::Solve:
                EXPECT_TRUE(sheet.solve()) << sheet.message();
                break;
            }
            for (std::size_t i = 0; i < kPaceFieldCount; ++i) {
                EXPECT_EQ(sheet.text(static_cast<PaceField>(i)), step.shown[i]) << "field " << i;
            }
            EXPECT_EQ(!sheet.predictions().empty(), step.predictions);
        }
    }
}

TEST(PaceSheet, WhatItShowsReadsBackAsInput) {
    // Runs at the ranges' ends, solved, then shown in the other unit: every text must pass
    // as typed input in the unit it is shown in.
    const struct {
        const char* distance;
        const char* time;
        const char* pace;
    } runs[] = {
        {"0.001",  "",           "0:01"   },
        {"0.001",  "",           "1:40:00"},
        {"100000", "",           "0:01"   },
        {"",       "1000:00:00", "1:40:00"},
        {"",       "0:00.1",     "0:01"   },
        {"42.195", "3:30:00",    ""       },
    };
    for (const auto& run : runs) {
        for (const bool miles : {false, true}) {
            SCOPED_TRACE(std::string(run.distance) + " " + run.time + " " + run.pace +
                         (miles ? " mi" : " km"));
            PaceSheet sheet;
            sheet.setMiles(miles);
            sheet.edit(PaceField::Distance, run.distance);
            sheet.edit(PaceField::Time, run.time);
            sheet.edit(PaceField::Pace, run.pace);
            if (!sheet.solve()) {
                continue; // refused: nothing was shown
            }
            sheet.setMiles(!miles);
            for (std::size_t i = 0; i < kPaceFieldCount; ++i) {
                // Alone in the input, a field that reads in range leaves only "too few" to say.
                PaceInput alone;
                alone.miles = !miles;
                alone.text(static_cast<PaceField>(i)) = sheet.text(static_cast<PaceField>(i));
                const std::variant<PaceSolution, PaceRefusal> got = SolvePace(alone);
                ASSERT_TRUE(std::holds_alternative<PaceRefusal>(got));
                EXPECT_EQ(std::get<PaceRefusal>(got).line, "Type two of distance, time and pace")
                    << alone.text(static_cast<PaceField>(i));
            }
            EXPECT_EQ(sheet.predictions().find('-'), std::string::npos) << sheet.predictions();
        }
    }
}

// Random actions, many of them at the ranges' ends: whatever Solve or the unit switch writes
// (a field in range before the switch) must read back in range, alone, as typed input.
TEST(PaceSheet, WhatItWritesReadsBackInRangeAfterAnyActions) {
    std::mt19937 rng(20261221);
    const auto draw = [&rng](double low, double high) {
        std::uniform_real_distribution<double> u(0, 1);
        const double ends[] = {
            low, high, low / kKmPerMile, high / kKmPerMile, low * kKmPerMile, high * kKmPerMile};
        if (rng() % 2 == 0) {
            return ends[rng() % std::size(ends)] * (1 + (u(rng) - 0.5) * 2e-4);
        }
        return std::exp(std::log(low / 4) + u(rng) * std::log(high * 16 / low));
    };
    const auto readsAlone = [](const PaceSheet& sheet, std::size_t i) {
        PaceInput in;
        in.miles = sheet.miles();
        const auto f = static_cast<PaceField>(i);
        in.text(f) = sheet.text(f);
        const std::variant<PaceSolution, PaceRefusal> got = SolvePace(in);
        return in.text(f).empty() || std::get<PaceRefusal>(got).line == "Type two of distance, time and pace";
    };
    int failures = 0;
    for (int run = 0; run < 20000 && failures < 5; ++run) {
        PaceSheet sheet;
        for (int action = 0; action < 8; ++action) {
            std::array<bool, kPaceFieldCount> before{};
            for (std::size_t i = 0; i < kPaceFieldCount; ++i) {
                before[i] = readsAlone(sheet, i);
            }
            const unsigned kind = rng() % 6;
            bool wrote = false;
            switch (kind) {
            case 0:
                sheet.edit(kD, FormatDistance(draw(0.001, 100000)));
                break;
            case 1:
                sheet.edit(kT, FormatDuration(draw(0.1, 3.6e6)));
                break;
            case 2:
                sheet.edit(kP, FormatDuration(draw(1, 6000)));
                break;
            case 3:
                sheet.edit(kV, FormatSpeed(draw(0.5, 4000)));
                break;
            case 4:
                sheet.setMiles(!sheet.miles());
                wrote = true;
                break;
            default:
                wrote = sheet.solve();
                break;
            }
            for (std::size_t i = 0; i < kPaceFieldCount && wrote; ++i) {
                if ((kind != 4 || before[i]) && !readsAlone(sheet, i)) {
                    ADD_FAILURE() << "run " << run << ": field " << i << " shows "
                                  << sheet.text(static_cast<PaceField>(i))
                                  << (sheet.miles() ? " in mi" : " in km");
                    ++failures;
                }
            }
        }
    }
}

TEST(PaceSheet, ARefusalExplainsUntilTheNextChange) {
    PaceSheet sheet;
    sheet.edit(kT, "50:00");
    EXPECT_FALSE(sheet.solve());
    EXPECT_EQ(sheet.message(), "Type two of distance, time and pace");
    EXPECT_EQ(sheet.spoken(), sheet.message());
    EXPECT_EQ(sheet.refused(), std::optional(kD));
    EXPECT_EQ(sheet.text(kT), "50:00") << "nothing else changes";

    sheet.setMiles(true);
    EXPECT_EQ(sheet.message(), "") << "the unit switch is a change";
    EXPECT_FALSE(sheet.solve());
    sheet.edit(kD, "1");
    EXPECT_EQ(sheet.message(), "");
    EXPECT_EQ(sheet.refused(), std::nullopt);
    EXPECT_EQ(sheet.spoken(), "");

    EXPECT_FALSE(sheet.paceMinutes());
    EXPECT_EQ(sheet.message(), "Pace: type m:ss or minutes per mi");
    sheet.preset(5);
    EXPECT_EQ(sheet.message(), "");
}

TEST(PaceSheet, SaysWhatEachActionGave) {
    PaceSheet sheet;
    sheet.preset(42.195);
    EXPECT_EQ(sheet.spoken(), "Distance 42.195 kilometres");
    sheet.edit(kT, "3:30:00");
    EXPECT_EQ(sheet.spoken(), "") << "typing is echoed by the screen reader itself";
    ASSERT_TRUE(sheet.solve());
    EXPECT_EQ(sheet.spoken(), "Pace 4:58.6 per kilometre, speed 12.06 kilometres per hour. Predictions: "
                              "5K 21:54, 10K 45:39, Half marathon 1:40:43, Marathon 3:30:00.");
    sheet.setMiles(true);
    EXPECT_EQ(sheet.spoken(), "Distance 26.2188 miles, pace 8:00.6 per mile, speed 7.49 miles per hour");
    sheet.preset(1.609344);
    EXPECT_EQ(sheet.spoken(), "Distance 1 mile");
    sheet.edit(kT, "8:00");
    ASSERT_TRUE(sheet.solve());
    EXPECT_EQ(sheet.spoken().substr(0, 52), "Pace 8:00 per mile, speed 7.50 miles per hour. Predi");
    sheet.edit(kT, "");
    sheet.edit(kP, "8:00");
    sheet.edit(kD, "");
    sheet.edit(kT, "1:20:00");
    ASSERT_TRUE(sheet.solve());
    EXPECT_EQ(sheet.spoken().substr(0, 34), "Distance 10 miles, speed 7.50 mile");
    ASSERT_EQ(sheet.paceMinutes(), std::optional(8.0));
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
    EXPECT_EQ(dlg.caption(), "Pace and time") << "as its menu item says it";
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
    ASSERT_TRUE(platform.click(dlg, pt::kTime)); // Enter on the race's button would choose it again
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

TEST_F(PaceDialog, TypingClearsWhatNoLongerFollowsAtOnce) {
    set(pt::kDistance, "10");
    set(pt::kTime, "50:00");
    ASSERT_TRUE(platform.click(dlg, pt::kSolve));
    ASSERT_EQ(dlg.text(pt::kPace), "5:00");
    // Typed into the focused pace field, key by key, as in the window.
    ASSERT_TRUE(platform.click(dlg, pt::kPace));
    ASSERT_TRUE(platform.typeChar(dlg, '\b'));
    EXPECT_EQ(dlg.text(pt::kPace), "5:0");
    EXPECT_EQ(dlg.text(pt::kTime), "") << "the time no longer follows";
    EXPECT_EQ(dlg.text(pt::kSpeed), "");
    EXPECT_EQ(dlg.text(pt::kPredictions), "");
    for (const char c : std::string_view("\b\b\b4:30\r")) {
        ASSERT_TRUE(platform.typeChar(dlg, static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(dlg.text(pt::kTime), "45:00");
    EXPECT_EQ(dlg.text(pt::kSpeed), "13.33");
    EXPECT_NE(dlg.text(pt::kPredictions), "");
}

TEST_F(PaceDialog, TheUnitSwitchConvertsTheFields) {
    ASSERT_TRUE(platform.click(dlg, pt::kMarathon));
    set(pt::kTime, "3:30:00");
    ASSERT_TRUE(platform.click(dlg, pt::kSolve));
    const std::string predictions = dlg.text(pt::kPredictions);
    ASSERT_TRUE(platform.click(dlg, pt::kMi));
    EXPECT_EQ(dlg.text(pt::kDistance), "26.2188");
    EXPECT_EQ(dlg.text(pt::kTime), "3:30:00");
    EXPECT_EQ(dlg.text(pt::kPace), "8:00.6");
    EXPECT_EQ(dlg.text(pt::kSpeed), "7.49");
    EXPECT_EQ(dlg.text(pt::kPredictions), predictions);
    EXPECT_EQ(dlg.text(pt::kPaceUnit), "m:ss per mi");
    ASSERT_TRUE(platform.click(dlg, pt::kSolve));
    EXPECT_EQ(dlg.text(pt::kPace), "8:00.6");
    EXPECT_EQ(dlg.text(pt::kPredictions), predictions) << "solved again in miles: the same run";
}

// A click on the unit already checked is no switch: the run stays in its unit.
TEST_F(PaceDialog, ChoosingTheCheckedUnitAgainChangesNothing) {
    for (const platform::ControlId unit : {pt::kKm, pt::kMi}) {
        SCOPED_TRACE(unit == pt::kKm ? "km" : "mi");
        ASSERT_TRUE(platform.click(dlg, unit));
        set(pt::kDistance, "10");
        set(pt::kTime, "50:00");
        ASSERT_TRUE(platform.click(dlg, pt::kSolve));
        const std::vector<std::string> before = {dlg.text(pt::kDistance), dlg.text(pt::kTime),
                                                 dlg.text(pt::kPace), dlg.text(pt::kSpeed),
                                                 dlg.text(pt::kPredictions)};
        ASSERT_EQ(before[2], "5:00");
        const std::size_t said = platform.announcements().size();
        ASSERT_TRUE(platform.click(dlg, unit));
        ASSERT_TRUE(platform.click(dlg, unit));
        EXPECT_EQ(dlg.checkedIds(), std::vector<platform::ControlId>{unit});
        EXPECT_EQ((std::vector<std::string>{dlg.text(pt::kDistance), dlg.text(pt::kTime), dlg.text(pt::kPace),
                                            dlg.text(pt::kSpeed), dlg.text(pt::kPredictions)}),
                  before);
        for (std::size_t i = said; i < platform.announcements().size(); ++i) {
            EXPECT_NE(platform.announcements()[i].kind, platform::AnnouncementRecord::Kind::Spoken)
                << "said: " << platform.announcements()[i].text;
        }
    }
}

TEST_F(PaceDialog, RefusalsShowTheirLineUntilTheNextChange) {
    const struct {
        const char* name;
        platform::ControlId field;
        const char* text;
        platform::ControlId selected;
        const char* line;
    } cases[] = {
        {"too few",         pt::kTime,     "50:00",         pt::kDistance, "Type two of distance, time and pace" },
        {"not a time",      pt::kTime,     "50:0",          pt::kTime,     "Time: type h:mm:ss, m:ss or minutes" },
        {"a million hours", pt::kTime,     "1000001:00:00", pt::kTime,     "Time: type from 0:00.1 to 1000:00:00"},
        {"a tiny distance", pt::kDistance, "0.00004",       pt::kDistance,
         "Distance: type a number from 0.001 to 100000 km"                                                       },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessWindow& d = *dialog();
        ASSERT_TRUE(platform.setEditText(d, c.field, c.text));
        if (c.field == pt::kDistance) {
            ASSERT_TRUE(platform.setEditText(d, pt::kTime, "50:00"));
        }
        const int beeps = platform.beeps();
        ASSERT_TRUE(platform.click(d, pt::kSolve));
        EXPECT_EQ(platform.beeps(), beeps + 1);
        EXPECT_EQ(d.text(pt::kMessage), c.line);
        EXPECT_EQ(d.focus(), std::optional(c.selected));
        EXPECT_EQ(d.selectedText(), c.selected);
        ASSERT_FALSE(platform.announcements().empty());
        EXPECT_EQ(platform.announcements().back().text, c.line);
        ASSERT_TRUE(platform.typeChar(d, '0'));
        EXPECT_EQ(d.text(pt::kMessage), "") << "cleared by the next change";
        ASSERT_TRUE(platform.click(d, pt::kClose));
        open(kCmdPaceTime);
    }
}

TEST_F(PaceDialog, SolveAPresetAndShowAreSaid) {
    const auto lastSaid = [this] {
        const auto& all = platform.announcements();
        return all.empty() || all.back().kind != platform::AnnouncementRecord::Kind::Spoken ? std::string()
                                                                                            : all.back().text;
    };
    ASSERT_TRUE(platform.click(dlg, pt::kHalf));
    EXPECT_EQ(lastSaid(), "Distance 21.0975 kilometres");
    set(pt::kTime, "1:45:00");
    ASSERT_TRUE(platform.click(dlg, pt::kSolve));
    EXPECT_EQ(lastSaid(),
              "Pace 4:58.6 per kilometre, speed 12.06 kilometres per hour. Predictions: 5K 22:50, "
              "10K 47:35, Half marathon 1:45:00, Marathon 3:38:55.");
}

// The pace as computed, not as the field shows it to a tenth of a second: 3600 / 14 seconds
// is 4:17.1 in the field and 4.285714 minutes on the display (4.285000 when cut to tenths).
TEST_F(PaceDialog, UsePaceGivesThePaceUnrounded) {
    const struct {
        const char* name;
        bool miles;
        const char* distance;
        const char* time;
        const char* speed;
        const char* display;
    } cases[] = {
        {"from a speed",             false, "",  "",      "14", "4.285714"},
        {"from a speed in miles",    true,  "",  "",      "14", "4.285714"},
        {"from a pace Solve worked", false, "7", "30:00", "",   "4.285714"},
        {"a pace of 0:10",           false, "1", "0:10",  "",   "0.166667"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessWindow& d = dialog() != nullptr ? *dialog() : open(kCmdPaceTime);
        ASSERT_TRUE(platform.click(d, c.miles ? pt::kMi : pt::kKm));
        ASSERT_TRUE(platform.setEditText(d, pt::kDistance, c.distance));
        ASSERT_TRUE(platform.setEditText(d, pt::kTime, c.time));
        ASSERT_TRUE(platform.setEditText(d, pt::kSpeed, c.speed));
        if (*c.time != '\0') {
            ASSERT_TRUE(platform.click(d, pt::kSolve));
            ASSERT_EQ(d.text(pt::kMessage), "");
        }
        ASSERT_TRUE(platform.click(d, pt::kUsePace));
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(display(), c.display);
    }
}

// A speed in its range whose pace is not: Use pace says what Solve says, on the speed, and
// the dialog stays open with the display's value unchanged.
TEST_F(PaceDialog, UsePaceRefusesASpeedWhosePaceSolveRefuses) {
    State().Gval = 7;
    for (const char* speed : {"0.5", "4000"}) {
        SCOPED_TRACE(speed);
        set(pt::kDistance, "10");
        set(pt::kSpeed, speed);
        ASSERT_TRUE(platform.click(dlg, pt::kSolve));
        const std::string solveLine = dlg.text(pt::kMessage);
        EXPECT_EQ(solveLine, "The pace would be outside 0:01 to 1:40:00 per km");
        set(pt::kDistance, "");
        const int beeps = platform.beeps();
        ASSERT_TRUE(platform.click(dlg, pt::kUsePace));
        EXPECT_EQ(dialog(), &dlg);
        EXPECT_EQ(platform.beeps(), beeps + 1);
        EXPECT_EQ(dlg.text(pt::kMessage), solveLine);
        EXPECT_EQ(dlg.selectedText(), pt::kSpeed);
        EXPECT_EQ(platform.announcements().back().text, solveLine);
        EXPECT_EQ(gval(), 7);
    }
}

TEST_F(PaceDialog, UsePaceNeverPutsAnAbsurdValueOnTheDisplay) {
    State().Gval = 7;
    for (const char* speed : {"0.00000000000000000000000000000000000000001", "1e-320", "99999999"}) {
        SCOPED_TRACE(speed);
        set(pt::kSpeed, speed);
        ASSERT_TRUE(platform.click(dlg, pt::kUsePace));
        EXPECT_EQ(dialog(), &dlg);
        EXPECT_EQ(dlg.selectedText(), pt::kSpeed);
        EXPECT_NE(dlg.text(pt::kMessage), "");
    }
    set(pt::kSpeed, "");
    set(pt::kPace, "99999999999:59");
    ASSERT_TRUE(platform.click(dlg, pt::kUsePace));
    EXPECT_EQ(dlg.selectedText(), pt::kPace);
    EXPECT_EQ(gval(), 7);
    set(pt::kPace, "100:00");
    ASSERT_TRUE(platform.click(dlg, pt::kUsePace));
    EXPECT_EQ(display(), "100.000000") << "the slowest pace in range";
}

} // namespace
} // namespace zuk::test
