// The headless platform: its windows' lives, modal dialogs, and the records of what the program
// asked of the desktop (message boxes, beeps, help calls).
#include "platform/headless/headless_platform.h"

#include "platform/call_gate.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace platform {

HeadlessPlatform::HeadlessPlatform()
    : gateOwner_(std::make_unique<CallGate>(CallGate::Hooks{
          [this](std::uint64_t serial, int result) { finishDialog(serial, result); },
          [this] { return !pendingFlashes_.empty(); },
          {},
      })),
      gate_(*gateOwner_) {}

// Handlers may already be gone when the platform is: windows are freed without onDestroy.
HeadlessPlatform::~HeadlessPlatform() = default;

HeadlessWindow* HeadlessPlatform::byId(std::uint64_t serial) const {
    for (const auto& w : windows_) {
        if (w->serial_ == serial && w->alive_) {
            return w.get();
        }
    }
    return nullptr;
}

Window& HeadlessPlatform::createWindow(const DialogTemplate& tmpl, WindowHandler& handler,
                                       WindowOptions options) {
    windows_.push_back(std::unique_ptr<HeadlessWindow>(
        new HeadlessWindow(*this, ++serials_, tmpl, handler, options, nullptr, false)));
    HeadlessWindow& w = *windows_.back();
    gate_.call([&] {
        handler.onInit(w);
        if ((tmpl.style & kVisible) && w.alive_) {
            w.show();
        }
    });
    return w;
}

Window& HeadlessPlatform::openModal(const DialogTemplate& tmpl, Window& owner, WindowHandler& handler,
                                    std::function<void(int result)> ended) {
    windows_.push_back(std::unique_ptr<HeadlessWindow>(
        new HeadlessWindow(*this, ++serials_, tmpl, handler, WindowOptions{}, &of(owner), true)));
    HeadlessWindow& w = *windows_.back();
    w.ended_ = std::move(ended);
    gate_.call([&] {
        handler.onInit(w);
        if (w.alive_) {
            w.show();
        }
    });
    return w;
}

void HeadlessPlatform::endDialog(Window& dialog, int result) {
    HeadlessWindow& w = of(dialog);
    if (!w.alive_ || !w.modal_) {
        return;
    }
    gate_.endDialog(w.serial_, result);
}

void HeadlessPlatform::finishDialog(std::uint64_t serial, int result) {
    HeadlessWindow* w = byId(serial);
    if (!w) {
        return;
    }
    std::function<void(int)> ended = std::move(w->ended_);
    destroyWindow(*w);
    if (ended) {
        gate_.call([&] { ended(result); });
    }
}

void HeadlessPlatform::destroyWindow(HeadlessWindow& w) {
    if (!w.alive_) {
        return;
    }
    gate_.call([&] {
        // Dialogs owned by the window go first; their `ended` is not called.
        for (HeadlessWindow* other : windows()) {
            if (other->owner_ == &w && other->alive_) {
                other->ended_ = nullptr;
                destroyWindow(*other);
            }
        }
        w.alive_ = false;
        w.visible_ = false;
        w.handler_.onDestroy(w);
        auto it = std::find_if(windows_.begin(), windows_.end(), [&](auto& p) { return p.get() == &w; });
        if (it != windows_.end()) {
            graveyard_.push_back(std::move(*it));
            windows_.erase(it);
        }
        std::erase_if(pendingFlashes_, [&](const PendingFlash& f) { return f.window == w.serial_; });
    });
}

void HeadlessPlatform::messageBox(Window* owner, std::string_view text, std::string_view caption) {
    BoxRecord box{std::string(caption), std::string(text),
                  owner ? std::string(owner->dialogTemplate().name) : std::string(), nextSeq()};
    boxes_.push_back(box);
    announcements_.push_back(
        AnnouncementRecord{AnnouncementRecord::Kind::Alert, box.owner, 0, box.text, box.caption, nextSeq()});
    if (boxCallback_) {
        gate_.call([&] { boxCallback_(box); });
    }
}

void HeadlessPlatform::beep() {
    beeps_.push_back(BeepRecord{nextSeq()});
}

void HeadlessPlatform::help(Window* owner, std::string_view file, HelpCommand command, unsigned long data) {
    help_.push_back(HelpRecord{std::string(file), command, data,
                               owner ? std::string(owner->dialogTemplate().name) : std::string(), nextSeq()});
}

int HeadlessPlatform::run() {
    pump();
    return quitCode_;
}

void HeadlessPlatform::quit(int code) {
    quitCalled_ = true;
    quitCode_ = code;
}

void HeadlessPlatform::clearRecords() {
    boxes_.clear();
    help_.clear();
    flashes_.clear();
    beeps_.clear();
    announcements_.clear();
}

void HeadlessPlatform::setBoxCallback(std::function<void(const BoxRecord&)> callback) {
    boxCallback_ = std::move(callback);
}

std::vector<HeadlessWindow*> HeadlessPlatform::windows() const {
    std::vector<HeadlessWindow*> list;
    for (const auto& w : windows_) {
        if (w->alive_) {
            list.push_back(w.get());
        }
    }
    return list;
}

HeadlessWindow* HeadlessPlatform::find(std::string_view templateName) const {
    for (const auto& w : windows_) {
        if (w->alive_ && w->name() == templateName) {
            return w.get();
        }
    }
    return nullptr;
}

HeadlessWindow* HeadlessPlatform::activeModal() const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if ((*it)->alive_ && (*it)->modal_) {
            return it->get();
        }
    }
    return nullptr;
}

HeadlessWindow& HeadlessPlatform::of(Window& window) {
    auto* w = dynamic_cast<HeadlessWindow*>(&window);
    if (!w) {
        throw std::invalid_argument("not a headless window");
    }
    return *w;
}

void HeadlessPlatform::pump() {
    for (HeadlessWindow* w : windows()) {
        if (w->paintPending_ && w->visible_) {
            paintNow(*w);
        }
    }
}

void HeadlessPlatform::paintNow(HeadlessWindow& w) {
    w.paintPending_ = false;
    ++w.paints_;
    gate_.call([&] { w.handler_.onPaint(w); });
}

bool HeadlessPlatform::paint(Window& window) {
    HeadlessWindow& w = of(window);
    if (!w.alive_) {
        return false;
    }
    paintNow(w);
    return true;
}

} // namespace platform
