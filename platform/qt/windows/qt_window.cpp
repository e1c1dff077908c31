// The Qt window's operations on its controls, and its top-level widget.
#include "platform/qt/windows/qt_window.h"

#include "platform/dialog_rules.h"
#include "platform/qt/controls/qt_controls.h"
#include "platform/qt/controls/qt_static_text.h"
#include "platform/qt/qt_text.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

namespace platform {

// ---- Surface ----

Surface::Surface(QtWindow& window, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), window_(window) {}

void Surface::paintEvent(QPaintEvent*) {
    window_.host().paintReported(window_);
}

void Surface::closeEvent(QCloseEvent* event) {
    if (window_.closingByProgram()) {
        event->accept();
        return;
    }
    event->ignore();
    window_.host().closeRequested(window_);
}

// ---- QtWindow ----

QtWindow::QtWindow(QtWindowHost& host, std::uint64_t serial, const DialogTemplate& tmpl,
                   WindowHandler& handler, WindowOptions options, QtWindow* owner, bool modal)
    : host_(host), serial_(serial), tmpl_(tmpl), handler_(handler), options_(options), owner_(owner),
      modal_(modal) {
    build();
}

QtWindow::~QtWindow() {
    if (surface_) {
        closing_ = true;
        delete surface_.data();
    }
}

int QtWindow::indexOf(ControlId id) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].tmpl->id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int QtWindow::indexOfWidget(const QWidget* widget) const {
    for (; widget; widget = widget->parentWidget()) {
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            if (controls_[i].widget == widget) {
                return static_cast<int>(i);
            }
        }
        if (widget == client_) {
            break;
        }
    }
    return -1;
}

QWidget* QtWindow::controlWidget(ControlId id) const {
    int i = indexOf(id);
    return i < 0 || !alive_ ? nullptr : controls_[static_cast<std::size_t>(i)].widget.data();
}

int QtWindow::focusIndex() const {
    if (!surface_) {
        return -1;
    }
    return indexOfWidget(surface_->focusWidget());
}

bool QtWindow::hasControl(ControlId id) const {
    return indexOf(id) >= 0;
}

std::string QtWindow::text(ControlId id) const {
    QWidget* w = controlWidget(id);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        return b->text().toStdString();
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        return l->text().toStdString();
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        return e->text().toStdString();
    }
    if (auto* g = dynamic_cast<GroupFrame*>(w)) {
        return g->caption().toStdString();
    }
    return {};
}

void QtWindow::setText(ControlId id, std::string_view text) {
    QWidget* w = controlWidget(id);
    if (auto* p = qobject_cast<QPushButton*>(w)) {
        const QString before = p->text();
        auto* control = dynamic_cast<PushControl*>(p);
        // A display shows values; a caption is a program's text.
        const bool display = control != nullptr && control->isDisplay();
        setButtonText(p, display ? qs(text) : qtr(text), host_.typedCharacter());
        if (display) {
            host_.announcementQueued(*this, control, before);
        }
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(qtr(text));
    } else if (auto* l = dynamic_cast<StaticText*>(w)) {
        l->announceText(labelText(text), host_.typedCharacter());
        // A field's hint is its description: it follows the hint's text.
        const int index = indexOfWidget(l);
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            const std::vector<int> hints = fieldTextsOf(tmpl_.controls, static_cast<int>(i)).hints;
            if (std::find(hints.begin(), hints.end(), index) != hints.end()) {
                describeField(static_cast<int>(i));
            }
        }
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(qs(text));
    } else if (auto* g = dynamic_cast<GroupFrame*>(w)) {
        g->setCaption(qtr(text));
    }
}

bool QtWindow::isChecked(ControlId id) const {
    auto* b = qobject_cast<QRadioButton*>(controlWidget(id));
    return b != nullptr && b->isChecked();
}

void QtWindow::setChecked(ControlId id, bool checked) {
    if (auto* b = qobject_cast<QRadioButton*>(controlWidget(id))) {
        b->setChecked(checked);
    }
}

void QtWindow::checkRadioButton(ControlId first, ControlId last, ControlId check) {
    if (!alive_) {
        return;
    }
    for (const Control& c : controls_) {
        if (isRadioKind(c.tmpl->kind) && c.tmpl->id >= first && c.tmpl->id <= last) {
            static_cast<QRadioButton*>(c.widget.data())->setChecked(false);
        }
    }
    setChecked(check, true);
}

void QtWindow::setPushed(ControlId id, bool pushed) {
    if (auto* b = qobject_cast<QAbstractButton*>(controlWidget(id))) {
        b->setDown(pushed);
        b->repaint();
    }
}

bool QtWindow::isPushed(ControlId id) const {
    auto* b = qobject_cast<QAbstractButton*>(controlWidget(id));
    return b != nullptr && b->isDown();
}

void QtWindow::flash(ControlId id, int times, std::function<void()> then) {
    host_.flashRequested(*this, id, times, std::move(then));
}

void QtWindow::setScrollRange(ControlId id, int low, int high) {
    if (auto* s = qobject_cast<QScrollBar*>(controlWidget(id))) {
        s->setRange(std::min(low, high), std::max(low, high));
    }
}

void QtWindow::setScrollPos(ControlId id, int pos) {
    if (auto* s = qobject_cast<QScrollBar*>(controlWidget(id))) {
        s->setValue(pos); // clamps into the range
    }
}

int QtWindow::scrollPos(ControlId id) const {
    auto* s = qobject_cast<QScrollBar*>(controlWidget(id));
    return s ? s->value() : 0;
}

void QtWindow::tabTo(int index, bool back) const {
    QWidget* target = widgetAt(index);
    if (auto* field = qobject_cast<QLineEdit*>(target)) {
        // The field's own Tab handling selects its text before Qt reports the focus; a screen
        // reader told of the selection first takes the field for known and leaves out its
        // name, role, value and description. So the focus first, then the selection.
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return;
    }
    target->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void QtWindow::focusWindow() {
    if (alive_ && client_) {
        client_->setFocus();
    }
}

void QtWindow::focusControl(ControlId id) {
    if (QWidget* w = controlWidget(id)) {
        w->setFocus();
    }
}

void QtWindow::selectText(ControlId id) {
    if (auto* e = qobject_cast<QLineEdit*>(controlWidget(id))) {
        e->selectAll();
    }
}

void QtWindow::setAccelerators(std::span<const Accelerator> table) {
    accel_ = table;
}

namespace {

// A name that only repeats what the control shows is left to the control's interface, which
// reads the text the control shows then: the name follows the text (a unit label after the
// unit is switched).
void nameControl(QWidget* w, const QString& name) {
    QString shown;
    bool showsText = true;
    if (auto* label = dynamic_cast<StaticText*>(w)) {
        shown = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        shown = withoutMnemonic(button->text());
    } else if (auto* group = dynamic_cast<GroupFrame*>(w)) {
        shown = withoutMnemonic(group->caption());
    } else {
        showsText = false;
    }
    w->setAccessibleName(showsText && !name.isEmpty() && name == shown ? QString() : name);
}

} // namespace

void QtWindow::setAccessibleName(ControlId id, std::string_view name) {
    if (QWidget* w = controlWidget(id)) {
        nameControl(w, qtr(name));
    }
}

void QtWindow::setAccessibleNameAt(std::size_t index, std::string_view name) {
    if (alive_ && index < controls_.size() && controls_[index].widget) {
        nameControl(controls_[index].widget, qtr(name));
    }
}

void QtWindow::setAccessibleGroup(std::size_t first, std::size_t last, std::string_view name) {
    if (!alive_ || !client_ || first > last || last >= controls_.size()) {
        return;
    }
    QList<QWidget*> members;
    QRect box;
    for (std::size_t i = first; i <= last; ++i) {
        if (QWidget* w = controls_[i].widget) {
            members.append(w);
            box |= w->geometry();
        }
    }
    // Under its members, taking no clicks and drawing nothing: only the accessible tree shows it.
    auto* group = new GroupFrame(client_);
    group->setAttribute(Qt::WA_TransparentForMouseEvents);
    group->setAccessibleName(qtr(name));
    group->setMembers(members);
    group->setGeometry(box);
    group->lower();
    group->show();
}

void QtWindow::announce(std::string_view text) {
    if (alive_) {
        host_.announcementQueued(*this, nullptr, qtr(text));
    }
}

void QtWindow::setToolTip(ControlId id, std::string_view tip) {
    if (QWidget* w = controlWidget(id)) {
        w->setToolTip(qtr(tip));
    }
}

void QtWindow::checkInGroup(int index) {
    for (int i : radioGroupOf(tmpl_.controls, index)) {
        static_cast<QRadioButton*>(widgetAt(i))->setChecked(false);
    }
    static_cast<QRadioButton*>(widgetAt(index))->setChecked(true);
}

void QtWindow::closeSurface() {
    if (Surface* s = surface_) {
        closing_ = true;
        s->hide();
        s->deleteLater();
    }
}

void QtWindow::show() {
    if (alive_ && surface_) {
        surface_->show();
    }
}

void QtWindow::destroy() {
    host_.destroyRequested(*this);
}

} // namespace platform
