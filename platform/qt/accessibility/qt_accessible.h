// What assistive technology reads from the backend's controls and windows (internal to the
// backend).
//
// The accessible tree of a window follows the screen, not Qt's stacking order: a container's
// children come in reading order (rows from the top, each row from the left), and controls
// that lie inside a group box (or belong to a group the program named) are that group's
// children. Only the controls of qt_controls.h can be moved into a group; Qt's own stay where
// Qt puts them.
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
// a display's caret moves to its place in the new text, and a text set again unchanged is no
// news.
void textChanged(QObject* object, const QString& old, const QString& now, int typed);

// Qt's widgets make their accessible interface while the derived class is still being built,
// and keep it; dropping it lets the factory make ours on the next query.
void dropEarlyInterface(QObject* object);

// A shown text as it is read out where it is made of symbols a screen reader spells: "+/-"
// (also in brackets) as "plus or minus", a hyphen between two letters ("Heart-Rate") as a
// space. Anything else stays as it is.
QString spokenWords(const QString& shown);

// Makes the interfaces of the backend's controls and windows; installed while a QtPlatform
// exists.
QAccessibleInterface* controlAccessible(const QString& className, QObject* object);

} // namespace platform
