// Texts said to assistive technology without anything on screen changing (internal to the
// backend).
#pragma once

#include <QAccessibleInterface>
#include <QString>

class QObject;
class QWidget;

namespace platform {

// Says `text` to assistive technology at once, as a screen reader speaks a notification of the
// window that `widget` belongs to; nothing on screen changes. A screen reader says just the text.
void announce(QWidget* widget, const QString& text);

// Gives a window its announcer when it is made: one made later is news a screen reader would
// say the window for.
void addAnnouncer(QWidget* window);
// True for a window's announcer, which is no control of the window.
bool isAnnouncer(const QObject* object);
// The interfaces of an announcer and its notification; nullptr for other objects.
QAccessibleInterface* announcerAccessible(QObject* object);

} // namespace platform
