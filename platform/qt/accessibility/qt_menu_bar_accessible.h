// A menu bar and its items as assistive technology reads them (internal to the backend).
#pragma once

#include <QAccessibleInterface>

class QObject;

namespace platform {

// The interface of a menu bar (without its blank items) or of one of its items; nullptr for
// other objects.
QAccessibleInterface* menuBarAccessible(QObject* object);

} // namespace platform
