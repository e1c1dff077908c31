#include "session.h"

#include "zuk/control_names.h"
#include "zuk/resources.h"

#include <string>
#include <utility>

namespace zuk::test {
namespace {

using platform::EditCommand;

struct NameCase {
    int id;
    const char* name;
    const char* tip; // "" for none
};

const NameCase kMainNames[] = {
    {'7',      "7",         "Key: 7"        },
    {'0',      "0",         "Key: 0"        },
    {'.',      ".",         "Key: ."        },
    {'+',      "+",         "Key: +"        },
    {'-',      "-",         "Key: -"        },
    {'*',      "*",         "Key: *"        },
    {'/',      "/",         "Key: /"        },
    {'^',      "Power",     "Key: ^"        },
    {'=',      "Equals",    "Keys: =, Enter"},
    {8,        "Backspace", "Key: Backspace"},
    {kDisplay, "Display",   "Key: Esc"      },
    {1017,     "Keypad",    ""              },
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
    {kCmdDistance, 111, 101, "Kilometers",              ""                                           },
    {kCmdDistance, 111, 126, "Inches",                  ""                                           },
    {kCmdDistance, 111, 111, "CANCEL",                  ""                                           },
    {kCmdWeight,   233, 204, "Pound",                   ""                                           },
    {kCmdSpeed,    333, 331, "Minutes per Mile",        ""                                           },
    {kCmdPulse,    915, 923, "Age",                     ""                                           },
    {kCmdPulse,    915, 924, "Resting Heart Rate",      ""                                           },
    {kCmdPulse,    915, 914, "OK",                      ""                                           },
    {kCmdPaceTime, 510, 501, "Distance",                "Distance in the unit checked beside it"     },
    {kCmdPaceTime, 510, 503, "mi",                      "Distance, pace and speed in miles"          },
    {kCmdPaceTime, 510, 514, "Marathon",                "Marathon: 42.195 km"                        },
    {kCmdPaceTime, 510, 504, "Time",                    "h:mm:ss, m:ss or a number of minutes"       },
    {kCmdPaceTime, 510, 505, "Pace",                    "m:ss or a number of minutes, per km or mile"},
    {kCmdPaceTime, 510, 506, "Speed",                   "km or miles per hour"                       },
    {kCmdPaceTime, 510, 507, "Solve",                   "Fills in what is missing. Key: Enter"       },
    {kCmdPaceTime, 510, 508, "Race predictions",        ""                                           },
    {kCmdPaceTime, 510, 509, "Use pace",                "Puts the pace in minutes on the display"    },
    {kCmdPaceTime, 510, 510, "Close",                   "Key: Esc"                                   },
    {kCmdZones,    605, 601, "Age",                     "Age in years"                               },
    {kCmdZones,    605, 602, "Resting heart rate",      "Beats per minute at rest"                   },
    {kCmdZones,    605, 603, "Maximum rate (optional)", "Beats per minute; empty: 220 - age"         },
    {kCmdZones,    605, 604, "Show",                    "Key: Enter"                                 },
    {kCmdZones,    605, 606, "Zones",                   ""                                           },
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
