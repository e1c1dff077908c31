#include "platform/qt/qt_controls.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>

#include <algorithm>

namespace platform {

namespace {

constexpr char kWindowPart[] = "zorbelWindowPart";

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

// Qt's widgets make their accessible interface while the derived class is still being built,
// and keep it; dropping it lets the factory make ours on the next query.
void dropEarlyInterface(QObject* object) {
    if (QAccessibleInterface* early = QAccessible::queryAccessibleInterface(object)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
    }
}

// ---- the announcer ----

// A status bar that is never shown, holding one notification; a screen reader speaks a
// notification of a status bar when it is shown, as the text alone.
class Announcer final : public QWidget {
  public:
    explicit Announcer(QWidget* parent) : QWidget(parent), note_(new QWidget(this)) {
        setObjectName(QStringLiteral("zorbel_announcer"));
        hide();
    }
    QWidget* note() const { return note_; }

  private:
    QWidget* note_;
};

bool isAnnouncer(const QObject* o) {
    return dynamic_cast<const Announcer*>(o) != nullptr;
}

// ---- the tree in screen order ----

// Controls whose interfaces are ours, and so can name a group as their parent.
bool groupable(const QWidget* w) {
    return dynamic_cast<const PushControl*>(w) || dynamic_cast<const RadioControl*>(w) ||
           dynamic_cast<const StaticText*>(w) || dynamic_cast<const GroupFrame*>(w);
}

QList<QWidget*> childWidgets(const QWidget* parent) {
    QList<QWidget*> list;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // A plain frame only draws a box around other controls; it has nothing to say.
        const bool box = w && w->metaObject() == &QFrame::staticMetaObject;
        if (w && !w->isWindow() && !qobject_cast<QMenu*>(w) && !isAnnouncer(w) && !box) {
            list.append(w);
        }
    }
    return list;
}

qint64 area(const QRect& r) {
    return qint64(r.width()) * r.height();
}

// The group among `w`'s siblings that holds it: one that names it as a member, else the
// smallest group box whose rectangle holds its rectangle.
GroupFrame* groupOf(const QWidget* w) {
    if (!groupable(w) || !w->parentWidget()) {
        return nullptr;
    }
    GroupFrame* best = nullptr;
    for (QWidget* s : childWidgets(w->parentWidget())) {
        auto* g = dynamic_cast<GroupFrame*>(s);
        if (!g || g == w) {
            continue;
        }
        if (g->hasMembers()) {
            if (g->isMember(w)) {
                return g;
            }
            continue;
        }
        if (g->geometry().contains(w->geometry()) && area(g->geometry()) > area(w->geometry()) &&
            (!best || area(g->geometry()) < area(best->geometry()))) {
            best = g;
        }
    }
    return best;
}

// Rows from the top, each row from the left: a control joins the row whose first control's
// middle lies below its top edge.
void sortReadingOrder(QList<QWidget*>& list) {
    std::stable_sort(list.begin(), list.end(), [](const QWidget* a, const QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    qsizetype rowStart = 0;
    while (rowStart < list.size()) {
        const QRect first = list[rowStart]->geometry();
        const int middle = first.top() + first.height() / 2;
        qsizetype rowEnd = rowStart + 1;
        while (rowEnd < list.size() && list[rowEnd]->y() < middle) {
            ++rowEnd;
        }
        std::stable_sort(list.begin() + rowStart, list.begin() + rowEnd,
                         [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        rowStart = rowEnd;
    }
}

// A container's children for assistive technology: a group's members, or the widgets of any
// other container that no group holds.
QList<QWidget*> accessibleChildren(const QWidget* container) {
    QList<QWidget*> list;
    if (auto* g = dynamic_cast<const GroupFrame*>(container)) {
        if (QWidget* parent = g->parentWidget()) {
            for (QWidget* s : childWidgets(parent)) {
                if (groupOf(s) == g) {
                    list.append(s);
                }
            }
        }
    } else {
        for (QWidget* w : childWidgets(container)) {
            if (!groupOf(w)) {
                list.append(w);
            }
        }
    }
    sortReadingOrder(list);
    return list;
}

// ---- where the characters are ----

// The rectangles, in the widget's coordinates, of the characters of `text` as drawn into
// `box` from its top (or centred in it) with each line left-aligned or centred; a line feed
// has a rectangle of no width at the end of its line.
QList<QRect> characterRects(const QFont& font, const QRect& box, bool centreLines, bool centreBlock,
                            bool wrap, const QString& text) {
    QList<QRect> rects(text.size());
    struct Line {
        qsizetype start, length;
        QList<QRectF> chars;
        qreal width, height;
    };
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) {
            end = text.size();
        }
        const QString para = text.mid(start, end - start);
        const std::size_t before = lines.size();
        QTextLayout layout(para, font);
        QTextOption option;
        option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            Line l{start + line.textStart(), line.textLength(), {}, line.naturalTextWidth(), line.height()};
            for (int i = line.textStart(); i <= line.textStart() + line.textLength(); ++i) {
                const qreal x = line.cursorToX(i);
                const qreal next = i < line.textStart() + line.textLength() ? line.cursorToX(i + 1) : x;
                l.chars.append(QRectF(x, 0, next - x, line.height()));
            }
            lines.push_back(std::move(l));
        }
        layout.endLayout();
        if (lines.size() == before) {
            lines.push_back(Line{
                start, 0, {QRectF(0, 0, 0, QFontMetricsF(font).height())}, 0, QFontMetricsF(font).height()});
        }
        if (end >= text.size()) {
            break;
        }
        start = end + 1;
    }
    qreal total = 0;
    for (const Line& l : lines) {
        total += l.height;
    }
    qreal y = box.top() + (centreBlock ? (box.height() - total) / 2 : 0);
    for (const Line& l : lines) {
        const qreal x0 = box.left() + (centreLines ? (box.width() - l.width) / 2 : 0);
        for (qsizetype i = 0; i < l.chars.size(); ++i) {
            const qsizetype at = l.start + i;
            if (at < rects.size()) {
                rects[at] = l.chars[i].translated(x0, y).toAlignedRect();
            }
        }
        y += l.height;
    }
    return rects;
}

QList<QRect> labelCharacterRects(const StaticText* label) {
    if (label->pitchedLines()) {
        // One line per line feed, each at the pitch the label draws it.
        const QRect inner = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                           -label->margin());
        const int left = inner.left() + std::max(0, label->indent());
        const bool centre = (label->alignment() & Qt::AlignHCenter) != 0;
        const QString text = label->text();
        QList<QRect> rects(text.size());
        qsizetype start = 0;
        for (int row = 0; start <= text.size(); ++row) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), start);
            if (end < 0) {
                end = text.size();
            }
            const QRect line(left, inner.top() + qRound(label->linePitch() * row), inner.right() + 1 - left,
                             QFontMetrics(label->font()).height());
            const QList<QRect> chars =
                characterRects(label->font(), line, centre, false, false, text.mid(start, end - start + 1));
            for (qsizetype i = 0; i < chars.size() && start + i < rects.size(); ++i) {
                rects[start + i] = chars[i];
            }
            start = end + 1;
        }
        return rects;
    }
    QRect box =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const Qt::Alignment align = label->alignment();
    if (label->indent() > 0) {
        if (align & Qt::AlignLeft) {
            box.setLeft(box.left() + label->indent());
        }
        if (align & Qt::AlignTop) {
            box.setTop(box.top() + label->indent());
        }
    }
    return characterRects(label->font(), box, (align & Qt::AlignHCenter) != 0, false, label->wordWrap(),
                          label->text());
}

QList<QRect> buttonCharacterRects(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect box = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return characterRects(button->font(), box, true, true, false, withoutMnemonic(button->text()));
}

// ---- interfaces ----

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
class ShownTextAccessible : public GroupedAccessible, public QAccessibleTextInterface {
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
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        if (startOffset < 0 || endOffset < startOffset) {
            return {};
        }
        return shownText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shownText().size()); }
    QRect characterRect(int offset) const override {
        const QList<QRect> rects = localCharacterRects();
        if (offset < 0 || offset >= rects.size()) {
            return {};
        }
        const QRect r = rects[offset];
        return QRect(widget()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = widget()->mapFromGlobal(point);
        const QList<QRect> rects = localCharacterRects();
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

  protected:
    virtual QString shownText() const = 0;
    virtual QList<QRect> localCharacterRects() const = 0;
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
    QString shownText() const override { return label()->text(); }
    QList<QRect> localCharacterRects() const override { return labelCharacterRects(label()); }

  private:
    StaticText* label() const { return static_cast<StaticText*>(widget()); }
};

// A push button of a template: named by its name, else its caption; a display also reads out
// its text as its value. The description stays its tooltip.
class ButtonAccessible final : public ShownTextAccessible {
  public:
    explicit ButtonAccessible(PushControl* button) : ShownTextAccessible(button, QAccessible::Button) {}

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
    QList<QRect> localCharacterRects() const override { return buttonCharacterRects(button()); }

  private:
    PushControl* button() const { return static_cast<PushControl*>(widget()); }
};

class RadioAccessible final : public GroupedAccessible {
  public:
    explicit RadioAccessible(RadioControl* button) : GroupedAccessible(button, QAccessible::RadioButton) {}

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
            if (c && c->isValid() && !c->state().invisible && c->rect().contains(x, y)) {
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
            return widget()->window()->windowTitle();
        }
        return QAccessibleWidget::text(t);
    }
};

class AnnouncerAccessible final : public QAccessibleWidget {
  public:
    explicit AnnouncerAccessible(Announcer* a) : QAccessibleWidget(a, QAccessible::StatusBar) {}
    // Outside the window: a screen reader would say a dialog around it first.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
};

class NoteAccessible final : public QAccessibleWidget {
  public:
    explicit NoteAccessible(QWidget* note) : QAccessibleWidget(note, QAccessible::Notification) {}
};

// The menu bar without its blank items: an item with nothing to say is not offered.
bool blankAction(const QAction* a) {
    return !a->menu() && withoutMnemonic(a->text()).trimmed().isEmpty() && !a->isSeparator();
}

QList<QAction*> spokenActions(const QMenuBar* bar) {
    QList<QAction*> list;
    for (QAction* a : bar->actions()) {
        if (!blankAction(a)) {
            list.append(a);
        }
    }
    return list;
}

class MenuBarAccessible final : public QAccessibleWidget {
  public:
    explicit MenuBarAccessible(QMenuBar* bar) : QAccessibleWidget(bar, QAccessible::MenuBar) {}
    int childCount() const override { return static_cast<int>(spokenActions(bar()).size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> list = spokenActions(bar());
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list[index])
                                                 : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(spokenActions(bar()).indexOf(qobject_cast<QAction*>(child->object())))
                     : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* a = bar()->actionAt(bar()->mapFromGlobal(QPoint(x, y)));
        return a && !blankAction(a) ? QAccessible::queryAccessibleInterface(a) : nullptr;
    }

  private:
    QMenuBar* bar() const { return static_cast<QMenuBar*>(widget()); }
};

// An item of a menu bar, as Qt's own reads it.
class MenuBarItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    MenuBarItemAccessible(QMenuBar* bar, QAction* action) : bar_(bar), action_(action) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    bool isValid() const override { return bar_ && action_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_); }
    int childCount() const override { return action_ && action_->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && childCount() ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && action_ && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* c = child(0);
        return c && c->rect().contains(x, y) ? c : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (!action_) {
            return {};
        }
        if (t == QAccessible::Name) {
            return withoutMnemonic(action_->text());
        }
        if (t == QAccessible::Accelerator) {
            const qsizetype amp = action_->text().indexOf(QLatin1Char('&'));
            if (amp >= 0 && amp + 1 < action_->text().size()) {
                return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + action_->text().at(amp + 1);
            }
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect r = bar_->actionGeometry(action_);
        return r.translated(bar_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            return s;
        }
        s.invisible = !bar_->isVisible() || !action_->isVisible();
        s.focusable = true;
        s.focused = bar_->activeAction() == action_;
        s.disabled = !action_->isEnabled();
        s.hasPopup = action_->menu() != nullptr;
        return s;
    }

    QStringList actionNames() const override {
        if (!action_) {
            return {};
        }
        return {action_->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        if (!isValid() || !action_->isEnabled()) {
            return;
        }
        if (name == pressAction()) {
            action_->trigger();
        } else if (name == showMenuAction()) {
            if (action_->menu() && action_->menu()->isVisible()) {
                action_->menu()->hide();
            } else {
                bar_->setActiveAction(action_);
            }
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<QMenuBar> bar_;
    QPointer<QAction> action_;
};

QMenuBar* menuBarOf(QAction* action) {
    for (QObject* o : action->associatedObjects()) {
        if (auto* bar = qobject_cast<QMenuBar*>(o)) {
            return bar;
        }
    }
    return nullptr;
}

} // namespace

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
    for (const QPointer<QWidget>& m : members_) {
        if (m == w) {
            return true;
        }
    }
    return false;
}

void GroupFrame::paintEvent(QPaintEvent*) {
    if (hasMembers()) {
        return;
    }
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

bool StaticText::pitchedLines() const {
    // QLabel's own layout (with its word wrap) unless a framed rectangle is too short for the
    // lines it is made for; then the same pitch for any number of lines, so none moves.
    QFontMetrics fm(font());
    const QRect inner = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    return frameShape() != QFrame::NoFrame && rows() >= 2 && rows() * fm.lineSpacing() > inner.height() &&
           (alignment() & Qt::AlignTop);
}

void StaticText::paintEvent(QPaintEvent* event) {
    QStringList lines = text().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.pop_back();
    }
    QFontMetrics fm(font());
    const QRect inner = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (!pitchedLines()) {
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

void EditControl::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const bool tabbed = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (tabbed && text().isEmpty() && QAccessible::isActive()) {
        QAccessibleInterface* self = QAccessible::queryAccessibleInterface(this);
        if (self && !self->text(QAccessible::Name).isEmpty()) {
            announce(this, self->text(QAccessible::Name));
        }
    }
}

RadioControl::RadioControl(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    dropEarlyInterface(this);
}

PushControl::PushControl(const QString& text, QWidget* parent, bool display)
    : QPushButton(text, parent), display_(display) {
    dropEarlyInterface(this);
}

void setButtonText(QPushButton* button, const QString& text) {
    auto* control = dynamic_cast<PushControl*>(button);
    if (!control || !control->isDisplay()) {
        button->setText(text);
        return;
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

void markWindowPart(QWidget* widget, WindowPart part) {
    widget->setProperty(kWindowPart, static_cast<int>(part) + 1);
    dropEarlyInterface(widget);
    if (part != WindowPart::Client) {
        // Made with the window: one made later is news a screen reader would say the window for.
        new Announcer(widget);
    }
}

void announce(QWidget* widget, const QString& text) {
    if (!widget || text.isEmpty()) {
        return;
    }
    QWidget* top = widget->window();
    Announcer* announcer = nullptr;
    for (QObject* o : top->children()) {
        if (auto* a = dynamic_cast<Announcer*>(o)) {
            announcer = a;
        }
    }
    if (!announcer) {
        announcer = new Announcer(top);
    }
    announcer->note()->setAccessibleName(text);
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent shown(announcer->note(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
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
    if (auto* button = dynamic_cast<PushControl*>(object)) {
        return new ButtonAccessible(button);
    }
    if (auto* frame = dynamic_cast<GroupFrame*>(object)) {
        return new GroupFrameAccessible(frame);
    }
    if (auto* announcer = dynamic_cast<Announcer*>(object)) {
        return new AnnouncerAccessible(announcer);
    }
    if (auto* w = qobject_cast<QWidget*>(object); w && isAnnouncer(w->parentWidget())) {
        return new NoteAccessible(w);
    }
    if (auto* w = qobject_cast<QWidget*>(object)) {
        if (const int part = w->property(kWindowPart).toInt(); part > 0) {
            return new WindowPartAccessible(w, static_cast<WindowPart>(part - 1));
        }
    }
    if (auto* bar = qobject_cast<QMenuBar*>(object)) {
        return new MenuBarAccessible(bar);
    }
    if (auto* action = qobject_cast<QAction*>(object)) {
        if (QMenuBar* bar = menuBarOf(action)) {
            return new MenuBarItemAccessible(bar, action);
        }
    }
    return nullptr;
}

} // namespace platform
