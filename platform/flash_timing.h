// How long a button flash lasts, the same for every backend that shows one for a while.
//
// A key typed into an idle window flashes its button for kIdleMs, plainly seen, and then acts.
// Once further input waits behind the flash, it lasts one frame (kFrameMs) from its start, or
// ends at once when that frame is already over: a burst of keys is worked off at
// 1000 / kFrameMs keys a second, in order, and each key still shows its pushed look for a
// frame. Times are milliseconds on any steady clock.
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

class FlashTiming {
  public:
    static constexpr int kIdleMs = 40;
    static constexpr int kFrameMs = 16;

    // A flash starts at `now`; `inputWaiting` tells whether input already waits behind it.
    void start(std::int64_t now, bool inputWaiting) {
        start_ = now;
        end_ = now + (inputWaiting ? kFrameMs : kIdleMs);
    }
    // Input that will act arrived at `now` while the flash runs: its end is pulled in.
    void inputArrived(std::int64_t now) { end_ = std::min(end_, std::max(now, start_ + kFrameMs)); }

    std::int64_t started() const { return start_; }
    std::int64_t end() const { return end_; }
    // True once the flash was cut short: a repeated flash then shows one push for its frame.
    bool cut() const { return end_ - start_ < kIdleMs; }

  private:
    std::int64_t start_ = 0;
    std::int64_t end_ = 0;
};

} // namespace platform
