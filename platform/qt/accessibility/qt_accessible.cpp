// The interfaces of the controls made in qt_controls.h, and of a window's own widgets.
#include "platform/qt/accessibility/qt_accessible.h"

#include "platform/qt/accessibility/qt_announcer.h"
#include "platform/qt/accessibility/qt_character_rects.h"
#include "platform/qt/accessibility/qt_menu_bar_accessible.h"
#include "platform/qt/accessibility/qt_screen_order.h"
#include "platform/qt/accessibility/qt_text_segments.h"
#include "platform/qt/controls/qt_controls.h"
#include "platform/qt/controls/qt_static_text.h"
#include "platform/qt/qt_text.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>

#include <utility>

namespace platform {

namespace {

constexpr char kWindowPart[] = "zorbelWindowPart";

// While one lives, the factory leaves `object` to Qt's own factories: an edit field's interface
// is made around the one Qt makes for it, which the factory asks Qt for.
class LeftToQt {
  public:
    explicit LeftToQt(const QObject* object) : previous_(std::exchange(left_, object)) {}
    ~LeftToQt() { left_ = previous_; }
    LeftToQt(const LeftToQt&) = delete;
    LeftToQt& operator=(const LeftToQt&) = delete;
    static bool leaves(const QObject* object) { return object == left_; }

  private:
    static inline const QObject* left_ = nullptr;
    const QObject* previous_;
};

// A widget interface whose parent is the group that holds it.
class GroupedAccessible : public QAccessibleWidget {
  public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessibleInterface* parent() const override {
        if (GroupFrame* g = groupOf(widget())) {
            return QAccessible::queryAccessibleInterface(g);
        }
        return QAccessibleWidget::parent();
    }
};

// A control whose text is read out as its value, through a read-only text interface that
// knows where each character is drawn.
class ShownTextAccessible : public GroupedAccessible, public SegmentedTextInterface {
  public:
    using GroupedAccessible::GroupedAccessible;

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
    // A display's caret stands where typing goes on, at the end of its first line; a screen
    // reader takes its moves as news that the text it reviews changed.
    int cursorPosition() const override {
        if (!isDisplay()) {
            return 0;
        }
        const QString shown = shownText();
        const qsizetype lineEnd = shown.indexOf(QLatin1Char('\n'));
        return static_cast<int>(lineEnd < 0 ? shown.size() : lineEnd);
    }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        if (startOffset < 0 || endOffset < startOffset) {
            return {};
        }
        return shownText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shownText().size()); }
    // A client may ask every offset of a range that ends far past the text: an offset outside
    // it is answered before any layout, and the layout is kept while the text and its look stay.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) {
            return {};
        }
        const QList<QRect>& rects = laidOut();
        if (offset >= rects.size()) {
            return {};
        }
        const QRect r = rects[offset];
        return QRect(widget()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = widget()->mapFromGlobal(point);
        const QList<QRect>& rects = laidOut();
        for (qsizetype i = 0; i < rects.size(); ++i) {
            if (rects[i].contains(local)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // A display a user can move to is read as a text that cannot be edited: a screen reader
    // then says its text where it says where the user is, and echoes what is typed into it.
    QAccessible::Role role() const override {
        return isDisplay() ? QAccessible::EditableText : QAccessibleWidget::role();
    }
    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        if (isDisplay()) {
            st.readOnly = true;
            st.editable = false;
            st.multiLine = shownText().contains(QLatin1Char('\n'));
            st.selectableText = true;
        }
        return st;
    }

  protected:
    virtual QString shownText() const = 0;
    virtual QList<QRect> localCharacterRects() const = 0;
    virtual bool isDisplay() const = 0;
    // What the layout of the text depends on besides the text, size, font and style.
    virtual QString lookKey() const { return {}; }

  private:
    // The characters' rectangles, laid out again only when something they depend on changed.
    const QList<QRect>& laidOut() const {
        const QWidget* w = widget();
        const QRect inner = w->contentsRect();
        QString key = shownText();
        key += QStringLiteral("\x1f%1 %2 %3 %4 %5 %6 %7 ")
                   .arg(w->width())
                   .arg(w->height())
                   .arg(inner.x())
                   .arg(inner.y())
                   .arg(inner.width())
                   .arg(inner.height())
                   .arg(reinterpret_cast<quintptr>(w->style()));
        key += w->font().key() + lookKey();
        if (key != layoutKey_) {
            rects_ = localCharacterRects();
            layoutKey_ = std::move(key);
        }
        return rects_;
    }

    mutable QString layoutKey_;
    mutable QList<QRect> rects_;

    QString segmentText(int offset, QAccessible::TextBoundaryType boundary, SegmentPlace place,
                        int* startOffset, int* endOffset) const override {
        const QString shown = shownText();
        QList<int> wrapStarts;
        if (boundary == QAccessible::LineBoundary) {
            // A character drawn lower than the one before it begins a line.
            const QList<QRect>& rects = laidOut();
            for (qsizetype i = 1; i < rects.size() && i < shown.size(); ++i) {
                if (rects[i].top() > rects[i - 1].top() && shown[i - 1] != QLatin1Char('\n')) {
                    wrapStarts.append(static_cast<int>(i));
                }
            }
        }
        return segmentOf(shown, boundary, offset, place, startOffset, endOffset, wrapStarts);
    }
};

// A button's interface, with the press action that clicks it.
template <class Base> class PressableAccessible : public Base {
  public:
    using Base::Base;

    QStringList actionNames() const override {
        return QStringList{QAccessibleActionInterface::pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::pressAction()) {
            static_cast<QAbstractButton*>(this->widget())->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
};

class StaticTextAccessible final : public ShownTextAccessible {
  public:
    explicit StaticTextAccessible(StaticText* label) : ShownTextAccessible(label, QAccessible::StaticText) {}

    using ShownTextAccessible::text;

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            QString name = widget()->accessibleName();
            return name.isEmpty() ? spokenWords(shownText()) : name;
        }
        case QAccessible::Value:
            return shownText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // The label of its buddy, an edit field, or a hint the field reads as its description: a
    // screen reader reads it with the field, not on its own. (Qt has no relation of its own for
    // a description.)
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto related = ShownTextAccessible::relations(match);
        QWidget* field = label()->buddy() != nullptr ? label()->buddy() : label()->hintOf();
        if (match.testFlag(QAccessible::Labelled) && field != nullptr) {
            if (QAccessibleInterface* f = QAccessible::queryAccessibleInterface(field)) {
                related.append({f, QAccessible::Labelled});
            }
        }
        return related;
    }

  protected:
    QString shownText() const override { return label()->text(); }
    QList<QRect> localCharacterRects() const override { return labelCharacterRects(label()); }
    QString lookKey() const override {
        const StaticText* l = label();
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(static_cast<int>(l->alignment()))
            .arg(l->margin())
            .arg(l->indent())
            .arg(l->wordWrap() ? 1 : 0)
            .arg(static_cast<int>(l->frameShape()));
    }
    // A static text the focus can reach is a display; the others are labels.
    bool isDisplay() const override { return label()->focusPolicy() != Qt::NoFocus; }

  private:
    StaticText* label() const { return static_cast<StaticText*>(widget()); }
};

// A push button of a template: named by its name, else its caption; a display also reads out
// its text as its value. The description stays its tooltip.
class ButtonAccessible final : public PressableAccessible<ShownTextAccessible> {
  public:
    explicit ButtonAccessible(PushControl* button) : PressableAccessible(button, QAccessible::Button) {}

    using ShownTextAccessible::text;

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface && !button()->isDisplay()) {
            return nullptr;
        }
        return ShownTextAccessible::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            QString name = widget()->accessibleName();
            return name.isEmpty() ? withoutMnemonic(button()->text()) : name;
        }
        case QAccessible::Value:
            return button()->isDisplay() ? shownText() : QString();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State st = ShownTextAccessible::state();
        st.pressed = button()->isDown();
        return st;
    }

  protected:
    QString shownText() const override { return button()->text(); }
    QList<QRect> localCharacterRects() const override { return buttonCharacterRects(button()); }
    bool isDisplay() const override { return button()->isDisplay(); }

  private:
    PushControl* button() const { return static_cast<PushControl*>(widget()); }
};

class RadioAccessible final : public PressableAccessible<GroupedAccessible> {
  public:
    explicit RadioAccessible(RadioControl* button) : PressableAccessible(button, QAccessible::RadioButton) {}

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

  private:
    RadioControl* button() const { return static_cast<RadioControl*>(widget()); }
};

// An edit field is read through Qt's own line-edit interface but for the pieces of its text
// by boundary: Qt's answer loops for ever on a word query on a text that begins with "-".
// Qt's interface is made by the accessibility factory (which keeps it under the field, behind
// this one) and lives as long as this one.
class EditAccessible final : public QAccessibleInterface, public SegmentedTextInterface {
  public:
    EditAccessible(EditControl* edit, QAccessibleInterface* qtOwn)
        : edit_(edit), own_(qtOwn), ownText_(qtOwn->textInterface()), ownId_(QAccessible::uniqueId(qtOwn)) {}
    ~EditAccessible() override { QAccessible::deleteAccessibleInterface(ownId_); }
    EditAccessible(const EditAccessible&) = delete;
    EditAccessible& operator=(const EditAccessible&) = delete;

    bool isValid() const override { return !edit_.isNull() && own_->isValid(); }
    QObject* object() const override { return edit_; }
    QWindow* window() const override { return own_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return own_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return own_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return own_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return own_->parent(); }
    QAccessibleInterface* child(int index) const override { return own_->child(index); }
    int childCount() const override { return own_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return own_->indexOfChild(child); }
    QString text(QAccessible::Text t) const override { return own_->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { own_->setText(t, text); }
    QRect rect() const override { return own_->rect(); }
    QAccessible::Role role() const override { return own_->role(); }
    QAccessible::State state() const override { return own_->state(); }
    QColor foregroundColor() const override { return own_->foregroundColor(); }
    QColor backgroundColor() const override { return own_->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return ownText_ != nullptr ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
        }
        return own_->interface_cast(t);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        ownText_->selection(selectionIndex, startOffset, endOffset);
    }
    int selectionCount() const override { return ownText_->selectionCount(); }
    void addSelection(int startOffset, int endOffset) override {
        ownText_->addSelection(startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override { ownText_->removeSelection(selectionIndex); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        ownText_->setSelection(selectionIndex, startOffset, endOffset);
    }
    int cursorPosition() const override { return ownText_->cursorPosition(); }
    void setCursorPosition(int position) override { ownText_->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        return ownText_->text(startOffset, endOffset);
    }
    int characterCount() const override { return ownText_->characterCount(); }
    QRect characterRect(int offset) const override { return ownText_->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return ownText_->offsetAtPoint(point); }
    void scrollToSubstring(int startIndex, int endIndex) override {
        ownText_->scrollToSubstring(startIndex, endIndex);
    }

  private:
    QString segmentText(int offset, QAccessible::TextBoundaryType boundary, SegmentPlace place,
                        int* startOffset, int* endOffset) const override {
        // A hidden text has no pieces to give away.
        if (edit_.isNull() || edit_->echoMode() != QLineEdit::Normal) {
            *startOffset = *endOffset = -1;
            return {};
        }
        const QString shown = edit_->text();
        if (offset == -2) {
            offset = edit_->cursorPosition();
        }
        return segmentOf(shown, boundary, offset, place, startOffset, endOffset);
    }

    QPointer<EditControl> edit_;
    QAccessibleInterface* own_;
    QAccessibleTextInterface* ownText_;
    QAccessible::Id ownId_;
};

// A widget whose children are given in screen order, with the controls that groups hold left
// to the groups.
class ContainerAccessible : public GroupedAccessible {
  public:
    using GroupedAccessible::GroupedAccessible;

    int childCount() const override { return static_cast<int>(accessibleChildren(widget()).size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> list = accessibleChildren(widget());
        if (index < 0 || index >= list.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(list[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) {
            return -1;
        }
        auto* w = qobject_cast<QWidget*>(child->object());
        return static_cast<int>(accessibleChildren(widget()).indexOf(w));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QWidget* w : accessibleChildren(widget())) {
            QAccessibleInterface* c = QAccessible::queryAccessibleInterface(w);
            if (c != nullptr && c->isValid() && !c->state().invisible && c->rect().contains(x, y)) {
                return c;
            }
        }
        return nullptr;
    }
};

class GroupFrameAccessible final : public ContainerAccessible {
  public:
    explicit GroupFrameAccessible(GroupFrame* frame) : ContainerAccessible(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            QString name = widget()->accessibleName();
            return name.isEmpty() ? withoutMnemonic(static_cast<GroupFrame*>(widget())->caption()) : name;
        }
        return QAccessibleWidget::text(t);
    }
};

// A window's top-level widget or its client area.
class WindowPartAccessible final : public ContainerAccessible {
  public:
    WindowPartAccessible(QWidget* w, WindowPart part)
        : ContainerAccessible(w, part == WindowPart::Frame    ? QAccessible::Window
                                 : part == WindowPart::Dialog ? QAccessible::Dialog
                                                              : QAccessible::Client) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return spokenWords(widget()->window()->windowTitle());
        }
        return QAccessibleWidget::text(t);
    }
};

} // namespace

QString spokenWords(const QString& shown) {
    QString words = shown;
    const QString plusOrMinus = qtr(translatable("plus or minus"));
    words.replace(QStringLiteral("(+/-)"), plusOrMinus);
    words.replace(QStringLiteral("+/-"), plusOrMinus);
    for (qsizetype i = 1; i + 1 < words.size(); ++i) {
        if (words[i] == QLatin1Char('-') && words[i - 1].isLetter() && words[i + 1].isLetter()) {
            words[i] = QLatin1Char(' ');
        }
    }
    return words;
}

void textChanged(QObject* object, const QString& old, const QString& now, int typed) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (typed > 0 && now == old) {
        // A printable key that left an editable text as it was (an operator on a display, a
        // second point) is told as typed at its end and taken back: a screen reader's character
        // echo then says it as it says a key the text took, and its key echo says it anyway.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
        if (typed >= 0x20 && typed != 0x7f && a != nullptr && a->role() == QAccessible::EditableText) {
            const QString key(QChar(static_cast<char16_t>(typed)));
            QAccessibleTextInsertEvent inserted(object, static_cast<int>(now.size()), key);
            QAccessible::updateAccessibility(&inserted);
            QAccessibleTextRemoveEvent removed(object, static_cast<int>(now.size()), key);
            QAccessible::updateAccessibility(&removed);
        }
        return;
    }
    if (typed > 0 && now == old + QChar(typed)) {
        QAccessibleTextInsertEvent inserted(object, static_cast<int>(old.size()), now.mid(old.size()));
        QAccessible::updateAccessibility(&inserted);
    } else {
        QAccessibleTextUpdateEvent update(object, 0, old, now);
        QAccessible::updateAccessibility(&update);
    }
    // After a key the caret of a display moves with its text, which renews a screen reader's
    // review of it. Not after a click: a screen reader says the line at a caret moved by the
    // mouse (the display's own change is said already), and the focus a click moves renews
    // the review anyway.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
    if (typed > 0 && a != nullptr && a->role() == QAccessible::EditableText &&
        a->textInterface() != nullptr) {
        QAccessibleTextCursorEvent caret(object, a->textInterface()->cursorPosition());
        QAccessible::updateAccessibility(&caret);
    }
}

void markWindowPart(QWidget* widget, WindowPart part) {
    widget->setProperty(kWindowPart, static_cast<int>(part) + 1);
    if (part != WindowPart::Client) {
        addAnnouncer(widget);
    }
}

namespace {

// One kind of object the factory makes an interface for: `test` tells it, `make` makes it (and
// may still decline with nullptr). Asked in order; the first that makes one wins.
struct InterfaceMaker {
    bool (*test)(QObject*);
    QAccessibleInterface* (*make)(QObject*);
};

// The controls' classes share their Qt base's meta-object, so the class name does not tell them.
template <class Control, class Interface> constexpr InterfaceMaker makerOf() {
    return {[](QObject* o) { return dynamic_cast<Control*>(o) != nullptr; },
            [](QObject* o) -> QAccessibleInterface* { return new Interface(static_cast<Control*>(o)); }};
}

QAccessibleInterface* makeEdit(QObject* object) {
    auto* edit = static_cast<EditControl*>(object);
    if (LeftToQt::leaves(edit)) {
        return nullptr;
    }
    QAccessibleInterface* qtOwn = nullptr;
    {
        const LeftToQt qtMakesIt(edit);
        qtOwn = QAccessible::queryAccessibleInterface(edit);
    }
    return qtOwn != nullptr ? new EditAccessible(edit, qtOwn) : nullptr;
}

bool anything(QObject* /*object*/) {
    return true;
}

bool isEdit(QObject* object) {
    return dynamic_cast<EditControl*>(object) != nullptr;
}

bool isWindowPart(QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    return w != nullptr && w->property(kWindowPart).toInt() > 0;
}

QAccessibleInterface* makeWindowPart(QObject* object) {
    auto* w = static_cast<QWidget*>(object);
    return new WindowPartAccessible(w, static_cast<WindowPart>(w->property(kWindowPart).toInt() - 1));
}

// clang-format off
constexpr InterfaceMaker kMakers[] = {
    {isEdit,       makeEdit},
    makerOf<StaticText, StaticTextAccessible>(),
    makerOf<RadioControl, RadioAccessible>(),
    makerOf<PushControl, ButtonAccessible>(),
    makerOf<GroupFrame, GroupFrameAccessible>(),
    // An announcer and its notification, a menu bar and its items: their makers tell them.
    {anything,     announcerAccessible},
    {isWindowPart, makeWindowPart},
    {anything,     menuBarAccessible},
};
// clang-format on

} // namespace

QAccessibleInterface* controlAccessible(const QString&, QObject* object) {
    for (const InterfaceMaker& m : kMakers) {
        if (m.test(object)) {
            if (QAccessibleInterface* made = m.make(object)) {
                return made;
            }
        }
    }
    return nullptr;
}

} // namespace platform
