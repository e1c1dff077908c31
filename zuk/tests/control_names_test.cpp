#include "session.h"

#include "zuk/control_names.h"
#include "zuk/resources.h"

#include <string>
#include <utility>

namespace zuk::test {
namespace {

namespace dist = res::distance;
namespace pt = res::pacetime;
namespace pu = res::pulse;
namespace spd = res::speed;
namespace wt = res::weight;
namespace zn = res::zones;

using platform::EditCommand;

struct NameCase {
    int id;
    const char* name;
    const char* tip; // "" for none
};

const NameCase kMainNames[] = {
    {'7',          "7",         "Key: 7"        },
    {'0',          "0",         "Key: 0"        },
    {'.',          ".",         "Keys: ., Comma"},
    {'+',          "+",         "Key: +"        },
    {'-',          "-",         "Key: -"        },
    {'*',          "*",         "Key: *"        },
    {'/',          "/",         "Key: /"        },
    {'^',          "Power",     "Key: ^"        },
    {'=',          "Equals",    "Keys: =, Enter"},
    {kBackspace,   "Backspace", "Key: Backspace"},
    {kDisplay,     "Display",   "Key: Esc"      },
    {kKeypadFrame, "Keypad",    ""              },
};

TEST_F(Session, MainWindowNamesAndTooltips) {
    for (const NameCase& c : kMainNames) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(main.accessibleName(c.id), c.name);
        EXPECT_EQ(main.toolTip(c.id), c.tip);
    }
    const auto menu = main.editMenu(kDisplay);
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0], EditCommand::Copy);
    EXPECT_EQ(menu[1], EditCommand::Paste);
}

// "Clr" shares its id with the display, so only its place in the template names it.
TEST(AccessibleNames, ClrIsNamedByItsPlace) {
    const auto& controls = res::kZukDialog.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].text == "Clr") {
            EXPECT_EQ(AccessibleNameOf(res::kZukDialog, i), "Clear");
        }
        if (controls[i].id == kDisplay && controls[i].text.empty()) {
            EXPECT_EQ(AccessibleNameOf(res::kZukDialog, i), "Display");
        }
    }
}

// Every key a tooltip names must give that button's command when typed.
TEST_F(Session, EveryTooltipNamesKeysThatPressItsButton) {
    for (const platform::ControlTemplate& c : res::kZukControls) {
        const std::string tip = KeyToolTip(c.id);
        if (c.kind != platform::ControlKind::PushButton) {
            EXPECT_EQ(tip, "") << c.id;
            continue;
        }
        SCOPED_TRACE(std::string(c.text));
        ASSERT_FALSE(tip.empty()) << "a button without a key";
        EXPECT_EQ(main.toolTip(c.id), tip);
        for (const auto& [key, ch] : {
                 std::pair{"Enter",     13},
                 {"Esc",       27},
                 {"Backspace", 8 }
        }) {
            if (tip.find(key) != std::string::npos) {
                EXPECT_EQ(CharCommand(ch), c.id) << key;
            }
        }
    }
}

struct DialogNameCase {
    int command;
    int cancel;
    int id;
    const char* name;
    const char* tip;
};

const DialogNameCase kDialogNames[] = {
    {kCmdDistance, dist::kCancel, dist::kFromKilometers, "Kilometers",              ""                                           },
    {kCmdDistance, dist::kCancel, dist::kToInches,       "Inches",                  ""                                           },
    {kCmdDistance, dist::kCancel, dist::kCancel,         "CANCEL",                  ""                                           },
    {kCmdWeight,   wt::kCancel,   wt::kToPound,          "Pound",                   ""                                           },
    {kCmdSpeed,    spd::kCancel,  spd::kFromMinPerMile,  "Minutes per Mile",        ""                                           },
    {kCmdPulse,    pu::kCancel,   pu::kAge,              "Age",                     ""                                           },
    {kCmdPulse,    pu::kCancel,   pu::kRest,             "Resting Heart Rate",      ""                                           },
    {kCmdPulse,    pu::kCancel,   pu::kOk,               "OK",                      ""                                           },
    {kCmdPaceTime, pt::kClose,    pt::kDistance,         "Distance",                "Distance in the unit checked beside it"     },
    {kCmdPaceTime, pt::kClose,    pt::kMi,               "mi",                      "Distance, pace and speed in miles"          },
    {kCmdPaceTime, pt::kClose,    pt::kMarathon,         "Marathon",                "Marathon: 42.195 km"                        },
    {kCmdPaceTime, pt::kClose,    pt::kTime,             "Time",                    "h:mm:ss, m:ss or a number of minutes"       },
    {kCmdPaceTime, pt::kClose,    pt::kPace,             "Pace",                    "m:ss or a number of minutes, per km or mile"},
    {kCmdPaceTime, pt::kClose,    pt::kSpeed,            "Speed",                   "km or miles per hour"                       },
    {kCmdPaceTime, pt::kClose,    pt::kSolve,            "Solve",                   "Fills in what is missing. Key: Enter"       },
    {kCmdPaceTime, pt::kClose,    pt::kPredictions,      "Race predictions",        ""                                           },
    {kCmdPaceTime, pt::kClose,    pt::kUsePace,          "Use pace",                "Puts the pace in minutes on the display"    },
    {kCmdPaceTime, pt::kClose,    pt::kClose,            "Close",                   "Key: Esc"                                   },
    {kCmdZones,    zn::kClose,    zn::kAge,              "Age",                     "Age in years"                               },
    {kCmdZones,    zn::kClose,    zn::kRest,             "Resting heart rate",      "Beats per minute at rest"                   },
    {kCmdZones,    zn::kClose,    zn::kMax,              "Maximum rate (optional)", "Beats per minute; empty: 220 - age"         },
    {kCmdZones,    zn::kClose,    zn::kShow,             "Show",                    "Key: Enter"                                 },
    {kCmdZones,    zn::kClose,    zn::kResult,           "Zones",                   ""                                           },
};

TEST_F(Session, DialogControlsAreNamed) {
    for (const DialogNameCase& c : kDialogNames) {
        SCOPED_TRACE(c.name);
        platform::HeadlessWindow& d = open(c.command);
        EXPECT_EQ(d.accessibleName(c.id), c.name);
        EXPECT_EQ(d.toolTip(c.id), c.tip);
        platform.click(d, c.cancel);
        ASSERT_EQ(dialog(), nullptr);
    }
}

} // namespace
} // namespace zuk::test
