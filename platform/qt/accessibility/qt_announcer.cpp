#include "platform/qt/accessibility/qt_announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace platform {

namespace {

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

} // namespace

bool isAnnouncer(const QObject* o) {
    return dynamic_cast<const Announcer*>(o) != nullptr;
}

void addAnnouncer(QWidget* window) {
    new Announcer(window);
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

QAccessibleInterface* announcerAccessible(QObject* object) {
    if (auto* announcer = dynamic_cast<Announcer*>(object)) {
        return new AnnouncerAccessible(announcer);
    }
    if (auto* w = qobject_cast<QWidget*>(object); w && isAnnouncer(w->parentWidget())) {
        return new NoteAccessible(w);
    }
    return nullptr;
}

} // namespace platform
