// The order of calls from a backend into program code, the same in every backend.
//
// Program code runs inside call(): calls may nest (a handler opens a modal box whose answer
// runs more code), and user input that arrives meanwhile is held and replayed, in its order,
// once the outermost call has returned. A pending button flash holds input the same way. A
// dialog ended inside a call closes only after it (its onDestroy, then its `ended`), so a
// handler never sees its window vanish under it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace platform {

class CallGate {
  public:
    struct Hooks {
        // Closes an ended dialog by its window serial: onDestroy, then `ended(result)`.
        std::function<void(std::uint64_t window, int result)> finishDialog;
        // True while a button flash holds input back.
        std::function<bool()> flashPending;
        // After every settle, once held input has been replayed.
        std::function<void()> settled;
    };

    explicit CallGate(Hooks hooks) : hooks_(std::move(hooks)) {}

    // Runs program code; after the outermost call the gate settles.
    template <class F> void call(F&& f) {
        enter();
        std::forward<F>(f)();
        leave();
    }
    // The same around something that runs its own loop (a message box): input waits.
    void enter() { ++depth_; }
    void leave() {
        --depth_;
        settleIfIdle();
    }
    // Settles when no call is under way (after a flash has completed, say).
    void settleIfIdle() {
        if (depth_ == 0) {
            settle();
        }
    }

    bool inCall() const { return depth_ > 0; }
    bool replaying() const { return replaying_; }
    // True while user input must wait: program code runs or a flash is pending.
    bool holding() const { return depth_ > 0 || (hooks_.flashPending && hooks_.flashPending()); }
    // Keeps input for replay; it runs as is, so input that calls into the program goes
    // through call() itself.
    // `acts` is false for input that only completes earlier input (a key's release, a move of
    // the mouse): it does not count as waiting input.
    void hold(std::function<void()> input, bool acts = true) {
        held_.push_back(Held{std::move(input), acts});
        actingHeld_ += acts ? 1 : 0;
    }
    // True while held input waits that will act when replayed (a key press, a click, a close).
    bool inputWaiting() const { return actingHeld_ > 0; }

    // Ends a modal dialog: now outside any call, else after the outermost one. A dialog
    // already ending keeps its first result.
    void endDialog(std::uint64_t window, int result);

  private:
    void settle();
    void replay();

    Hooks hooks_;
    std::deque<std::pair<std::uint64_t, int>> endings_;
    struct Held {
        std::function<void()> input;
        bool acts;
    };
    std::deque<Held> held_;
    int actingHeld_ = 0;
    int depth_ = 0;
    bool replaying_ = false;
};

} // namespace platform
