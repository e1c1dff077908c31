#include "platform/qt/accessibility/qt_menu_bar_accessible.h"

#include "platform/dialog_rules.h"
#include "platform/qt/qt_text.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace platform {

namespace {

// The menu bar without its blank items: an item with nothing to say is not offered.
bool blankAction(const QAction* a) {
    return a->menu() == nullptr && withoutMnemonic(a->text()).trimmed().isEmpty() && !a->isSeparator();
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
    bool isValid() const override { return bar_ != nullptr && action_ != nullptr; }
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
            const QString key = qs(mnemonicOf(action_->text().toStdString()));
            if (!key.isEmpty()) {
                return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + key;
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

QAccessibleInterface* menuBarAccessible(QObject* object) {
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
