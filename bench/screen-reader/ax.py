#!/usr/bin/python3
"""What the session script needs of a program's accessibility tree.

  ax.py window APP           exit 0 once APP shows a frame or dialog on the bus
  ax.py press APP NAME       xdotool arguments that work the control named NAME: its key from
                             the description ("Key: s") when it has one, else a click on it
  ax.py click APP NAME       xdotool arguments that click the control named NAME
  ax.py focused APP          the name of APP's focused control
  ax.py text APP NAME        the text of the control named NAME
  ax.py query APP NAME       asks the control named NAME for its text by every boundary (the
                             word query among them) at every offset, before, at and after it;
                             prints the words and lines it answered and how long all took, or
                             fails when the answers do not come within 10 s
  ax.py ends APP NAME        the same at the ends of a long text only (offsets -1, 0, 1, the
                             last two, the length and one more), every sentence query at every
                             offset, within 60 s
  ax.py extents APP NAME     each line of the control named NAME with the rows its range
                             extents cover, and how long GetRangeExtents(0, 2147483647) took
"""
import signal
import sys
import time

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


def find(root, name, roles=("push button", "radio button")):
    if root is None:
        return None
    try:
        if root.name == name and (roles is None or root.getRoleName() in roles):
            return root
        for i in range(root.childCount):
            hit = find(root.getChildAtIndex(i), name, roles)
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


BOUNDARIES = [("char", pyatspi.TEXT_BOUNDARY_CHAR), ("word start", pyatspi.TEXT_BOUNDARY_WORD_START),
              ("word end", pyatspi.TEXT_BOUNDARY_WORD_END),
              ("sentence start", pyatspi.TEXT_BOUNDARY_SENTENCE_START),
              ("sentence end", pyatspi.TEXT_BOUNDARY_SENTENCE_END),
              ("line start", pyatspi.TEXT_BOUNDARY_LINE_START), ("line end", pyatspi.TEXT_BOUNDARY_LINE_END)]


def query(control):
    def too_late(*_):
        print(f"no answer within 10 s (the program hangs in {asking[0]})")
        sys.exit(1)
    asking = ["nothing"]
    signal.signal(signal.SIGALRM, too_late)
    signal.alarm(10)
    text = control.queryText()
    whole = text.getText(0, -1)
    n = text.characterCount
    began = time.monotonic()
    asked = 0
    pieces = {}
    for label, boundary in BOUNDARIES:
        for offset in range(n + 1):
            for how in ("getTextBeforeOffset", "getTextAtOffset", "getTextAfterOffset"):
                asking[0] = f"{how}({offset}, {label})"
                content = getattr(text, how)(offset, boundary)[0]
                asked += 1
                if how == "getTextAtOffset" and content:
                    pieces.setdefault(label, []).append(content)
    took = (time.monotonic() - began) * 1000
    signal.alarm(0)

    def distinct(xs):
        return [x for i, x in enumerate(xs) if i == 0 or x != xs[i - 1]]
    print(f"text {whole!r}: {asked} queries answered in {took:.0f} ms;"
          f" words {distinct(pieces.get('word start', []))!r},"
          f" lines {distinct(pieces.get('line start', []))!r}")


def ends(control):
    def too_late(*_):
        print(f"no answer within 60 s (the program hangs in {asking[0]})")
        sys.exit(1)
    asking = ["nothing"]
    signal.signal(signal.SIGALRM, too_late)
    signal.alarm(60)
    text = control.queryText()
    n = text.characterCount
    began = time.monotonic()
    asked = 0
    last = {}
    for label, boundary in BOUNDARIES:
        offsets = sorted({-1, 0, 1, n - 2, n - 1, n, n + 1})
        if label.startswith("sentence"):
            offsets = range(-1, n + 2)
        for offset in offsets:
            for how in ("getTextBeforeOffset", "getTextAtOffset", "getTextAfterOffset"):
                asking[0] = f"{how}({offset}, {label})"
                answer = getattr(text, how)(offset, boundary)
                asked += 1
                if how == "getTextAtOffset" and offset == n:
                    last[label] = answer[0][-40:]
    took = (time.monotonic() - began) * 1000
    signal.alarm(0)
    print(f"{n} characters: {asked} queries answered in {took:.0f} ms; at the end:"
          f" sentence {last.get('sentence start')!r}, line {last.get('line start')!r}")


def extents(control):
    def too_late(*_):
        print("GetRangeExtents(0, 2147483647): no answer within 30 s")
        sys.exit(1)
    text = control.queryText()
    n = text.characterCount
    offset = 0
    while offset < n:
        line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        if end <= start:
            break
        box = text.getRangeExtents(start, end, pyatspi.DESKTOP_COORDS)
        row = text.getCharacterExtents(start, pyatspi.DESKTOP_COORDS)
        rows = "one row" if (box[1], box[3]) == (row[1], row[3]) else f"{box[3] / max(1, row[3]):.1f} rows"
        print(f"{line!r} ({start}-{end}): y {box[1]}, height {box[3]}: {rows}")
        offset = end
    signal.signal(signal.SIGALRM, too_late)
    signal.alarm(30)
    began = time.monotonic()
    box = text.getRangeExtents(0, 2147483647, pyatspi.DESKTOP_COORDS)
    took = (time.monotonic() - began) * 1000
    signal.alarm(0)
    print(f"GetRangeExtents(0, 2147483647) = {tuple(box)} in {took:.0f} ms")


def focused(root):
    if root is None:
        return None
    try:
        if root.getState().contains(pyatspi.STATE_FOCUSED):
            return root
        for i in range(root.childCount):
            hit = focused(root.getChildAtIndex(i))
            if hit is not None:
                return hit
    except Exception:
        return None
    return None


def main():
    what, name = sys.argv[1], sys.argv[2]
    a = app(name)
    if what == "focused":
        control = focused(a)
        print(control.name if control is not None else "")
        return
    if what in ("text", "query", "ends", "extents"):
        control = find(a, sys.argv[3], None)
        if control is None:
            print(f"no control named {sys.argv[3]}")
            sys.exit(1)
        if what == "text":
            print(control.queryText().getText(0, -1))
        elif what == "ends":
            ends(control)
        elif what == "extents":
            extents(control)
        else:
            query(control)
        return
    if what == "window":
        ok = a is not None and any(a.getChildAtIndex(i).getRoleName() in ("frame", "dialog")
                                   for i in range(a.childCount))
        sys.exit(0 if ok else 1)
    control = find(a, sys.argv[3])
    if control is None:
        sys.exit(1)
    args = None if what == "click" else key_args(control.description or "")
    if args is None:
        box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        args = ["mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1"]
    print(" ".join(args))


main()
