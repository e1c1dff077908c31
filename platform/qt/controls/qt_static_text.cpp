// The static text control: its lines where it draws them, and its text changes as assistive
// technology hears them.
#include "platform/qt/controls/qt_static_text.h"

#include "platform/qt/accessibility/qt_accessible.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QFrame>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace platform {

int StaticText::rows() const {
    QFontMetrics fm(font());
    // The template sizes a display in whole font heights; a little less still counts.
    return std::max(1, (height() + fm.height() / 4) / std::max(1, fm.height()));
}

qreal StaticText::linePitch() const {
    // Whole pixels, as QLabel lays out its lines.
    QFontMetrics fm(font());
    const int n = rows();
    if (n < 2) {
        return fm.lineSpacing();
    }
    const int room = contentsRect().height() - margin() * 2;
    return std::min<qreal>(fm.lineSpacing(), static_cast<qreal>(room - fm.height()) / (n - 1));
}

bool StaticText::pitchedLines() const {
    // QLabel's own layout (with its word wrap) unless a framed rectangle is too short for the
    // lines it is made for; then the same pitch for any number of lines, so none moves.
    QFontMetrics fm(font());
    const QRect inner = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    return frameShape() != QFrame::NoFrame && rows() >= 2 && rows() * fm.lineSpacing() > inner.height() &&
           alignment().testFlag(Qt::AlignTop);
}

bool StaticText::oneLine() const {
    return frameShape() != QFrame::NoFrame && rows() == 1 && !text().contains(QLatin1Char('\n'));
}

QRect StaticText::textBox() const {
    // Where QLabel puts a line: inside the margin, moved in by the indent on its aligned sides.
    QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (indent() > 0) {
        if (alignment().testFlag(Qt::AlignLeft)) {
            box.setLeft(box.left() + indent());
        }
        if (alignment().testFlag(Qt::AlignTop)) {
            box.setTop(box.top() + indent());
        }
    }
    return box;
}

QString StaticText::drawnText() const {
    if (!oneLine()) {
        return text();
    }
    return QFontMetrics(font()).elidedText(text(), Qt::ElideLeft, textBox().width(), Qt::TextSingleLine);
}

bool StaticText::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && oneLine() && drawnText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void StaticText::paintEvent(QPaintEvent* event) {
    if (pitchedLines()) {
        drawPitchedLines();
    } else if (oneLine()) {
        drawOneLine();
    } else {
        QLabel::paintEvent(event);
    }
    // A display on the Tab ring shows the focus as a button does, inside its border.
    if (hasFocus()) {
        QPainter p(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = contentsRect().adjusted(1, 1, -1, -1); // clear of the border
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void StaticText::drawPitchedLines() {
    QStringList lines = text().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.pop_back();
    }
    QFontMetrics fm(font());
    const QRect inner = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QPainter p(this);
    drawFrame(&p);
    p.setPen(palette().color(foregroundRole()));
    p.setClipRect(inner);
    const qreal pitch = linePitch();
    const int left = inner.left() + (indent() > 0 ? indent() : 0);
    const int flags =
        static_cast<int>((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qreal top = inner.top() + pitch * static_cast<qreal>(i);
        if (top >= inner.bottom() + 1) {
            break;
        }
        p.drawText(QRectF(left, top, inner.right() + 1 - left, fm.height()), flags, lines[i]);
    }
}

void StaticText::drawOneLine() {
    QPainter p(this);
    drawFrame(&p);
    p.setPen(palette().color(foregroundRole()));
    const QRect box = textBox();
    p.setClipRect(box);
    p.drawText(box, static_cast<int>(alignment() | Qt::TextSingleLine), drawnText());
}

void StaticText::announceText(const QString& text, int typed) {
    QString old = this->text();
    setText(text);
    silenceTextControl();
    if (!QAccessible::isActive()) {
        return;
    }
    // The label itself reports a change of its name only when the text changed and it has no
    // name of its own; a screen reader hears the text from the text change.
    textChanged(this, old, text, typed);
    if (old == text && accessibleName().isEmpty()) {
        QAccessibleEvent name(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
    }
}

void StaticText::silenceTextControl() {
    // A label the focus can reach keeps a text control, which tells assistive technology the
    // whole text as replaced (in spaces) each time it lays the text out, after and over what
    // announceText tells; its document's changes are for the label to tell.
    for (QObject* child : children()) {
        if (qstrcmp(child->metaObject()->className(), "QWidgetTextControl") == 0) {
            if (auto* document = child->findChild<QTextDocument*>()) {
                QObject::disconnect(document, &QTextDocument::contentsChange, child, nullptr);
            }
        }
    }
}

} // namespace platform
