// Button flashes of the Qt backend: one after another on a timer, the button pushed without
// blocking painting, for as long as FlashTiming says; input meanwhile is held by the call gate
// and cuts the flash short.
#include "platform/qt/qt_platform.h"

#include "platform/call_gate.h"

#include <QAbstractButton>
#include <QTimer>

#include <algorithm>

namespace platform {

std::int64_t QtPlatform::nowMs() const {
    return flashClock_ ? flashClock_() : clock_.elapsed();
}

int QtPlatform::flashPhaseAt(std::int64_t now) const {
    // `times` pushes within the idle span: pushed, up, pushed, ... ending pushed, then up.
    const int phases = 2 * flashes_.front().times - 1;
    int phase = 0;
    while (phase + 1 < phases &&
           flashTiming_.started() + (phase + 1) * FlashTiming::kIdleMs / phases <= now) {
        ++phase;
    }
    return phase;
}

void QtPlatform::flashRequested(QtWindow& w, ControlId id, int times, std::function<void()> then) {
    QWidget* button = w.controlWidget(id);
    if (!button) {
        if (then) {
            gate_.call(then);
        }
        return;
    }
    flashes_.push_back(Flash{button, w.serial(), std::max(times, 1), std::move(then)});
    if (!flashRunning_) {
        flashRunning_ = true;
        startFlash();
    }
}

void QtPlatform::startFlash() {
    Flash& f = flashes_.front();
    flashTiming_.start(nowMs(), gate_.inputWaiting());
    flashPhase_ = 0;
    if (auto* button = qobject_cast<QAbstractButton*>(f.button.data())) {
        button->setDown(true);
        // Painted now, so the pushed look is on screen for the whole frame.
        button->repaint();
    }
    scheduleFlashTick();
}

void QtPlatform::scheduleFlashTick() {
    const Flash& f = flashes_.front();
    std::int64_t next = flashTiming_.end();
    // The next phase's start (flashPhaseAt), unless the flash ends first. A flash cut short
    // shows the push it has until its end.
    const int phases = 2 * f.times - 1;
    if (phases > 1 && !flashTiming_.cut()) {
        next = std::min(next, flashTiming_.started() + (flashPhase_ + 1) * FlashTiming::kIdleMs / phases);
    }
    flashTimer_->start(static_cast<int>(std::max<std::int64_t>(0, next - nowMs())));
}

void QtPlatform::flashInputArrived() {
    if (!flashRunning_ || flashes_.empty()) {
        return;
    }
    const std::int64_t end = flashTiming_.end();
    flashTiming_.inputArrived(nowMs());
    if (flashTiming_.end() < end) {
        scheduleFlashTick();
    }
}

void QtPlatform::flashTick() {
    if (flashes_.empty()) {
        return;
    }
    Flash& f = flashes_.front();
    auto* button = qobject_cast<QAbstractButton*>(f.button.data());
    if (nowMs() < flashTiming_.end()) {
        // The phase of the time it is: a late tick does not stretch the rhythm.
        if (!flashTiming_.cut()) {
            flashPhase_ = flashPhaseAt(nowMs());
        }
        if (button) {
            button->setDown(flashPhase_ % 2 == 0);
        }
        scheduleFlashTick();
        return;
    }
    if (button) {
        button->setDown(false);
    }
    Flash done = std::move(f);
    flashes_.pop_front();
    flashRunning_ = false;
    if (done.then && byId(done.window)) {
        gate_.call(done.then);
    }
    if (!flashRunning_ && !flashes_.empty()) {
        flashRunning_ = true;
        startFlash();
    } else {
        gate_.settleIfIdle();
    }
}

} // namespace platform
