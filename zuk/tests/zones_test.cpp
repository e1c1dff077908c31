#include "session.h"

#include "zuk/zones.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zuk::test {
namespace {

namespace zn = res::zones;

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
     "Zone 4 (80-90%): 164-177 bpm\nZone 5 (90-100%): 177-190 bpm",                 {}              },
    {"given maximum",
     {"30", "50", "200"},
     "Zone 1 (50-60%): 125-140 bpm\nZone 2 (60-70%): 140-155 bpm\nZone 3 (70-80%): 155-170 bpm\n"
     "Zone 4 (80-90%): 170-185 bpm\nZone 5 (90-100%): 185-200 bpm",                 {}              },
    {"bounds cut toward zero",
     {"33", "61", ""},
     "Zone 1 (50-60%): 124-136 bpm\nZone 2 (60-70%): 136-149 bpm\nZone 3 (70-80%): 149-161 bpm\n"
     "Zone 4 (80-90%): 161-174 bpm\nZone 5 (90-100%): 174-187 bpm",                 {}              },
    {"a bound of exactly 105 is not cut down",
     {"67.8", "34.2", ""},
     "Zone 1 (50-60%): 93-105 bpm\nZone 2 (60-70%): 105-116 bpm\nZone 3 (70-80%): 116-128 bpm\n"
     "Zone 4 (80-90%): 128-140 bpm\nZone 5 (90-100%): 140-152 bpm",                 {}              },
    {"empty age",                              {"", "60", ""},             nullptr, ZonesField::Age },
    {"age no number",                          {"x", "60", ""},            nullptr, ZonesField::Age },
    {"age zero",                               {"0", "60", ""},            nullptr, ZonesField::Age },
    {"empty rest",                             {"30", "", ""},             nullptr, ZonesField::Rest},
    {"rest with text after it",                {"30", "60bpm", ""},        nullptr, ZonesField::Rest},
    {"bad maximum",                            {"30", "60", "-1"},         nullptr, ZonesField::Max },
    {"rest not below maximum",                 {"30", "190", ""},          nullptr, ZonesField::Rest},
    {"age past the maximum",                   {"120", "110", ""},         nullptr, ZonesField::Rest},
    {"bounds beyond 32 bits",                  {"30", "60", "9999999999"}, nullptr, ZonesField::Max },
};

TEST(Zones, FiveZonesOfTheReserve) {
    for (const ZonesCase& c : kZonesCases) {
        SCOPED_TRACE(c.name);
        const std::variant<Zones, ZonesRefusal> got = HeartRateZones(c.in);
        if (c.refused) {
            ASSERT_TRUE(std::holds_alternative<ZonesRefusal>(got));
            EXPECT_EQ(std::get<ZonesRefusal>(got).field, *c.refused);
        } else {
            ASSERT_TRUE(std::holds_alternative<Zones>(got));
            EXPECT_EQ(std::get<Zones>(got).text, c.zones);
        }
    }
}

// Every age and every pair of rates in tenths, typed as a user types them ("67.8"), against
// the bounds worked out in tenths as integers: k tenths of the reserve above the resting rate
// R is (10 R + k (M - R)) / 100 beats, cut down. A double holds most tenths a little off, so
// a bound of exactly 105 can come out a hair below it.
TEST(Zones, EveryBoundOfRatesInTenthsIsExact) {
    std::vector<std::string> text(3001);
    for (std::size_t t = 0; t < text.size(); ++t) {
        text[t] = std::to_string(t / 10) + "." + std::to_string(t % 10);
    }
    int wrong = 0;
    const auto check = [&](std::size_t age, std::size_t rest, std::size_t max) {
        const std::variant<ZoneBounds, ZonesRefusal> got =
            HeartRateZoneBounds({age > 0 ? text[age] : "", text[rest], age > 0 ? "" : text[max]});
        const auto* bounds = std::get_if<ZoneBounds>(&got);
        bool right = bounds != nullptr;
        for (int k = 5; k <= 10 && right; ++k) {
            const auto exact = static_cast<int>((10 * rest + k * (max - rest)) / 100);
            right = (*bounds)[static_cast<std::size_t>(k - 5)] == exact;
        }
        if (!right && ++wrong <= 5) {
            ADD_FAILURE() << "age " << (age > 0 ? text[age] : "none") << ", rest " << text[rest]
                          << ", maximum " << text[max];
        }
    };
    for (std::size_t age = 10; age <= 1200; ++age) {
        for (std::size_t rest = 200; rest < 2200 - age; ++rest) {
            check(age, rest, 2200 - age);
        }
    }
    for (std::size_t rest = 200; rest < 3000; ++rest) {
        for (std::size_t max = rest + 1; max <= 3000; ++max) {
            check(0, rest, max);
        }
    }
    EXPECT_EQ(wrong, 0) << "pairs with a bound off";
}

TEST(Zones, RefusalsSayWhy) {
    const struct {
        const char* name;
        ZonesInput in;
        ZonesField field;
        const char* line;
    } cases[] = {
        {"no age, no maximum",
         {"", "60", ""},
         ZonesField::Age,
         "Age: type a number from 1 to 120, or a maximum rate"                                                       },
        {"age 300",
         {"300", "60", ""},
         ZonesField::Age,
         "Age: type a number from 1 to 120, or a maximum rate"                                                       },
        {"bad age with a maximum", {"x", "60", "190"}, ZonesField::Age,  "Age: type a number from 1 to 120"          },
        {"resting rate 10",        {"30", "10", ""},   ZonesField::Rest, "Resting rate: type a number from 20 to 300"},
        {"resting rate 301",
         {"30", "301", ""},
         ZonesField::Rest,
         "Resting rate: type a number from 20 to 300"                                                                },
        {"maximum in 10 digits",
         {"30", "60", "2147483647.9"},
         ZonesField::Max,
         "Maximum rate: type a number from 20 to 300, or leave it empty"                                             },
        {"maximum 19",
         {"", "60", "19"},
         ZonesField::Max,
         "Maximum rate: type a number from 20 to 300, or leave it empty"                                             },
        {"rest above maximum",
         {"", "100", "90"},
         ZonesField::Rest,
         "Resting rate must be below the maximum rate"                                                               },
        {"rest at the maximum",
         {"120", "100", ""},
         ZonesField::Rest,
         "Resting rate must be below the maximum rate"                                                               },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::variant<Zones, ZonesRefusal> got = HeartRateZones(c.in);
        ASSERT_TRUE(std::holds_alternative<ZonesRefusal>(got));
        EXPECT_EQ(std::get<ZonesRefusal>(got).field, c.field);
        EXPECT_EQ(std::get<ZonesRefusal>(got).line, c.line);
    }
}

TEST(Zones, AMaximumNeedsNoAgeAndIsSaid) {
    const std::variant<Zones, ZonesRefusal> got = HeartRateZones({"", "60", "190"});
    ASSERT_TRUE(std::holds_alternative<Zones>(got));
    EXPECT_EQ(std::get<Zones>(got).text, std::get<Zones>(HeartRateZones({"30", "60", ""})).text);
    EXPECT_EQ(
        std::get<Zones>(got).spoken,
        "Zone 1, 50 to 60 percent, 125 to 138 beats per minute. Zone 2, 60 to 70 percent, 138 to 151 "
        "beats per minute. Zone 3, 70 to 80 percent, 151 to 164 beats per minute. Zone 4, 80 to 90 "
        "percent, 164 to 177 beats per minute. Zone 5, 90 to 100 percent, 177 to 190 beats per minute.");
    const std::variant<Zones, ZonesRefusal> ends = HeartRateZones({"", "20", "300"});
    ASSERT_TRUE(std::holds_alternative<Zones>(ends));
    EXPECT_EQ(std::get<Zones>(ends).text.substr(0, 28), "Zone 1 (50-60%): 160-188 bpm");
}

class ZonesDialog : public Session {
  protected:
    platform::HeadlessWindow& dlg = open(kCmdZones);

    // The last text said to the screen reader, not a label's change (which it does not say).
    std::string lastSaid() const {
        const auto& all = platform.announcements();
        for (auto a = all.rbegin(); a != all.rend(); ++a) {
            if (a->kind == platform::AnnouncementRecord::Kind::Spoken) {
                return a->text;
            }
        }
        return {};
    }
};

TEST_F(ZonesDialog, ShowFillsTheZonesAndStaysOpen) {
    EXPECT_EQ(dlg.caption(), "Heart-Rate Zones");
    ASSERT_TRUE(platform.setEditText(dlg, zn::kAge, "30"));
    ASSERT_TRUE(platform.setEditText(dlg, zn::kRest, "60"));
    ASSERT_TRUE(platform.click(dlg, zn::kShow));
    EXPECT_EQ(dlg.text(zn::kResult), std::get<Zones>(HeartRateZones({"30", "60", ""})).text);
    EXPECT_EQ(dialog(), &dlg);

    ASSERT_TRUE(platform.setEditText(dlg, zn::kMax, "200"));
    ASSERT_TRUE(platform.typeChar(dlg, '\r'));
    EXPECT_EQ(dlg.text(zn::kResult), std::get<Zones>(HeartRateZones({"30", "60", "200"})).text);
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
    EXPECT_EQ(lastSaid(), "Resting rate: type a number from 20 to 300") << "the reason, not only the beep";
    ASSERT_TRUE(platform.typeChar(dlg, '\x1b'));
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(ZonesDialog, AMaximumNeedsNoAgeAndAnEditClearsTheZones) {
    ASSERT_TRUE(platform.setEditText(dlg, zn::kRest, "60"));
    ASSERT_TRUE(platform.setEditText(dlg, zn::kMax, "190"));
    ASSERT_TRUE(platform.click(dlg, zn::kShow));
    EXPECT_EQ(platform.beeps(), 0);
    EXPECT_EQ(dlg.text(zn::kResult), std::get<Zones>(HeartRateZones({"30", "60", ""})).text);
    EXPECT_EQ(lastSaid(), std::get<Zones>(HeartRateZones({"30", "60", ""})).spoken);
    ASSERT_TRUE(platform.setEditText(dlg, zn::kMax, "19"));
    EXPECT_EQ(dlg.text(zn::kResult), "") << "no longer follows";
    ASSERT_TRUE(platform.typeChar(dlg, '\r'));
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_EQ(dlg.selectedText(), zn::kMax);
    EXPECT_EQ(dlg.text(zn::kMessage), "Maximum rate: type a number from 20 to 300, or leave it empty");
    EXPECT_EQ(lastSaid(), dlg.text(zn::kMessage));
    ASSERT_TRUE(platform.setEditText(dlg, zn::kAge, "300"));
    EXPECT_EQ(dlg.text(zn::kMessage), "");
    ASSERT_TRUE(platform.setEditText(dlg, zn::kMax, ""));
    ASSERT_TRUE(platform.click(dlg, zn::kShow));
    EXPECT_EQ(dlg.selectedText(), zn::kAge) << "age 300 selects the age";
}

} // namespace
} // namespace zuk::test
