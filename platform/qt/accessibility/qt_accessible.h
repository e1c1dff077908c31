// What assistive technology reads from the backend's controls and windows (internal to the
// backend).
//
// The accessible tree of a window follows the screen, not Qt's stacking order: a container's
// children come in reading order (rows from the top, each row from the left), and controls
// that lie inside a group box (or belong to a group the program named) are that group's
// children. Only the controls of qt_controls.h can be moved into a group; Qt's own stay where
// Qt puts them.
//
// What this relies on of Qt's accessibility, as Qt 6.4 (Debian 12's 6.4.2) does it; check each
// against a newer Qt before moving to it:
// - QAccessible::queryAccessibleInterface asks the installed factories, the last installed
//   first, before Qt's own for the widget classes, and keeps the first interface made for an
//   object until the object is destroyed: an object never gets a second one.
// - Factories are told the class name of the object's meta-object. The controls of
//   qt_controls.h have none of their own (no Q_OBJECT), so the factory tells them by
//   dynamic_cast, which is why a control is given its text only once it is built: a text set
//   in the base class's constructor tells assistive technology of it while the object is still
//   its Qt base, and the interface Qt makes then would be kept for good.
// - Qt's own line-edit interface, which an edit field's wraps, answers every query but the
//   pieces of its text by boundary: its word query loops for ever on a text that begins with
//   "-". Qt's default text answers of a read-only text (textBeforeOffset and the like) are
//   not used for the same reason.
// - The bridge to AT-SPI reads the tree through parent(), child() and indexOfChild() of the
//   interfaces, so a child order of our own (reading order, groups) holds for every client.
#pragma once

#include <QAccessibleInterface>
#include <QString>

class QObject;
class QWidget;

namespace platform {

// What a window's own widgets stand for: the top-level widget of a window (a frame) or of a
// modal dialog, and the area under a menu bar that holds the controls (named as its window).
enum class WindowPart { Frame, Dialog, Client };
void markWindowPart(QWidget* widget, WindowPart part);

// Tells assistive technology that `object`'s text changed from `old` to `now`: the character
// `typed` (0: none) added at its end as inserted there, which a screen reader echoes as its
// settings say, and any other change as the whole text replaced; after a key (`typed` not 0)
// a display's caret moves to its place in the new text. A text set again unchanged after a
// printable key is told as that key typed at its end and taken back (a character echo says it);
// unchanged otherwise it is no news.
void textChanged(QObject* object, const QString& old, const QString& now, int typed);

// A shown text as it is read out where it is made of symbols a screen reader spells: "+/-"
// (also in brackets) as "plus or minus", a hyphen between two letters ("Heart-Rate") as a
// space. Anything else stays as it is.
QString spokenWords(const QString& shown);

// Makes the interfaces of the backend's controls and windows; installed while a QtPlatform
// exists.
QAccessibleInterface* controlAccessible(const QString& className, QObject* object);

} // namespace platform
