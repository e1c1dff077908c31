#include "session.h"

namespace zuk::test {
namespace {

namespace pu = res::pulse;

using pu::kAge;
using pu::kCancel;
using pu::kOk;
using pu::kRest;

struct PulseCase {
    const char* name;
    const char* age;
    const char* rest;
    const char* result;         // nullptr: refused with a beep, dialog stays open
    int refused = 0;            // the field that then takes the focus with its text selected
    const char* said = nullptr; // what the screen reader is told then
};

const PulseCase kPulseCases[] = {
    {"30 and 60",                     "30",                     "60",         "138 to 151 beats per minute (23 to 25 per 10 seconds).", 0,     nullptr                           },
    {"40 and 70",                     "40",                     "70",         "136 to 147 beats per minute (22 to 24 per 10 seconds).", 0,     nullptr                           },
    {"fractions are cut off",         "33",                     "61",         "136 to 149 beats per minute (22 to 24 per 10 seconds).", 0,
     nullptr                                                                                                                                                                     },
    {"no range check",                "240",                    "40",         "4 to -2 beats per minute (0 to 0 per 10 seconds).",      0,     nullptr                           },
    {"zeros",                         "0",                      "0",          "132 to 154 beats per minute (22 to 25 per 10 seconds).", 0,     nullptr                           },
    {"text after the number ignored", "30years",                " 60",
     "138 to 151 beats per minute (23 to 25 per 10 seconds).",                                                                          0,     nullptr                           },
    {"fractional age",                "30.5",                   "60",         "137 to 150 beats per minute (22 to 25 per 10 seconds).", 0,     nullptr                           },
    {"only 19 characters read",       "0000000000000000000030", "0",
     "132 to 154 beats per minute (22 to 25 per 10 seconds).",                                                                          0,     nullptr                           },
    {"large rates printed in full",   "220",                    "2147483647",
     "858993458 to 644245094 beats per minute (143165576 to 107374182 per 10 seconds).",                                                0,     nullptr                           },
    {"empty age",                     "",                       "60",         nullptr,                                                  kAge,  "Age: not a number"               },
    {"empty resting rate",            "30",                     "",           nullptr,                                                  kRest, "Resting Heart Rate: not a number"},
    {"both empty",                    "",                       "",           nullptr,                                                  kAge,  "Age: not a number"               },
    {"resting rate not a number",     "30",                     "x60",        nullptr,                                                  kRest, "Resting Heart Rate: not a number"},
    {"age not a number",              "abc",                    "60",         nullptr,                                                  kAge,  "Age: not a number"               },
    {"point alone",                   ".",                      "60",         nullptr,                                                  kAge,  "Age: not a number"               },
    {"inf is no number",              "inf",                    "60",         nullptr,                                                  kAge,  "Age: not a number"               },
    {"rate not finite",               "1e999",                  "60",         nullptr,                                                  kAge,  "Age: out of range"               },
    {"rate beyond 32 bits",           "220",                    "6000000000", nullptr,                                                  kRest, "Resting Heart Rate: out of range"},
    {"rate below 32 bits",            "-6000000000",            "0",          nullptr,                                                  kAge,  "Age: out of range"               },
};

class Pulse : public Session {};

TEST_F(Pulse, OkShowsTheTrainingRangeOrBeeps) {
    for (const PulseCase& c : kPulseCases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessPlatform p;
        MainWindow program(p);
        platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
        p.typeText(w, "7");
        ASSERT_TRUE(p.menu(w, kCmdPulse));
        platform::HeadlessWindow* dlg = p.activeModal();
        ASSERT_NE(dlg, nullptr);
        ASSERT_EQ(dlg->name(), "PULSE");
        EXPECT_TRUE(p.setEditText(*dlg, kAge, c.age));
        EXPECT_TRUE(p.setEditText(*dlg, kRest, c.rest));
        EXPECT_TRUE(p.click(*dlg, kOk));
        if (c.result) {
            ASSERT_EQ(p.boxes().size(), 1u);
            EXPECT_EQ(p.boxes()[0].caption, "Target Heart Rate:");
            EXPECT_EQ(p.boxes()[0].text, c.result);
            EXPECT_EQ(p.boxes()[0].owner, "PULSE");
            EXPECT_EQ(p.beeps(), 0);
            EXPECT_EQ(p.activeModal(), nullptr);
            EXPECT_EQ(w.text(kDisplay), "7.000000");
        } else {
            EXPECT_TRUE(p.boxes().empty());
            EXPECT_EQ(p.beeps(), 1);
            EXPECT_EQ(p.activeModal(), dlg);
            EXPECT_EQ(dlg->focus(), std::optional<platform::ControlId>(c.refused));
            EXPECT_EQ(dlg->selectedText(), c.refused);
            ASSERT_FALSE(p.announcements().empty());
            EXPECT_EQ(p.announcements().back().kind, platform::AnnouncementRecord::Kind::Spoken);
            EXPECT_EQ(p.announcements().back().text, c.said);
            EXPECT_EQ(dlg->text(pu::kAgeLabel), "Age") << "the dialog's texts stay: it is said, not shown";
        }
        EXPECT_EQ(program.state().Gval, 7);
    }
}

TEST_F(Pulse, TheDialogIsOpenWhileTheBoxIsUp) {
    bool wasOpen = false;
    platform.setBoxCallback([&](const platform::BoxRecord&) { wasOpen = dialog() != nullptr; });
    platform::HeadlessWindow& dlg = open(kCmdPulse);
    platform.setEditText(dlg, kAge, "30");
    platform.setEditText(dlg, kRest, "60");
    platform.click(dlg, kOk);
    EXPECT_TRUE(wasOpen);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(Pulse, CancelEscAndEnter) {
    type("12");
    platform::HeadlessWindow& dlg = open(kCmdPulse);
    platform.setEditText(dlg, kAge, "30");
    platform.setEditText(dlg, kRest, "60");
    EXPECT_TRUE(platform.command(dlg, platform::kIdOk, platform::CommandSource::DialogKey));
    EXPECT_EQ(dialog(), &dlg) << "command 1 is no button of this dialog";
    EXPECT_TRUE(platform.typeChar(dlg, '\x1b'));
    EXPECT_EQ(dialog(), nullptr) << "Esc is Cancel";
    EXPECT_TRUE(platform.boxes().empty());
    EXPECT_EQ(display(), "12.000000");
    EXPECT_EQ(State().lpfnPulseProc, nullptr);

    platform::HeadlessWindow& again = open(kCmdPulse);
    EXPECT_EQ(again.text(kAge), "");
    EXPECT_EQ(again.text(kRest), "");
    EXPECT_TRUE(platform.click(again, kCancel));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(platform.boxes().empty());

    // Enter in a field is OK, the default button.
    platform::HeadlessWindow& third = open(kCmdPulse);
    platform.setEditText(third, kAge, "30");
    platform.setEditText(third, kRest, "60");
    EXPECT_TRUE(platform.typeChar(third, '\r'));
    ASSERT_EQ(platform.boxes().size(), 1U);
    EXPECT_EQ(platform.boxes()[0].text, "138 to 151 beats per minute (23 to 25 per 10 seconds).");
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(Pulse, TheCalculatorIsUntouched) {
    type("2+");
    platform::HeadlessWindow& dlg = open(kCmdPulse);
    platform.setEditText(dlg, kAge, "30");
    platform.setEditText(dlg, kRest, "60");
    platform.click(dlg, kOk);
    EXPECT_EQ(State().n1, 2);
    EXPECT_EQ(State().At, NOP);
    type("3=");
    EXPECT_EQ(display(), "5.000000");
}

} // namespace
} // namespace zuk::test
