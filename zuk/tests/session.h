// A fresh ZUK session on the headless backend, for the logic tests.
#pragma once

#include "platform/headless/headless_platform.h"
#include "zuk/zuk.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zuk::test {

class Session : public ::testing::Test {
  protected:
    platform::HeadlessPlatform platform;
    MainWindow zuk{platform};
    platform::HeadlessWindow& main = platform::HeadlessPlatform::of(zuk.window());

    // The values of this session's program.
    ZukState& State() { return zuk.state(); }

    // Types `keys` on the main window (Enter "\r", Esc "\x1b", Backspace "\b").
    void type(std::string_view keys) {
        for (char c : keys) {
            ASSERT_TRUE(platform.typeChar(main, static_cast<unsigned char>(c))) << "refused: " << int(c);
        }
    }
    std::string display() const { return main.text(kDisplay); }
    double gval() const { return zuk.state().Gval; }
    platform::HeadlessWindow* dialog() const { return platform.activeModal(); }

    // Opens a menu dialog and returns it.
    platform::HeadlessWindow& open(int command) {
        EXPECT_TRUE(platform.menu(main, command));
        platform::HeadlessWindow* d = dialog();
        if (d == nullptr) {
            ADD_FAILURE() << "no dialog opened by " << command;
            return main;
        }
        return *d;
    }
};

} // namespace zuk::test
