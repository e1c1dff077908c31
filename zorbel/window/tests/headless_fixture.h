// The main dialog started on a fresh headless platform, for the window tests of each feature.
#pragma once

#include "zorbel/window/calc_app.h"
#include "zorbel/window/tests/calc_cases.h"

#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zorbel::window::testing {

using platform::HeadlessPlatform;
using platform::HeadlessWindow;

// One started program on a fresh headless platform, first paint delivered. Message boxes are
// answered at once by the platform; every box must be claimed by the test (TakeBoxes), so a
// box nobody expected fails the test in TearDown.
class CalcWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app_.emplace("Calc", p_);
        app_->InitInstance();
        ASSERT_NE(app_->MainWindow()->Window(), nullptr);
        beforePaintChecked_ = win().checkedIds();
        p_.pump();
    }

    void TearDown() override {
        const auto& boxes = p_.boxes();
        for (std::size_t i = claimed_; i < boxes.size(); ++i)
            ADD_FAILURE() << "unexpected message box \"" << boxes[i].caption << "\": " << boxes[i].text;
    }

    HeadlessWindow& win() { return HeadlessPlatform::of(*app_->MainWindow()->Window()); }
    zorbel::window::TCalc& calc() { return *app_->MainWindow(); }

    // A setup script (calc_cases.h).
    void Input(std::string_view script) {
        std::istringstream in{std::string(script)};
        std::string tok;
        while (in >> tok) {
            SCOPED_TRACE(tok);
            int times = 1;
            if (const std::size_t star = tok.find('*');
                star != std::string::npos && star + 1 < tok.size() &&
                std::isdigit(static_cast<unsigned char>(tok[star + 1]))) {
                times = std::stoi(tok.substr(star + 1));
                tok.resize(star);
            }
            for (int i = 0; i < times; ++i)
                ASSERT_TRUE(Send(tok)) << "input refused";
        }
    }

    bool Send(const std::string& tok) {
        using namespace platform;
        struct Named {
            const char* name;
            int vk;
            int ch;
        };
        static constexpr Named kNamed[] = {
            {"Enter", kVkReturn, 13 },
            {"Right", kVkRight,  0  },
            {"Left",  kVkLeft,   0  },
            {"Up",    kVkUp,     0  },
            {"Down",  kVkDown,   0  },
            {"Back",  kVkBack,   8  },
            {"Esc",   kVkEscape, 27 },
            {"Space", kVkSpace,  ' '},
        };
        for (const Named& n : kNamed)
            if (tok == n.name)
                return p_.key(win(), n.vk, n.ch);
        if (tok == "Tab" || tok == "BackTab")
            return p_.key(win(), kVkTab, 9, tok == "BackTab");
        if (tok.size() > 1 && tok[0] == '#')
            return p_.click(win(), std::stoi(tok.substr(1)));
        if (const std::optional<EditStep> e = ParseEditStep(tok))
            return e->menu ? p_.chooseEditMenu(win(), e->control, e->command)
                           : p_.shortcut(win(), e->letter, e->shift);
        if (tok.starts_with("clip=")) {
            p_.setClipboardText(tok.substr(5));
            return true;
        }
        if (tok.starts_with("track"))
            return p_.scroll(win(), kScroll, platform::ScrollAction::ThumbTrack, std::stoi(tok.substr(5)));
        if (tok.size() == 1)
            return p_.typeChar(win(), static_cast<unsigned char>(tok[0]));
        ADD_FAILURE() << "bad script token " << tok;
        return false;
    }

    // The boxes shown since the last call, as "caption|text".
    std::vector<std::string> TakeBoxes() {
        std::vector<std::string> out;
        const auto& boxes = p_.boxes();
        for (; claimed_ < boxes.size(); ++claimed_)
            out.push_back(boxes[claimed_].caption + "|" + boxes[claimed_].text);
        return out;
    }

    std::string Entry() { return win().text(kLilStat); }
    std::string Stack() { return win().text(kBigStat); }

    HeadlessPlatform p_;
    std::optional<TCalcApp> app_;
    std::vector<int> beforePaintChecked_;
    std::size_t claimed_ = 0;
};

} // namespace zorbel::window::testing
