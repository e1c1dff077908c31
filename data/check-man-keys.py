#!/usr/bin/env python3
"""check-man-keys.py zorbel|zuk RESOURCE_DUMP PAGE_1_IN

Every key the program's resources give has its entry in the KEYS section of its manual page, so a
key added to the resources without a line in the page fails here (the resources as the program
resource-dump prints them):
- zorbel: each key of the accelerator table "Calc";
- zuk: each character that presses a keypad button (the button's command is its character code)
  and Alt with the mnemonic of each menu-bar item.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import resource_dump  # noqa: E402

program, dump_tool, page_path = sys.argv[1:4]
resources = resource_dump.load(dump_tool)[program]
page = open(page_path, encoding="utf-8").read()


def block(text, start, end):
    text = text[text.index(start):]
    return text[:text.index(end)]


names = {8: "Backspace", 13: "Enter", 27: "Esc"}
keys = []
if program == "zorbel":
    virtual = {38: "Up arrow", 40: "Down arrow", 37: "Left arrow", 39: "Right arrow", 8: "Backspace", 13: "Enter"}
    for accel in resources["accelerators"]:
        key = accel["key"]
        if accel["kind"] == "VirtualKey":
            keys.append(virtual.get(key, f"virtual key {key}"))
        elif key < 32:
            keys.append("Ctrl+" + chr(key + 64))
        else:
            keys.append(chr(key))
else:
    main = resources["dialogs"][0]
    for control in main["controls"]:
        command = control["id"]
        if control["kind"] == "PushButton" and (32 < command < 127 or command in names):
            keys.append(names.get(command, chr(command)))
    keys.append("Enter")  # Enter types '='
    for text in (item["text"] for item in main["menu"]):  # the menu bar's own items
        if "&" in text:
            keys.append("Alt+" + text[text.index("&") + 1].upper())

section = block(page, ".SH KEYS", "\n.SH FILES")
tags = set()
lines = section.splitlines()
for i, line in enumerate(lines):
    if line == ".TP" and i + 1 < len(lines):
        tag = re.sub(r"^\.(BR|B|IR|I)\s+", "", lines[i + 1]).replace("\\-", "-")
        for quoted, plain in re.findall(r'"([^"]+)"|(\S+)', tag):
            # A tag's list separators are quoted (", "); a comma standing alone is the comma key.
            tags.add((quoted or plain).strip(",") or plain)
        for a, b in re.findall(r"(\w)\s*\"? to \"?\s*(\w)", tag):  # "0 to 9"
            tags.update(chr(c) for c in range(ord(a), ord(b) + 1))

missing = sorted({k for k in keys if k not in tags})
if missing:
    print(f"keys of {program} without an entry in {page_path}:", ", ".join(missing))
    sys.exit(1)
print(f"passed: {len(set(keys))} keys of {program} documented")
