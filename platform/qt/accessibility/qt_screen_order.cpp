#include "platform/qt/accessibility/qt_screen_order.h"

#include "platform/qt/accessibility/qt_announcer.h"
#include "platform/qt/controls/qt_controls.h"
#include "platform/qt/controls/qt_static_text.h"

#include <QFrame>
#include <QMenu>

#include <algorithm>

namespace platform {

namespace {

// Controls whose interfaces are ours, and so can name a group as their parent.
bool groupable(const QWidget* w) {
    return dynamic_cast<const PushControl*>(w) != nullptr ||
           dynamic_cast<const RadioControl*>(w) != nullptr || dynamic_cast<const StaticText*>(w) != nullptr ||
           dynamic_cast<const GroupFrame*>(w) != nullptr;
}

QList<QWidget*> childWidgets(const QWidget* parent) {
    QList<QWidget*> list;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // A plain frame only draws a box around other controls; it has nothing to say.
        const bool box = w != nullptr && w->metaObject() == &QFrame::staticMetaObject;
        if (w && !w->isWindow() && !qobject_cast<QMenu*>(w) && !isAnnouncer(w) && !box) {
            list.append(w);
        }
    }
    return list;
}

qint64 area(const QRect& r) {
    return qint64(r.width()) * r.height();
}

} // namespace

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

namespace {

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

} // namespace

QList<QWidget*> accessibleChildren(const QWidget* container) {
    QList<QWidget*> list;
    if (const auto* g = dynamic_cast<const GroupFrame*>(container)) {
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

} // namespace platform
