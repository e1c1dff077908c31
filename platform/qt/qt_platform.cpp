// The Qt platform: process set-up, the windows' lives (created, modal, ended, destroyed, let
// go of), clipboard, beep and the message loop.
#include "platform/qt/qt_platform.h"

#include "platform/call_gate.h"

#include "platform/qt/accessibility/qt_accessible.h"
#include "platform/qt/accessibility/qt_range_extents.h"
#include "platform/qt/controls/compact_style.h"
#include "platform/qt/input/qt_clipboard_owner.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <clocale>

namespace platform {

namespace {
// How long a paste waits for another program's clipboard.
constexpr std::chrono::milliseconds kClipboardOwnerWait{1000};
} // namespace

class QtPlatform::InputFilter final : public QObject {
  public:
    explicit InputFilter(QtPlatform& platform) : platform_(platform) {}
    bool eventFilter(QObject* receiver, QEvent* event) override { return platform_.filter(receiver, event); }

  private:
    QtPlatform& platform_;
};

void QtPlatform::prepareProcess() {
    // Without any session bus, the accessibility bridge would try to launch one at start-up.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"))) {
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

QtPlatform::QtPlatform()
    : inputFilter_(std::make_unique<InputFilter>(*this)), style_(new CompactStyle),
      flashes_(inputFilter_.get(), FlashQueue::Hooks{
                                       [this](const std::function<void()>& work) { gate_.call(work); },
                                       [this] { return gate_.inputWaiting(); },
                                       [this](std::uint64_t serial) { return byId(serial) != nullptr; },
                                       [this] { gate_.settleIfIdle(); },
                                   }),
      spoken_(inputFilter_.get(),
              [this](std::uint64_t serial) -> QWidget* {
                  QtWindow* w = byId(serial);
                  return w ? w->surface() : nullptr;
              }),
      gateOwner_(std::make_unique<CallGate>(CallGate::Hooks{
          [this](std::uint64_t serial, int result) { finishDialog(serial, result); },
          [this] { return flashes_.pending(); },
          [this] {
              if (reapWanted_ && !gate_.inCall()) {
                  queueReap();
              }
              if (!gate_.inCall()) {
                  spoken_.say();
              }
          },
      })),
      gate_(*gateOwner_) {
    Q_ASSERT(qApp);
    qApp->installEventFilter(inputFilter_.get());
    // The last factory installed is asked first, before Qt's own for the widgets' base classes.
    QAccessible::installFactory(controlAccessible);
    answerRangeExtents();
    // Windows close by the program's rule (onDestroy, then quit), not by Qt's.
    QApplication::setQuitOnLastWindowClosed(false);
    // Painting needs no crowd of worker threads.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(std::min(pool->maxThreadCount(), 2));
}

QtPlatform::~QtPlatform() {
    qApp->removeEventFilter(inputFilter_.get());
    QAccessible::removeFactory(controlAccessible);
    help_.clear();
    // Dialogs before their owners; no handler is called any more.
    while (!windows_.empty()) {
        windows_.pop_back();
    }
}

QObject* QtPlatform::context() const {
    return inputFilter_.get();
}

QFont QtPlatform::dialogFont(DialogFont font) {
    return platform::dialogFont(font);
}

QWidget* QtPlatform::widget(const Window& window) const {
    QtWindow* w = find(&window);
    return w && w->isAlive() ? w->surface() : nullptr;
}

QWidget* QtPlatform::control(const Window& window, ControlId id) const {
    QtWindow* w = find(&window);
    return w ? w->controlWidget(id) : nullptr;
}

QMenu* QtPlatform::openEditMenu(const Window& window) const {
    QtWindow* w = find(&window);
    return w && w->isAlive() ? w->openMenu() : nullptr;
}

void QtPlatform::flashRequested(QtWindow& w, ControlId id, int times, std::function<void()> then) {
    QWidget* button = w.controlWidget(id);
    if (!button) {
        if (then) {
            gate_.call(then);
        }
        return;
    }
    flashes_.request(button, w.serial(), times, std::move(then));
}

void QtPlatform::announcementQueued(QtWindow& w, QWidget* display, const QString& text) {
    spoken_.queue(w.serial(), display, text, typed_);
    if (!gate_.inCall()) {
        spoken_.say();
    }
}

// ---- windows ----

QtWindow* QtPlatform::find(const Window* window) const {
    if (!window) {
        return nullptr;
    }
    for (const auto& w : windows_) {
        if (static_cast<const Window*>(w.get()) == window) {
            return w.get();
        }
    }
    return nullptr;
}

QtWindow& QtPlatform::addWindow(const DialogTemplate& tmpl, WindowHandler& handler, WindowOptions options,
                                QtWindow* owner, bool modal) {
    windows_.push_back(std::make_unique<QtWindow>(static_cast<QtWindowHost&>(*this), ++serials_, tmpl,
                                                  handler, options, owner, modal));
    return *windows_.back();
}

Window& QtPlatform::createWindow(const DialogTemplate& tmpl, WindowHandler& handler, WindowOptions options) {
    QtWindow& w = addWindow(tmpl, handler, options, nullptr, false);
    gate_.call([&] {
        handler.onInit(w);
        if ((tmpl.style & kVisible) && w.isAlive()) {
            w.show();
        }
    });
    return w;
}

Window& QtPlatform::openModal(const DialogTemplate& tmpl, Window& owner, WindowHandler& handler,
                              std::function<void(int result)> ended) {
    QtWindow* o = find(&owner);
    Q_ASSERT(o && o->isAlive());
    if (o && !o->isAlive()) {
        o = nullptr; // modal to nothing rather than to a window that is gone
    }
    QtWindow& w = addWindow(tmpl, handler, WindowOptions{}, o, true);
    w.setEnded(std::move(ended));
    gate_.call([&] {
        handler.onInit(w);
        if (w.isAlive()) {
            w.show();
            w.surface()->activateWindow();
        }
    });
    return w;
}

void QtPlatform::endDialog(Window& dialog, int result) {
    QtWindow* w = find(&dialog);
    if (!w || !w->isAlive() || !w->isModal()) {
        return;
    }
    gate_.endDialog(w->serial(), result);
}

void QtPlatform::finishDialog(std::uint64_t serial, int result) {
    QtWindow* w = byId(serial);
    if (!w) {
        return;
    }
    std::function<void(int)> ended = w->takeEnded();
    QtWindow* owner = w->owner();
    destroyWindow(*w);
    spoken_.dialogClosed();
    if (owner && owner->isAlive() && owner->surface()) {
        owner->surface()->activateWindow();
    }
    if (ended) {
        gate_.call([&] { ended(result); });
    }
}

void QtPlatform::destroyWindow(QtWindow& w) {
    if (!w.isAlive()) {
        return;
    }
    gate_.call([&] {
        // Dialogs owned by the window go first; their `ended` is not called. By index: their
        // handlers may open windows.
        for (std::size_t i = 0; i < windows_.size(); ++i) {
            QtWindow& other = *windows_[i];
            if (other.isAlive() && other.owner() == &w) {
                other.setEnded(nullptr);
                destroyWindow(other);
            }
        }
        w.markDead();
        w.handler().onDestroy(w);
        flashes_.forgetWork(w.serial());
        if (QWidget* s = w.surface()) {
            // Its widgets' signals reach the window until the surface is gone: only then may
            // the window itself go.
            QObject::connect(s, &QObject::destroyed, inputFilter_.get(), [this] { queueReap(); });
            w.closeSurface();
        } else {
            queueReap();
        }
    });
}

void QtPlatform::queueReap() {
    if (reapQueued_) {
        return;
    }
    reapQueued_ = true;
    QMetaObject::invokeMethod(
        inputFilter_.get(), [this] { reap(); }, Qt::QueuedConnection);
}

void QtPlatform::reap() {
    reapQueued_ = false;
    if (gate_.inCall() || gate_.replaying()) {
        // Program code runs further down (a message box's loop, say) and may hold any window.
        reapWanted_ = true;
        return;
    }
    reapWanted_ = false;
    std::vector<std::unique_ptr<QtWindow>> gone;
    for (auto& w : windows_) {
        if (!w->isAlive() && !w->surface()) {
            gone.push_back(std::move(w));
        }
    }
    if (gone.empty()) {
        return;
    }
    std::erase(windows_, nullptr);
    for (auto& w : windows_) {
        for (const auto& g : gone) {
            if (w->owner() == g.get()) {
                w->forgetOwner();
            }
        }
    }
}

QtWindow* QtPlatform::byId(std::uint64_t serial) const {
    for (const auto& w : windows_) {
        if (w->serial() == serial && w->isAlive()) {
            return w.get();
        }
    }
    return nullptr;
}

QtWindow* QtPlatform::windowOf(QObject* object) const {
    if (!object || !object->isWidgetType()) {
        return nullptr;
    }
    QWidget* top = static_cast<QWidget*>(object)->window();
    for (const auto& w : windows_) {
        if (w->isAlive() && w->surface() == top) {
            return w.get();
        }
    }
    return nullptr;
}

bool QtPlatform::isBlocked(const QtWindow& w) const {
    for (const auto& other : windows_) {
        if (other->isAlive() && other->isModal() && other->owner() == &w) {
            return true;
        }
    }
    return false;
}

// ---- clipboard, beep, loop ----

std::string QtPlatform::clipboardText() {
    // An owner that does not answer is an empty clipboard: the paste is refused at once.
    if (!clipboardOwnerAnswers(kClipboardOwnerWait)) {
        return {};
    }
    return QGuiApplication::clipboard()->text().toStdString();
}

char QtPlatform::decimalSeparator() const {
    const char* point = std::localeconv()->decimal_point;
    return point[0] == ',' ? ',' : '.';
}

void QtPlatform::setClipboardText(std::string_view text) {
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtPlatform::beep() {
    ++beeps_;
    QApplication::beep();
    if (beepObserver_) {
        beepObserver_();
    }
}

void QtPlatform::setBeepObserver(std::function<void()> observer) {
    beepObserver_ = std::move(observer);
}

int QtPlatform::run() {
    if (quitRequested_) {
        return quitCode_;
    }
    return QApplication::exec();
}

void QtPlatform::quit(int code) {
    quitRequested_ = true;
    quitCode_ = code;
    QCoreApplication::exit(code);
}

} // namespace platform
