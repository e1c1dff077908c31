// The length of a button flash against a queue of typed keys, on a fake clock.
#include "platform/flash_timing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

namespace platform {
namespace {

// A window that takes typed keys one flash after another, as the backends do: each key's
// flash starts when the one before has ended (or when the key arrives, if later); keys that
// arrive meanwhile wait and cut the running flash short.
struct Typed {
    std::vector<std::int64_t> flashStart, flashEnd; // per key, in ms
};

Typed typeKeys(const std::vector<std::int64_t>& arrivals) {
    Typed out;
    FlashTiming flash;
    std::size_t next = 0;
    std::int64_t free = 0; // when the window is idle again
    std::deque<std::int64_t> waiting;
    while (next < arrivals.size() || !waiting.empty()) {
        if (waiting.empty()) {
            waiting.push_back(arrivals[next++]);
        }
        const std::int64_t start = std::max(free, waiting.front());
        waiting.pop_front();
        while (next < arrivals.size() && arrivals[next] <= start) {
            waiting.push_back(arrivals[next++]);
        }
        flash.start(start, !waiting.empty());
        while (next < arrivals.size() && arrivals[next] < flash.end()) {
            flash.inputArrived(arrivals[next]);
            waiting.push_back(arrivals[next++]);
        }
        out.flashStart.push_back(start);
        out.flashEnd.push_back(flash.end());
        free = flash.end();
    }
    return out;
}

TEST(FlashTiming, FlashesAreShortWhileKeysWaitAndPlainlySeenOtherwise) {
    struct Case {
        const char* name;
        int keys;
        std::int64_t every; // ms between two keys
    } cases[] = {
        {"100 keys at once",           100, 0  },
        {"auto-repeat, 25 a second",   50,  40 },
        {"a fast typist, 12 a second", 30,  83 },
        {"a human pace, 8 a second",   20,  125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int64_t> arrivals;
        for (int i = 0; i < c.keys; ++i) {
            arrivals.push_back(i * c.every);
        }
        const Typed t = typeKeys(arrivals);
        ASSERT_EQ(t.flashEnd.size(), arrivals.size());
        for (std::size_t i = 0; i < arrivals.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(t.flashEnd[i] - t.flashStart[i], FlashTiming::kFrameMs) << "every flash shows a frame";
            EXPECT_LE(t.flashEnd[i] - t.flashStart[i], FlashTiming::kIdleMs);
            if (i > 0) {
                EXPECT_GE(t.flashStart[i], t.flashEnd[i - 1]) << "one after another, in order";
            }
        }
        // Worked off at 50 keys a second or more: never behind by more than the keys' count
        // at 20 ms each, plus the first flash.
        const std::int64_t drained = t.flashEnd.back() - arrivals.front();
        EXPECT_LE(drained, arrivals.back() + FlashTiming::kIdleMs + 20 * std::int64_t(arrivals.size()));
        if (c.every >= FlashTiming::kIdleMs) {
            // Nothing waits: each key flashes as long as into an idle window.
            for (std::size_t i = 0; i < arrivals.size(); ++i) {
                EXPECT_EQ(t.flashEnd[i] - t.flashStart[i], FlashTiming::kIdleMs);
            }
            EXPECT_EQ(drained, arrivals.back() + FlashTiming::kIdleMs) << "never falls behind";
        }
    }
    // 100 keys at once: one frame each while others wait; the last, with none behind it, as
    // long as into an idle window.
    const Typed burst = typeKeys(std::vector<std::int64_t>(100, 0));
    EXPECT_EQ(burst.flashEnd.back(), 99 * FlashTiming::kFrameMs + FlashTiming::kIdleMs);
}

TEST(FlashTiming, AKeyDuringAnIdleFlashCutsItToOneFrameFromItsStart) {
    FlashTiming f;
    f.start(1000, false);
    EXPECT_EQ(f.end(), 1040);
    EXPECT_FALSE(f.cut());
    f.inputArrived(1005);
    EXPECT_EQ(f.end(), 1016) << "not before one frame";
    EXPECT_TRUE(f.cut());
    f.start(2000, false);
    f.inputArrived(2030);
    EXPECT_EQ(f.end(), 2030) << "past the frame: ends at once";
    f.start(3000, true);
    EXPECT_EQ(f.end(), 3016);
    f.inputArrived(3001);
    EXPECT_EQ(f.end(), 3016);
}

} // namespace
} // namespace platform
