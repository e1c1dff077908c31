#include "platform/qt/qt_platform.h"

#include "platform/edit_keys.h"
#include "platform/qt/compact_style.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace platform {

namespace {

// How long a flashed button shows its pushed look: long enough to be seen.
constexpr int kFlashMs = 60;

bool isButtonKind(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::AutoRadioButton ||
           kind == ControlKind::RadioButton;
}

int virtualKeyOf(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        return kVkBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kVkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kVkReturn;
    case Qt::Key_Escape:
        return kVkEscape;
    case Qt::Key_Space:
        return kVkSpace;
    case Qt::Key_Left:
        return kVkLeft;
    case Qt::Key_Up:
        return kVkUp;
    case Qt::Key_Right:
        return kVkRight;
    case Qt::Key_Down:
        return kVkDown;
    case Qt::Key_Delete:
        return kVkDelete;
    default:
        return kVkOther;
    }
}

bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

// The character a key types, as the desktop reports it (0 for none).
int characterOf(const QKeyEvent& e, int virtualKey) {
    if (virtualKey == kVkDelete) {
        return 0;
    }
    QString text = e.text();
    if (!text.isEmpty() && text.at(0).unicode() <= 255 && text.at(0).unicode() > 0) {
        return text.at(0).unicode();
    }
    switch (virtualKey) {
    case kVkBack:
    case kVkTab:
    case kVkReturn:
    case kVkEscape:
        return virtualKey;
    default:
        return 0;
    }
}

bool validHelpName(const std::string& file) {
    if (file.size() <= 4 || file.find_first_of("/\\") != std::string::npos ||
        file.find("..") != std::string::npos) {
        return false;
    }
    return QString::fromStdString(file).endsWith(QStringLiteral(".hlp"), Qt::CaseInsensitive);
}

// The platforms alive, for the static test accessors that get nothing but a window.
std::vector<const QtPlatform*>& platforms() {
    static std::vector<const QtPlatform*> all;
    return all;
}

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

QtPlatform::QtPlatform() : inputFilter_(std::make_unique<InputFilter>(*this)), style_(new CompactStyle) {
    Q_ASSERT(qApp);
    qApp->installEventFilter(inputFilter_.get());
    // The last factory installed is asked first, before Qt's own for the widgets' base classes.
    QAccessible::installFactory(controlAccessible);
    // Windows close by the program's rule (onDestroy, then quit), not by Qt's.
    QApplication::setQuitOnLastWindowClosed(false);
    // Painting needs no crowd of worker threads.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(std::min(pool->maxThreadCount(), 2));
    helpDir_ =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zorbel/help"));
    platforms().push_back(this);
}

QtPlatform::~QtPlatform() {
    std::erase(platforms(), this);
    qApp->removeEventFilter(inputFilter_.get());
    QAccessible::removeFactory(controlAccessible);
    help_.clear();
    // Dialogs before their owners; no handler is called any more.
    while (!windows_.empty()) {
        windows_.pop_back();
    }
}

QFont QtPlatform::dialogFont(DialogFont font) {
    if (font == DialogFont::SansSerif8pt) {
        QFont f(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(8);
        return f;
    }
    return QApplication::font();
}

QWidget* QtPlatform::widget(Window& window) {
    QtWindow* w = findAnywhere(window);
    return w && w->alive_ ? w->surface() : nullptr;
}

QWidget* QtPlatform::control(Window& window, ControlId id) {
    QtWindow* w = findAnywhere(window);
    return w ? w->controlWidget(id) : nullptr;
}

QMenu* QtPlatform::openEditMenu(Window& window) {
    QtWindow* w = findAnywhere(window);
    return w && w->alive_ ? w->openMenu() : nullptr;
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

QtWindow* QtPlatform::findAnywhere(const Window& window) {
    for (const QtPlatform* p : platforms()) {
        if (QtWindow* w = p->find(&window)) {
            return w;
        }
    }
    return nullptr;
}

QtWindow& QtPlatform::addWindow(const DialogTemplate& tmpl, WindowHandler& handler, WindowOptions options,
                                QtWindow* owner, bool modal) {
    windows_.push_back(std::make_unique<QtWindow>(*this, ++serials_, tmpl, handler, options, owner, modal));
    return *windows_.back();
}

Window& QtPlatform::createWindow(const DialogTemplate& tmpl, WindowHandler& handler, WindowOptions options) {
    QtWindow& w = addWindow(tmpl, handler, options, nullptr, false);
    dispatch([&] {
        handler.onInit(w);
        if ((tmpl.style & kVisible) && w.alive_) {
            w.show();
        }
    });
    return w;
}

Window& QtPlatform::openModal(const DialogTemplate& tmpl, Window& owner, WindowHandler& handler,
                              std::function<void(int result)> ended) {
    QtWindow* o = find(&owner);
    Q_ASSERT(o && o->alive_);
    if (o && !o->alive_) {
        o = nullptr; // modal to nothing rather than to a window that is gone
    }
    QtWindow& w = addWindow(tmpl, handler, WindowOptions{}, o, true);
    w.ended_ = std::move(ended);
    dispatch([&] {
        handler.onInit(w);
        if (w.alive_) {
            w.show();
            w.surface()->activateWindow();
        }
    });
    return w;
}

void QtPlatform::endDialog(Window& dialog, int result) {
    QtWindow* w = find(&dialog);
    if (!w || !w->alive_ || !w->modal_) {
        return;
    }
    for (const auto& e : endings_) {
        if (e.first == w->serial_) {
            return;
        }
    }
    endings_.emplace_back(w->serial_, result);
    if (depth_ == 0) {
        settle();
    }
}

void QtPlatform::finishDialog(std::uint64_t serial, int result) {
    QtWindow* w = byId(serial);
    if (!w) {
        return;
    }
    std::function<void(int)> ended = std::move(w->ended_);
    QtWindow* owner = w->owner_;
    destroyWindow(*w);
    if (owner && owner->alive_ && owner->surface()) {
        owner->surface()->activateWindow();
    }
    if (ended) {
        dispatch([&] { ended(result); });
    }
}

void QtPlatform::destroyWindow(QtWindow& w) {
    if (!w.alive_) {
        return;
    }
    dispatch([&] {
        // Dialogs owned by the window go first; their `ended` is not called. By index: their
        // handlers may open windows.
        for (std::size_t i = 0; i < windows_.size(); ++i) {
            QtWindow& other = *windows_[i];
            if (other.alive_ && other.owner_ == &w) {
                other.ended_ = nullptr;
                destroyWindow(other);
            }
        }
        w.alive_ = false;
        w.handler_.onDestroy(w);
        for (Flash& f : flashes_) {
            if (f.window == w.serial_) {
                f.then = nullptr;
            }
        }
        if (Surface* s = w.surface_) {
            w.closing_ = true;
            s->hide();
            // Its widgets' signals reach the window until the surface is gone: only then may
            // the window itself go.
            QObject::connect(s, &QObject::destroyed, inputFilter_.get(), [this] { queueReap(); });
            s->deleteLater();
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
    if (depth_ > 0 || replaying_) {
        // Program code runs further down (a message box's loop, say) and may hold any window.
        reapWanted_ = true;
        return;
    }
    reapWanted_ = false;
    std::vector<std::unique_ptr<QtWindow>> gone;
    for (auto& w : windows_) {
        if (!w->alive_ && !w->surface_) {
            gone.push_back(std::move(w));
        }
    }
    if (gone.empty()) {
        return;
    }
    std::erase(windows_, nullptr);
    for (auto& w : windows_) {
        for (const auto& g : gone) {
            if (w->owner_ == g.get()) {
                w->owner_ = nullptr;
            }
        }
    }
}

QtWindow* QtPlatform::byId(std::uint64_t serial) const {
    for (const auto& w : windows_) {
        if (w->serial_ == serial && w->alive_) {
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
        if (w->alive_ && w->surface() == top) {
            return w.get();
        }
    }
    return nullptr;
}

bool QtPlatform::blocked(const QtWindow& w) const {
    for (const auto& other : windows_) {
        if (other->alive_ && other->modal_ && other->owner_ == &w) {
            return true;
        }
    }
    return false;
}

// ---- calls into the program ----

void QtPlatform::dispatch(const std::function<void()>& call) {
    ++depth_;
    call();
    --depth_;
    if (depth_ == 0) {
        settle();
    }
}

void QtPlatform::settle() {
    ++depth_;
    while (!endings_.empty()) {
        auto [serial, result] = endings_.front();
        endings_.pop_front();
        finishDialog(serial, result);
    }
    --depth_;
    replayHeldInput();
    if (reapWanted_ && depth_ == 0) {
        queueReap();
    }
}

void QtPlatform::reportPaint(QtWindow& w) {
    // Reported after the paint, from the event loop: the program may change controls then.
    w.paintPending_ = true;
    if (paintFlushQueued_) {
        return;
    }
    paintFlushQueued_ = true;
    QTimer::singleShot(0, inputFilter_.get(), [this] {
        paintFlushQueued_ = false;
        for (std::size_t i = 0; i < windows_.size(); ++i) {
            QtWindow& x = *windows_[i];
            if (x.alive_ && x.paintPending_) {
                x.paintPending_ = false;
                dispatch([&] { x.handler_.onPaint(x); });
            }
        }
    });
}

void QtPlatform::userClose(QtWindow& w) {
    if (!w.alive_ || blocked(w) || !(w.tmpl_.style & kSysMenu)) {
        return;
    }
    if (holding()) {
        std::uint64_t serial = w.serial_;
        held_.push_back([this, serial] {
            if (QtWindow* x = byId(serial)) {
                userClose(*x);
            }
        });
        return;
    }
    if (w.modal_) {
        dispatch([&] { w.handler_.onCommand(w, kIdCancel, CommandSource::DialogKey); });
    } else {
        destroyWindow(w);
    }
}

void QtPlatform::menuCommand(QtWindow& w, int command) {
    if (holding()) {
        std::uint64_t serial = w.serial_;
        held_.push_back([this, serial, command] {
            if (QtWindow* x = byId(serial)) {
                menuCommand(*x, command);
            }
        });
        return;
    }
    if (!w.alive_ || blocked(w) || command == 0) {
        return;
    }
    dispatch([&] { w.handler_.onCommand(w, command, CommandSource::Menu); });
}

void QtPlatform::scrollNotify(QtWindow& w, ControlId id, ScrollAction action, bool ends) {
    if (!w.alive_) {
        return;
    }
    dispatch([&] {
        w.handler_.onScroll(w, id, action);
        if (ends && w.alive_) {
            w.handler_.onScroll(w, id, ScrollAction::EndScroll);
        }
    });
}

void QtPlatform::editCommand(std::uint64_t serial, EditCommand command) {
    QtWindow* w = byId(serial);
    if (!w || blocked(*w)) {
        return;
    }
    if (holding()) {
        held_.push_back([this, serial, command] { editCommand(serial, command); });
        return;
    }
    dispatch([&] { w->handler_.onEdit(*w, command); });
}

// ---- input ----

bool QtPlatform::filter(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        break;
    default:
        return false;
    }
    QtWindow* w = windowOf(receiver);
    if (!w) {
        return false;
    }
    QEvent::Type type = event->type();
    if (type == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
        return false;
    }
    bool isKey = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    auto* key = isKey ? static_cast<QKeyEvent*>(event) : nullptr;
    if (key) {
        if (isModifierKey(key->key()) || (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier))) {
            return false; // menus and the desktop's own keys
        }
    }
    if (blocked(*w)) {
        event->accept();
        return true;
    }
    if (type == QEvent::ShortcutOverride) {
        // Our keys are key presses, never shortcuts.
        event->accept();
        return true;
    }
    if (holding()) {
        QPointer<QObject> target(receiver);
        std::shared_ptr<QEvent> copy(event->clone());
        held_.push_back([target, copy] {
            if (target) {
                QCoreApplication::sendEvent(target, copy.get());
            }
        });
        event->accept();
        return true;
    }
    if (!key) {
        return false;
    }
    if (type == QEvent::KeyRelease) {
        auto it = std::find(swallowedKeys_.begin(), swallowedKeys_.end(), key->key());
        if (it == swallowedKeys_.end()) {
            return false;
        }
        if (!key->isAutoRepeat()) {
            swallowedKeys_.erase(it);
        }
        return true;
    }
    int vk = virtualKeyOf(key->key());
    bool shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    int ch = characterOf(*key, vk);
    if (key->modifiers() & Qt::ControlModifier) {
        // By the key, not its text: Ctrl+C is copy whatever the text says ("c" or 3), and never
        // the c key's accelerator.
        int letter = key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z ? 'a' + (key->key() - Qt::Key_A) : 0;
        if (std::optional<EditCommand> command = editCommandForCtrlKey(letter, shift)) {
            if (qobject_cast<QLineEdit*>(w->surface()->focusWidget())) {
                return false; // an edit field copies and pastes its own text
            }
            swallowRelease(key->key());
            event->accept();
            editCommand(w->serial_, *command);
            return true;
        }
        if (vk == kVkOther) {
            ch = ctrlCharacterOf(letter);
        }
    }
    if (!keyPress(*w, vk, ch, shift)) {
        return false;
    }
    swallowRelease(key->key());
    event->accept();
    return true;
}

void QtPlatform::swallowRelease(int qtKey) {
    if (std::find(swallowedKeys_.begin(), swallowedKeys_.end(), qtKey) == swallowedKeys_.end()) {
        swallowedKeys_.push_back(qtKey);
    }
}

bool QtPlatform::keyPress(QtWindow& w, int virtualKey, int ch, bool shift) {
    auto command = [&](int id, CommandSource source) {
        dispatch([&] { w.handler_.onCommand(w, id, source); });
        return true;
    };
    for (const Accelerator& a : w.accel_) {
        if (a.kind == AccelKind::VirtualKey && a.key == virtualKey) {
            return command(a.command, CommandSource::Accelerator);
        }
    }
    if (ch != 0) {
        for (const Accelerator& a : w.accel_) {
            if (a.kind == AccelKind::Char && a.key == ch) {
                return command(a.command, CommandSource::Accelerator);
            }
        }
    }
    if (!w.options_.dialogKeys) {
        if (ch > 0 && ch <= 255) {
            dispatch([&] { w.handler_.onChar(w, ch); });
        }
        return true; // nothing of Qt's own keyboard habits
    }
    switch (virtualKey) {
    case kVkEscape:
        return command(kIdCancel, CommandSource::DialogKey);
    case kVkReturn:
        return command(kIdOk, CommandSource::DialogKey);
    case kVkTab:
        moveFocus(w, shift);
        return true;
    default:
        break;
    }
    int focused = w.focusIndex();
    if (virtualKey == kVkSpace && focused >= 0 && isButtonKind(w.controlAt(focused).kind)) {
        w.userClick(focused);
        return true;
    }
    // An edit field takes its typing (and its editing keys) itself.
    return !qobject_cast<QLineEdit*>(w.surface()->focusWidget());
}

void QtPlatform::moveFocus(QtWindow& w, bool back) {
    std::vector<int> stops;
    for (int i = 0; i < w.controlCount(); ++i) {
        if (w.controlAt(i).style & kTabStop) {
            stops.push_back(i);
        }
    }
    if (stops.empty()) {
        return;
    }
    auto at = std::find(stops.begin(), stops.end(), w.focusIndex());
    int next;
    if (at == stops.end()) {
        next = back ? stops.back() : stops.front();
    } else {
        std::size_t k = static_cast<std::size_t>(at - stops.begin());
        k = back ? (k + stops.size() - 1) % stops.size() : (k + 1) % stops.size();
        next = stops[k];
    }
    w.widgetAt(next)->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void QtPlatform::replayHeldInput() {
    if (replaying_) {
        return;
    }
    replaying_ = true;
    while (!held_.empty() && !holding()) {
        std::function<void()> input = std::move(held_.front());
        held_.pop_front();
        input();
    }
    replaying_ = false;
}

// ---- flash ----

void QtPlatform::flash(QtWindow& w, ControlId id, int times, std::function<void()> then) {
    QWidget* button = w.controlWidget(id);
    if (!button) {
        if (then) {
            dispatch(then);
        }
        return;
    }
    flashes_.push_back(Flash{button, w.serial_, std::max(times, 1), std::move(then)});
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
        QTimer::singleShot(kFlashMs / phases, inputFilter_.get(), [this, phase] { flashStep(phase + 1); });
        return;
    }
    if (button) {
        button->setDown(false);
    }
    Flash done = std::move(f);
    flashes_.pop_front();
    flashRunning_ = false;
    if (done.then && byId(done.window)) {
        dispatch(done.then);
    }
    if (!flashRunning_ && !flashes_.empty()) {
        flashRunning_ = true;
        flashStep(0);
    } else if (depth_ == 0) {
        settle();
    }
}

// ---- boxes, beep, help, loop ----

void QtPlatform::messageBox(Window* owner, std::string_view text, std::string_view caption) {
    // An owner the backend does not hold counts as none.
    QtWindow* o = find(owner);
    BoxInfo info{std::string(caption), std::string(text), o ? std::string(o->tmpl_.name) : std::string()};
    QWidget* parent = o && o->alive_ ? o->surface() : nullptr;
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(info.caption),
                    QString::fromStdString(info.text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (presenter_) {
        // The alert a shown box raises itself, so assistive technology hears answered boxes too.
        QAccessibleEvent alert(&box, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
        dispatch([&] { presenter_(info); });
        return;
    }
    ++depth_; // input for the program's windows waits until the box is gone
    box.exec();
    --depth_;
    if (depth_ == 0) {
        settle();
    }
}

void QtPlatform::setMessageBoxPresenter(std::function<void(const BoxInfo&)> presenter) {
    presenter_ = std::move(presenter);
}

std::string QtPlatform::clipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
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

void QtPlatform::setHelpObserver(std::function<void(const HelpInfo&)> observer) {
    helpObserver_ = std::move(observer);
}

void QtPlatform::setHelpDirectory(const QString& dir) {
    helpDir_ = dir;
}

void QtPlatform::help(Window* owner, std::string_view file, HelpCommand command, unsigned long data) {
    std::string name(file);
    // Owners are kept by serial, never by address: a window let go of leaves nothing that a
    // later window at the same address could be taken for. An owner not held counts as none.
    QtWindow* o = find(owner);
    if (helpObserver_) {
        helpObserver_(HelpInfo{name, command, data, o ? std::string(o->tmpl_.name) : std::string()});
    }
    if (!validHelpName(name)) {
        return;
    }
    std::uint64_t serial = o ? o->serial_ : 0;
    if (command == HelpCommand::Index) {
        openHelp(serial, name);
    } else if (command == HelpCommand::Quit) {
        quitHelp(serial, name);
    }
}

QTextBrowser* QtPlatform::helpViewer(std::string_view file) const {
    for (const HelpDoc& d : help_) {
        if (QString::fromStdString(d.file).compare(QString::fromUtf8(file.data(), qsizetype(file.size())),
                                                   Qt::CaseInsensitive) == 0) {
            return d.viewer.get();
        }
    }
    return nullptr;
}

void QtPlatform::openHelp(std::uint64_t owner, const std::string& file) {
    HelpDoc* doc = nullptr;
    for (HelpDoc& d : help_) {
        if (QString::fromStdString(d.file).compare(QString::fromStdString(file), Qt::CaseInsensitive) == 0) {
            doc = &d;
        }
    }
    if (!doc) {
        QString stem = QString::fromStdString(file.substr(0, file.size() - 4));
        QString path = helpDir_ + QLatin1Char('/') + stem + QStringLiteral(".html");
        auto viewer = std::make_unique<QTextBrowser>();
        viewer->setOpenExternalLinks(true);
        if (QFile::exists(path)) {
            viewer->setSource(QUrl::fromLocalFile(path));
        } else {
            viewer->setPlainText(QStringLiteral("The help document %1 is not installed.").arg(path));
        }
        QString title = viewer->documentTitle();
        viewer->setWindowTitle(title.isEmpty() ? stem : title);
        viewer->resize(560, 600);
        help_.push_back(HelpDoc{file, std::move(viewer), {}});
        doc = &help_.back();
    } else {
        doc->viewer->home();
    }
    if (std::find(doc->owners.begin(), doc->owners.end(), owner) == doc->owners.end()) {
        doc->owners.push_back(owner);
    }
    doc->viewer->verticalScrollBar()->setValue(0);
    doc->viewer->show();
    doc->viewer->raise();
}

void QtPlatform::quitHelp(std::uint64_t owner, const std::string& file) {
    for (auto it = help_.begin(); it != help_.end(); ++it) {
        if (QString::fromStdString(it->file).compare(QString::fromStdString(file), Qt::CaseInsensitive) !=
            0) {
            continue;
        }
        std::erase(it->owners, owner);
        if (it->owners.empty()) {
            help_.erase(it);
        }
        return;
    }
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
