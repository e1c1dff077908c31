// Button flashes of the Qt backend: one after another on a timer, the button pushed for a
// moment without blocking painting; input meanwhile is held by the call gate.
#include "platform/qt/qt_platform.h"

#include <QAbstractButton>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

// How long a flashed button shows its pushed look: long enough to be seen.
constexpr int kFlashMs = 60;

} // namespace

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
        flashStep(0);
    }
}

void QtPlatform::flashStep(int phase) {
    Flash& f = flashes_.front();
    auto* button = qobject_cast<QAbstractButton*>(f.button.data());
    // `times` pushes within the span: pushed, up, pushed, ... ending pushed, then up.
    int phases = 2 * f.times - 1;
    if (phase < phases) {
        if (button) {
            button->setDown(phase % 2 == 0);
        }
        QTimer::singleShot(kFlashMs / phases, context(), [this, phase] { flashStep(phase + 1); });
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
        flashStep(0);
    } else {
        gate_.settleIfIdle();
    }
}

} // namespace platform
