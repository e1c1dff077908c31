// Message boxes of the Qt backend: a real modal box, or the presenter a test puts in its place.
#include "platform/qt/qt_platform.h"

#include "platform/call_gate.h"
#include "platform/translation.h"

#include "platform/qt/accessibility/qt_accessible.h"
#include "platform/qt/windows/qt_caption_room.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <cmath>
#include <limits>

namespace platform {

void QtPlatform::messageBox(Window* owner, std::string_view text, std::string_view caption) {
    // An owner the backend does not hold counts as none.
    QtWindow* o = find(owner);
    BoxInfo info{std::string(translate(caption)), std::string(translate(text)),
                 o ? std::string(o->dialogTemplate().name) : std::string()};
    // A box stands over the window it belongs to: its owner, else the program's window that
    // the user works in (the active one, else the newest one on screen), never in the middle
    // of the screen away from it.
    QWidget* parent = o && o->isAlive() ? o->surface() : nullptr;
    if (parent == nullptr) {
        if (QtWindow* active = windowOf(QApplication::activeWindow())) {
            parent = active->surface();
        }
    }
    for (auto it = windows_.rbegin(); parent == nullptr && it != windows_.rend(); ++it) {
        if ((*it)->isAlive() && (*it)->surface()->isVisible()) {
            parent = (*it)->surface();
        }
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(info.caption),
                    QString::fromStdString(info.text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // Read out in words where the caption or text shows symbols; shown as they are.
    if (const QString words = spokenWords(box.windowTitle()); words != box.windowTitle()) {
        box.setAccessibleName(words);
    }
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        if (const QString words = spokenWords(label->text()); words != label->text()) {
            label->setAccessibleName(words);
        }
    }
    // As wide as the window manager needs to show the whole caption, but never wider than the
    // screen it opens on.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int frame = screen ? 2 * static_cast<int>(std::ceil(4 / screen->devicePixelRatio())) : 0;
    widenForCaption(box,
                    screen ? screen->availableGeometry().width() - frame : std::numeric_limits<int>::max());
    box.setWindowModality(Qt::ApplicationModal);
    if (presenter_) {
        // The alert a shown box raises itself, so assistive technology hears answered boxes too.
        QAccessibleEvent alert(&box, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
        gate_.call([&] { presenter_(info); });
        return;
    }
    // Input for the program's windows waits until the box is gone.
    gate_.enter();
    box.exec();
    gate_.leave();
}

void QtPlatform::setMessageBoxPresenter(std::function<void(const BoxInfo&)> presenter) {
    presenter_ = std::move(presenter);
}

} // namespace platform
