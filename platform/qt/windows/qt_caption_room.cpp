#include "platform/qt/windows/qt_caption_room.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

namespace platform {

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

void widenForCaption(QMessageBox& box, int most) {
    const int room = std::min(captionRoom(box.windowTitle()), most);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) {
        box.setMinimumWidth(room);
        return;
    }
    // QMessageBox sizes itself to its layout's minimum width; a spacer across the whole grid
    // makes that minimum the caption's.
    const QMargins m = grid->contentsMargins();
    const int inner = room - m.left() - m.right();
    grid->addItem(new QSpacerItem(std::max(0, inner), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
}

} // namespace platform
