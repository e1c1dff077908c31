#include "platform/call_gate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
namespace {

// A gate whose hooks write what happens into one log.
struct GateFixture : ::testing::Test {
    std::string log;
    bool flash = false;
    CallGate gate{
        CallGate::Hooks{
                        [this](std::uint64_t window, int result) {
                log += "end" + std::to_string(window) + "=" + std::to_string(result) + " ";
            }, [this] { return flash; },
                        [this] { log += "settled "; },
                        }
    };

    // Input as a backend delivers it: now, or held while the gate holds.
    void input(const std::string& name) {
        auto run = [this, name] { gate.call([&] { log += name + " "; }); };
        if (gate.holding()) {
            gate.hold(run);
        } else {
            run();
        }
    }
};

TEST_F(GateFixture, InputDuringACallWaitsForTheOutermostToReturn) {
    gate.call([&] {
        log += "outer ";
        input("a");
        gate.call([&] {
            log += "inner ";
            input("b");
        });
        log += "after-inner ";
    });
    // Each replayed input is a call of its own, settled when it returns.
    EXPECT_EQ(log, "outer inner after-inner a settled b settled settled ");
}

TEST_F(GateFixture, DialogEndsAfterTheCallWithItsFirstResult) {
    gate.call([&] {
        gate.endDialog(7, 1);
        gate.endDialog(7, 2);
        log += "handler ";
    });
    EXPECT_EQ(log, "handler end7=1 settled ");
    log.clear();
    gate.endDialog(8, 3);
    EXPECT_EQ(log, "end8=3 settled ") << "outside any call: at once";
}

TEST_F(GateFixture, AFlashHoldsInputUntilItIsOver) {
    flash = true;
    input("a");
    input("b");
    EXPECT_EQ(log, "");
    gate.settleIfIdle();
    EXPECT_EQ(log, "settled ") << "still flashing";
    flash = false;
    log.clear();
    gate.settleIfIdle();
    EXPECT_EQ(log, "a settled b settled settled ");
}

TEST_F(GateFixture, ABoxLoopHoldsInputLikeACall) {
    gate.enter();
    EXPECT_TRUE(gate.inCall());
    input("a");
    EXPECT_EQ(log, "");
    gate.leave();
    EXPECT_FALSE(gate.inCall());
    EXPECT_EQ(log, "a settled settled ");
}

TEST(CallGate, TheGateTellsWaitingInputFromInputThatOnlyCompletesEarlierInput) {
    bool flashing = true;
    CallGate gate(CallGate::Hooks{[](std::uint64_t, int) {}, [&] { return flashing; }, {}});
    std::vector<int> ran;
    gate.hold([&] { ran.push_back(1); }, false); // a key's release
    EXPECT_FALSE(gate.inputWaiting());
    gate.hold([&] { ran.push_back(2); }); // the next key's press
    EXPECT_TRUE(gate.inputWaiting());
    flashing = false;
    gate.settleIfIdle();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(gate.inputWaiting());
}

} // namespace
} // namespace platform
