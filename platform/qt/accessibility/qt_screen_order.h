// A window's controls in the order assistive technology reads them (internal to the backend):
// rows from the top, each row from the left, with the controls a group holds left to the group.
#pragma once

#include <QList>

class QWidget;

namespace platform {

class GroupFrame;

// The group among `w`'s siblings that holds it: one that names it as a member, else the
// smallest group box whose rectangle holds its rectangle; nullptr when none does.
GroupFrame* groupOf(const QWidget* w);

// A container's children for assistive technology, in reading order: a group's members, or
// the widgets of any other container that no group holds.
QList<QWidget*> accessibleChildren(const QWidget* container);

} // namespace platform
