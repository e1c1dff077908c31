// Button flashes of the Qt backend (internal to the backend): one after another on a timer,
// the button pushed without blocking painting, for as long as FlashTiming says. Input meanwhile
// is held by the call gate and cuts the flash short.
#pragma once

#include "platform/flash_timing.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <functional>

class QObject;

namespace platform {

class FlashQueue {
  public:
    struct Hooks {
        // Runs a flash's work as program code (through the call gate).
        std::function<void(const std::function<void()>&)> call;
        // True while input that will act waits behind the flash.
        std::function<bool()> inputWaiting;
        // True while the window that asked for a flash is alive.
        std::function<bool(std::uint64_t window)> windowAlive;
        // After a flash has ended and its work has run, unless the next one starts from the
        // queue.
        std::function<void()> ended;
    };

    // The timer's tick runs in `context`'s thread and ends with it.
    FlashQueue(QObject* context, Hooks hooks);

    // Flashes `button` `times` times (at least once), then runs `then`: at once when the queue
    // is empty, else after the flashes before it.
    void request(QWidget* button, std::uint64_t window, int times, std::function<void()> then);
    // Input that will act was held while a flash runs: the flash ends sooner.
    void inputArrived();
    // The window's flashes still show, but their work is not done.
    void forgetWork(std::uint64_t window);

    bool pending() const { return !flashes_.empty(); }
    // For tests: the milliseconds flashes are timed by, instead of the real clock; none for it.
    void setClock(std::function<std::int64_t()> now) { clock_ = std::move(now); }
    // For tests: how often the timer has woken the thread.
    int wakeups() const { return wakeups_; }

  private:
    struct Flash {
        QPointer<QWidget> button;
        std::uint64_t window;
        int times;
        std::function<void()> then;
    };

    void start();
    void tick();
    void scheduleTick();
    // The phase of the front flash at `now`: 0 pushed, 1 up, 2 pushed, ...
    int phaseAt(std::int64_t now) const;
    std::int64_t nowMs() const;

    Hooks hooks_;
    std::deque<Flash> flashes_;
    bool running_ = false;
    FlashTiming timing_;
    int phase_ = 0;
    int wakeups_ = 0;
    QElapsedTimer realClock_;
    std::function<std::int64_t()> clock_;
    QTimer timer_;
};

} // namespace platform
