#include "platform/qt/controls/qt_controls.h"

#include "platform/qt/accessibility/qt_accessible.h"
#include "platform/qt/accessibility/qt_announcer.h"
#include "platform/qt/controls/compact_style.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace platform {

void GroupFrame::setCaption(const QString& text) {
    caption_ = text;
    update();
}

void GroupFrame::setMembers(const QList<QWidget*>& members) {
    members_.clear();
    for (QWidget* w : members) {
        members_.append(w);
    }
    update();
}

bool GroupFrame::isMember(const QWidget* w) const {
    return std::ranges::any_of(members_, [w](const QPointer<QWidget>& m) { return m == w; });
}

void GroupFrame::paintEvent(QPaintEvent*) {
    if (hasMembers()) {
        return;
    }
    QPainter p(this);
    QFontMetrics fm(font());
    int top = caption_.isEmpty() ? 0 : fm.height() / 2;
    drawWholeFrame(p, QRectF(0, top, width(), height() - top), palette().color(QPalette::WindowText));
    p.setPen(palette().color(QPalette::WindowText));
    if (!caption_.isEmpty()) {
        int x = fm.averageCharWidth();
        QRect r(x, 0, fm.horizontalAdvance(caption_) + 4, fm.height());
        p.fillRect(r, palette().color(QPalette::Window));
        p.drawText(r, Qt::AlignCenter, caption_);
    }
}

// Each control is made without its text and given it once it is whole: Qt's base class tells
// assistive technology of a text set while it is being built, which would make and keep Qt's
// own interface for it instead of ours.

RadioControl::RadioControl(const QString& text, QWidget* parent) : QRadioButton(parent) {
    setText(text);
}

PushControl::PushControl(const QString& text, QWidget* parent, bool display)
    : QPushButton(parent), display_(display) {
    setText(text);
}

EditControl::EditControl(const QString& text, QWidget* parent) : QLineEdit(parent) {
    setText(text);
}

void setButtonText(QPushButton* button, const QString& text, int typed) {
    auto* control = dynamic_cast<PushControl*>(button);
    if (!control || !control->isDisplay()) {
        button->setText(text);
        return;
    }
    const QString old = button->text();
    button->setText(text);
    if (!QAccessible::isActive()) {
        return;
    }
    if (old == text) {
        if (typed > 0) {
            textChanged(button, old, text, typed); // a typed key it did not take is echoed
        }
        return;
    }
    // Qt's button reports a change of its name, which is not what changed; say the new text as
    // a static's is said, and as the new value.
    textChanged(button, old, text, typed);
    QAccessibleValueChangeEvent value(button, text);
    QAccessible::updateAccessibility(&value);
}

} // namespace platform
