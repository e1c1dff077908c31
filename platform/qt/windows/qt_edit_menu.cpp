// The edit menu of a control: a context menu whose entries send edit commands.
#include "platform/qt/windows/qt_window.h"

#include "platform/qt/qt_text.h"
#include "platform/translation.h"

#include <QAction>
#include <QKeySequence>

namespace platform {

void QtWindow::setEditMenu(ControlId id, std::span<const EditCommand> entries) {
    int index = indexOf(id);
    QWidget* w = controlWidget(id);
    if (!w) {
        return;
    }
    Control& c = controls_[static_cast<std::size_t>(index)];
    c.editMenu = entries;
    if (entries.empty()) {
        w->setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    if (!c.menuConnected) {
        c.menuConnected = true;
        QObject::connect(w, &QWidget::customContextMenuRequested, w,
                         [this, index](const QPoint& pos) { showEditMenu(index, pos); });
    }
}

void QtWindow::showEditMenu(int index, const QPoint& pos) {
    const Control& c = controls_[static_cast<std::size_t>(index)];
    if (!alive_ || c.editMenu.empty() || !c.widget || host_.isBlocked(*this)) {
        return;
    }
    struct Entry {
        EditCommand command;
        const char* text;
        QList<QKeySequence> keys;
    };
    static const Entry kEntries[] = {
        {EditCommand::Copy,  translatable("&Copy"),  {QKeySequence(Qt::CTRL | Qt::Key_C)}    },
        {EditCommand::Paste, translatable("&Paste"), {QKeySequence(Qt::CTRL | Qt::Key_V)}    },
        {EditCommand::Undo,  translatable("&Undo"),  {QKeySequence(Qt::CTRL | Qt::Key_Z)}    },
        {EditCommand::Redo,
         translatable("&Redo"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
    };
    if (menu_) {
        menu_->close();
    }
    auto* menu = new QMenu(c.widget);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    std::uint64_t serial = serial_;
    for (EditCommand command : c.editMenu) {
        for (const Entry& e : kEntries) {
            if (e.command != command) {
                continue;
            }
            QAction* a = menu->addAction(qtr(e.text));
            a->setShortcuts(e.keys);
            a->setShortcutContext(Qt::WidgetShortcut);
            a->setShortcutVisibleInContextMenu(true);
            QObject::connect(a, &QAction::triggered, menu,
                             [this, serial, command] { host_.editChosen(serial, command); });
        }
    }
    menu_ = menu;
    menu->popup(c.widget->mapToGlobal(pos));
}

} // namespace platform
