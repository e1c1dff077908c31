#include "platform/qt/windows/qt_flash.h"

#include <QAbstractButton>

#include <algorithm>
#include <utility>

namespace platform {

FlashQueue::FlashQueue(QObject* context, Hooks hooks) : hooks_(std::move(hooks)) {
    realClock_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, context, [this] {
        ++wakeups_;
        tick();
    });
}

std::int64_t FlashQueue::nowMs() const {
    return clock_ ? clock_() : realClock_.elapsed();
}

int FlashQueue::phaseAt(std::int64_t now) const {
    // `times` pushes within the idle span: pushed, up, pushed, ... ending pushed, then up.
    const int phases = 2 * flashes_.front().times - 1;
    int phase = 0;
    while (phase + 1 < phases && timing_.started() + (phase + 1) * FlashTiming::kIdleMs / phases <= now) {
        ++phase;
    }
    return phase;
}

void FlashQueue::request(QWidget* button, std::uint64_t window, int times, std::function<void()> then) {
    flashes_.push_back(Flash{button, window, std::max(times, 1), std::move(then)});
    if (!running_) {
        running_ = true;
        start();
    }
}

void FlashQueue::forgetWork(std::uint64_t window) {
    for (Flash& f : flashes_) {
        if (f.window == window) {
            f.then = nullptr;
        }
    }
}

void FlashQueue::start() {
    Flash& f = flashes_.front();
    timing_.start(nowMs(), hooks_.inputWaiting());
    phase_ = 0;
    if (auto* button = qobject_cast<QAbstractButton*>(f.button.data())) {
        button->setDown(true);
        // Painted now, so the pushed look is on screen for the whole frame.
        button->repaint();
    }
    scheduleTick();
}

void FlashQueue::scheduleTick() {
    const Flash& f = flashes_.front();
    std::int64_t next = timing_.end();
    // The next phase's start (phaseAt), unless the flash ends first. A flash cut short shows
    // the push it has until its end.
    const int phases = 2 * f.times - 1;
    if (phases > 1 && !timing_.cut()) {
        next = std::min(next, timing_.started() + (phase_ + 1) * FlashTiming::kIdleMs / phases);
    }
    timer_.start(static_cast<int>(std::max<std::int64_t>(0, next - nowMs())));
}

void FlashQueue::inputArrived() {
    if (!running_ || flashes_.empty()) {
        return;
    }
    const std::int64_t end = timing_.end();
    timing_.inputArrived(nowMs());
    if (timing_.end() < end) {
        scheduleTick();
    }
}

void FlashQueue::tick() {
    if (flashes_.empty()) {
        return;
    }
    Flash& f = flashes_.front();
    auto* button = qobject_cast<QAbstractButton*>(f.button.data());
    if (nowMs() < timing_.end()) {
        // The phase of the time it is: a late tick does not stretch the rhythm.
        if (!timing_.cut()) {
            phase_ = phaseAt(nowMs());
        }
        if (button) {
            button->setDown(phase_ % 2 == 0);
        }
        scheduleTick();
        return;
    }
    if (button) {
        button->setDown(false);
    }
    Flash done = std::move(f);
    flashes_.pop_front();
    running_ = false;
    if (done.then && hooks_.windowAlive(done.window)) {
        hooks_.call(done.then);
    }
    // The work may have asked for another flash, which then runs already.
    if (!running_ && !flashes_.empty()) {
        running_ = true;
        start();
    } else {
        hooks_.ended();
    }
}

} // namespace platform
