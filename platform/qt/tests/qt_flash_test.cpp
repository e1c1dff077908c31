// The rhythm of a button flash in the Qt backend, on a clock the test moves: a flash of n pushes
// shows the button pushed, up, pushed, ... for equal parts of its span, ends pushed, and is up
// again when its work runs. The button is read in the middle of each part, where no rounding of
// the part's length can move it.
#include "platform/flash_timing.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/testing/qt_test_support.h"
#include "platform/testing/handler_recorder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdint>
#include <vector>

namespace platform {
namespace {

// clang-format off
constexpr ControlTemplate kControls[] = {
    {ControlKind::PushButton, 49, "1", 16, 73, 14, 12, kNoStyle},
};
// clang-format on
constexpr DialogTemplate kMain{
    "MAIN", "Flash", 0, 0, 120, 100, kCaption | kSysMenu | kVisible, DialogFont::System, kControls};

static_assert(FlashTiming::kIdleMs == 40, "the samples below are for a flash of 40 ms");

struct Sample {
    int atMs; // from the flash's start
    bool pushed;
};

struct RhythmCase {
    const char* name;
    int times;
    std::vector<Sample> samples; // alternating, so each one waits for the change it names
};

// Parts of 40 ms / (2n - 1): one push is 40 ms; two are 13.3 ms each; three are 8 ms each.
const RhythmCase kRhythms[] = {
    {"one push",                          1, {{20, true}}                                                 },
    {"two pushes",                        2, {{6, true}, {20, false}, {33, true}}                         },
    {"three pushes (a key typed in ZUK)", 3, {{4, true}, {12, false}, {20, true}, {28, false}, {36, true}}},
};

class QtFlashRhythm : public ::testing::Test {
  protected:
    void SetUp() override {
        platform.setFlashClock([this] { return now; });
        window = &platform.createWindow(kMain, handler);
        QWidget* top = platform.widget(*window);
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        QCoreApplication::processEvents();
        button = qobject_cast<QAbstractButton*>(platform.control(*window, 49));
        ASSERT_NE(button, nullptr);
    }

    // The clock stands at `atMs` until the button shows `pushed`, or fails after a while: the
    // backend's timer fires on real time, and each tick reads this clock.
    bool pushedAt(std::int64_t atMs, bool pushed) {
        now = atMs;
        return testing::waitFor([&] { return button->isDown() == pushed; }, 2000);
    }

    std::int64_t now = 1000;
    QtPlatform platform;
    testing::Log log;
    testing::Recorder handler{log, "main"};
    Window* window = nullptr;
    QAbstractButton* button = nullptr;
};

TEST_F(QtFlashRhythm, PushesInEqualPartsOfItsSpanEndingPushed) {
    for (const RhythmCase& c : kRhythms) {
        SCOPED_TRACE(c.name);
        const std::int64_t start = now;
        bool worked = false;
        bool upWhenWorked = false;
        window->flash(49, c.times, [&] {
            worked = true;
            upWhenWorked = !button->isDown();
        });
        EXPECT_TRUE(button->isDown()) << "pushed at once";
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(s.atMs);
            ASSERT_TRUE(pushedAt(start + s.atMs, s.pushed))
                << "the button should be " << (s.pushed ? "pushed" : "up");
            EXPECT_FALSE(worked) << "the work waits for the flash's end";
        }
        now = start + FlashTiming::kIdleMs + 4;
        ASSERT_TRUE(testing::waitFor([&] { return worked; }, 2000)) << "the flash never ended";
        EXPECT_TRUE(upWhenWorked);
        EXPECT_FALSE(button->isDown());
        EXPECT_FALSE(platform.flashPending());
        now += 1000;
    }
}

// Between its phases a flash sleeps until the next one is due: with the clock standing still
// in the first part of a two-push flash (due 13 ms on), the thread is woken about every 13 ms
// of real time, not over and over.
TEST_F(QtFlashRhythm, SleepsUntilItsNextPhase) {
    const std::int64_t start = now;
    const int before = platform.flashWakeups();
    QElapsedTimer watched;
    watched.start();
    window->flash(49, 2, nullptr);
    QTest::qWait(130);
    // On a loaded machine the wait may last longer: so many more wake-ups, no more.
    const auto watchedMs = static_cast<int>(watched.elapsed());
    EXPECT_TRUE(button->isDown()) << "still in its first part";
    EXPECT_LE(platform.flashWakeups() - before, watchedMs / 13 + 3) << "in " << watchedMs << " ms";
    now = start + FlashTiming::kIdleMs + 4;
    ASSERT_TRUE(testing::waitFor([&] { return !platform.flashPending(); }, 2000));
}

} // namespace
} // namespace platform
