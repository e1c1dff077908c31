#include "platform/qt/qt_controls.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>

namespace platform {

namespace {
class RadioAccessible;
class ValueButtonAccessible;

// Marks a push button that shows a value.
constexpr char kShowsValue[] = "zorbelShowsValue";

QString withoutMnemonic(const QString& text);
} // namespace

void GroupFrame::setCaption(const QString& text) {
    caption_ = text;
    update();
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFontMetrics fm(font());
    int top = caption_.isEmpty() ? 0 : fm.height() / 2;
    p.setPen(palette().color(QPalette::WindowText));
    p.drawRect(QRect(0, top, width() - 1, height() - 1 - top));
    if (!caption_.isEmpty()) {
        int x = fm.averageCharWidth();
        QRect r(x, 0, fm.horizontalAdvance(caption_) + 4, fm.height());
        p.fillRect(r, palette().color(QPalette::Window));
        p.drawText(r, Qt::AlignCenter, caption_);
    }
}

void StaticText::announceText(const QString& text) {
    QString old = this->text();
    setText(text);
    if (!QAccessible::isActive()) {
        return;
    }
    // The label itself reports a change of its name only when the text changed and it has no
    // name of its own; a screen reader hears the text from the text change.
    QAccessibleTextUpdateEvent update(this, 0, old, text);
    QAccessible::updateAccessibility(&update);
    if (old == text && accessibleName().isEmpty()) {
        QAccessibleEvent name(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
    }
}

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

void StaticText::paintEvent(QPaintEvent* event) {
    QStringList lines = text().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.pop_back();
    }
    QFontMetrics fm(font());
    const QRect inner = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // QLabel's own layout (with its word wrap) unless a framed rectangle is too short for the
    // lines it is made for; then the same pitch for any number of lines, so none moves.
    if (frameShape() == QFrame::NoFrame || rows() < 2 || rows() * fm.lineSpacing() <= inner.height() ||
        !(alignment() & Qt::AlignTop)) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    p.setPen(palette().color(foregroundRole()));
    p.setClipRect(inner);
    const qreal pitch = linePitch();
    const int left = inner.left() + (indent() > 0 ? indent() : 0);
    const int flags = (alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qreal top = inner.top() + pitch * static_cast<qreal>(i);
        if (top >= inner.bottom() + 1) {
            break;
        }
        p.drawText(QRectF(left, top, inner.right() + 1 - left, fm.height()), flags, lines[i]);
    }
}

namespace {

QString withoutMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out.append(text[i]);
    }
    return out;
}

// A control whose text is read out as its value, through a read-only text interface.
class ShownTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    using QAccessibleWidget::QAccessibleWidget;

    using QAccessibleWidget::text;
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // Read-only text: no selection, no caret to move.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        if (startOffset < 0 || endOffset < startOffset) {
            return {};
        }
        return shownText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shownText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

  protected:
    virtual QString shownText() const = 0;
};

class StaticTextAccessible final : public ShownTextAccessible {
  public:
    explicit StaticTextAccessible(StaticText* label) : ShownTextAccessible(label, QAccessible::StaticText) {}

    using ShownTextAccessible::text;

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            QString name = widget()->accessibleName();
            return name.isEmpty() ? shownText() : name;
        }
        case QAccessible::Value:
            return shownText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

  protected:
    QString shownText() const override { return static_cast<StaticText*>(widget())->text(); }
};

// A push button used as a display: named by its name, its text is its value. The description
// stays its tooltip.
class ValueButtonAccessible final : public ShownTextAccessible {
  public:
    explicit ValueButtonAccessible(QPushButton* button) : ShownTextAccessible(button, QAccessible::Button) {}

    using ShownTextAccessible::text;

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            QString name = widget()->accessibleName();
            return name.isEmpty() ? withoutMnemonic(shownText()) : name;
        }
        case QAccessible::Value:
            return shownText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        st.pressed = button()->isDown();
        return st;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            button()->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

  protected:
    QString shownText() const override { return button()->text(); }

  private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

class RadioAccessible final : public QAccessibleWidget {
  public:
    explicit RadioAccessible(RadioControl* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            QString name = widget()->accessibleName();
            return name.isEmpty() ? withoutMnemonic(button()->text()) : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        st.checkable = true;
        st.checked = button()->isChecked();
        st.pressed = button()->isDown();
        return st;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            button()->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

  private:
    RadioControl* button() const { return static_cast<RadioControl*>(widget()); }
};

class GroupFrameAccessible final : public QAccessibleWidget {
  public:
    explicit GroupFrameAccessible(GroupFrame* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            QString name = widget()->accessibleName();
            return name.isEmpty() ? withoutMnemonic(static_cast<GroupFrame*>(widget())->caption()) : name;
        }
        return QAccessibleWidget::text(t);
    }
};

} // namespace

RadioControl::RadioControl(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    // Qt's button makes its accessible interface while it is still only a QRadioButton, and
    // keeps it; drop that one so ours is used.
    QAccessibleInterface* early = QAccessible::queryAccessibleInterface(this);
    if (early && !dynamic_cast<RadioAccessible*>(early)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
    }
}

void setButtonText(QPushButton* button, const QString& text) {
    if (!button->property(kShowsValue).toBool()) {
        const QString name = button->accessibleName();
        if (name.isEmpty() || name == withoutMnemonic(text)) {
            button->setText(text);
            return;
        }
        button->setProperty(kShowsValue, true);
        // An interface made before is Qt's plain button, which does not read the text; drop it
        // so ours is made on the next query.
        QAccessibleInterface* early = QAccessible::queryAccessibleInterface(button);
        if (early && !dynamic_cast<ValueButtonAccessible*>(early)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
        }
    }
    const QString old = button->text();
    button->setText(text);
    if (old == text || !QAccessible::isActive()) {
        return;
    }
    // Qt's button reports a change of its name, which is not what changed; say the new text as
    // a static's is said, and as the new value.
    QAccessibleTextUpdateEvent update(button, 0, old, text);
    QAccessible::updateAccessibility(&update);
    QAccessibleValueChangeEvent value(button, text);
    QAccessible::updateAccessibility(&value);
}

int captionRoom(const QString& caption) {
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    // Window managers draw titles bold and seldom smaller than the dialog text.
    title.setBold(true);
    const QFont text = QApplication::font();
    if (title.pointSizeF() > 0 && text.pointSizeF() > title.pointSizeF()) {
        title.setPointSizeF(text.pointSizeF());
    }
    const QFontMetrics fm(title);
    // The window menu, minimize, maximize and close: square buttons about a title bar high.
    const int button = fm.height() * 3 / 2 + 4;
    return fm.horizontalAdvance(caption) + 4 * button + 2 * fm.averageCharWidth() + 16;
}

void widenForCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) {
        box.setMinimumWidth(captionRoom(box.windowTitle()));
        return;
    }
    // QMessageBox sizes itself to its layout's minimum width; a spacer across the whole grid
    // makes that minimum the caption's.
    const QMargins m = grid->contentsMargins();
    const int inner = captionRoom(box.windowTitle()) - m.left() - m.right();
    grid->addItem(new QSpacerItem(std::max(0, inner), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
}

QAccessibleInterface* controlAccessible(const QString&, QObject* object) {
    // These classes share their Qt base's meta-object, so the class name does not tell them.
    if (auto* label = dynamic_cast<StaticText*>(object)) {
        return new StaticTextAccessible(label);
    }
    if (auto* radio = dynamic_cast<RadioControl*>(object)) {
        return new RadioAccessible(radio);
    }
    if (auto* frame = dynamic_cast<GroupFrame*>(object)) {
        return new GroupFrameAccessible(frame);
    }
    if (auto* button = qobject_cast<QPushButton*>(object); button && button->property(kShowsValue).toBool()) {
        return new ValueButtonAccessible(button);
    }
    return nullptr;
}

} // namespace platform
