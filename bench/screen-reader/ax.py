#!/usr/bin/python3
"""What the session script needs of a program's accessibility tree.

  ax.py window APP           exit 0 once APP shows a frame or dialog on the bus
  ax.py press APP NAME       xdotool arguments that work the control named NAME: its key from
                             the description ("Key: s") when it has one, else a click on it
"""
import sys

import pyatspi

NAMED_KEYS = {"Enter": "Return", "Esc": "Escape", "Backspace": "BackSpace", "Tab": "Tab",
              "Space": "space", "Left arrow": "Left", "Right arrow": "Right", "Up arrow": "Up",
              "Down arrow": "Down", "Delete": "Delete"}


def app(name):
    desk = pyatspi.Registry.getDesktop(0)
    for i in range(desk.childCount):
        a = desk.getChildAtIndex(i)
        if a is not None and a.name == name:
            return a
    return None


def find(root, name):
    if root is None:
        return None
    try:
        if root.name == name and root.getRoleName() in ("push button", "radio button"):
            return root
        for i in range(root.childCount):
            hit = find(root.getChildAtIndex(i), name)
            if hit is not None:
                return hit
    except Exception:
        return None
    return None


def key_args(description):
    if ":" not in description:
        return None
    first = description.split(":", 1)[1].split(",")[0].strip()
    if first in NAMED_KEYS:
        return ["key", NAMED_KEYS[first]]
    if "+" in first and len(first) > 1:
        *mods, key = first.split("+")
        return ["key", "+".join([m.lower() for m in mods] + [key.lower()])]
    return ["type", first]


def main():
    what, name = sys.argv[1], sys.argv[2]
    a = app(name)
    if what == "window":
        ok = a is not None and any(a.getChildAtIndex(i).getRoleName() in ("frame", "dialog")
                                   for i in range(a.childCount))
        sys.exit(0 if ok else 1)
    control = find(a, sys.argv[3])
    if control is None:
        sys.exit(1)
    args = key_args(control.description or "")
    if args is None:
        box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        args = ["mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1"]
    print(" ".join(args))


main()
