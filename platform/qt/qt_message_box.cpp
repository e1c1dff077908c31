// Message boxes of the Qt backend: a real modal box, or the presenter a test puts in its place.
#include "platform/qt/qt_platform.h"

#include "platform/call_gate.h"

#include "platform/qt/qt_caption_room.h"

#include <QAccessible>
#include <QMessageBox>

namespace platform {

void QtPlatform::messageBox(Window* owner, std::string_view text, std::string_view caption) {
    // An owner the backend does not hold counts as none.
    QtWindow* o = find(owner);
    BoxInfo info{std::string(caption), std::string(text),
                 o ? std::string(o->dialogTemplate().name) : std::string()};
    QWidget* parent = o && o->isAlive() ? o->surface() : nullptr;
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(info.caption),
                    QString::fromStdString(info.text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // As wide as the window manager needs to show the whole caption.
    widenForCaption(box);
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
