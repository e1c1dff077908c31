#include "platform/call_gate.h"

namespace platform {

void CallGate::endDialog(std::uint64_t window, int result) {
    for (const auto& e : endings_) {
        if (e.first == window) {
            return;
        }
    }
    endings_.emplace_back(window, result);
    settleIfIdle();
}

void CallGate::settle() {
    // Closing a dialog runs program code (onDestroy, `ended`), which may end further dialogs.
    ++depth_;
    while (!endings_.empty()) {
        auto [window, result] = endings_.front();
        endings_.pop_front();
        hooks_.finishDialog(window, result);
    }
    --depth_;
    replay();
    if (hooks_.settled) {
        hooks_.settled();
    }
}

void CallGate::replay() {
    if (replaying_) {
        return; // the outer replay goes on with the rest
    }
    replaying_ = true;
    while (!held_.empty() && !holding()) {
        Held next = std::move(held_.front());
        held_.pop_front();
        actingHeld_ -= next.acts ? 1 : 0;
        next.input();
    }
    replaying_ = false;
}

} // namespace platform
