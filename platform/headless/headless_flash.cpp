// Button flashes of the headless platform: recorded, completed at once or held until a test
// lets them go (setFlashDeferred).
#include "platform/headless/headless_platform.h"

#include "platform/call_gate.h"

#include <utility>

namespace platform {

void HeadlessPlatform::setFlashObserver(std::function<void(const FlashRecord&, HeadlessWindow&)> observer) {
    flashObserver_ = std::move(observer);
}

void HeadlessPlatform::setFlashDeferred(bool deferred) {
    flashDeferred_ = deferred;
}

void HeadlessPlatform::flashButton(HeadlessWindow& w, ControlId id, int times, std::function<void()> then) {
    int index = w.indexOf(id);
    if (index < 0 || !w.alive_) {
        if (then) {
            gate_.call(then);
        }
        return;
    }
    FlashRecord record{std::string(w.name()), id, times, nextSeq()};
    flashes_.push_back(record);
    auto& control = w.controls_[static_cast<std::size_t>(index)];
    control.pushed = true;
    if (flashObserver_) {
        flashObserver_(record, w);
    }
    if (flashDeferred_) {
        pendingFlashes_.push_back(PendingFlash{w.serial_, index, std::move(then)});
        return;
    }
    control.pushed = false;
    if (then) {
        gate_.call(then);
    }
}

void HeadlessPlatform::completeFlashes() {
    gate_.call([this] {
        while (!pendingFlashes_.empty()) {
            PendingFlash f = std::move(pendingFlashes_.front());
            pendingFlashes_.pop_front();
            if (HeadlessWindow* w = byId(f.window)) {
                w->controls_[static_cast<std::size_t>(f.index)].pushed = false;
            }
            if (f.then) {
                f.then();
            }
        }
    });
}

} // namespace platform
