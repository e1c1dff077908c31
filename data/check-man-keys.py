#!/usr/bin/env python3
"""check-man-keys.py zorbel|zuk RESOURCES_H PAGE_1_IN

Every key the program's resources give has its entry in the KEYS section of its manual page, so a
key added to the resources without a line in the page fails here:
- zorbel: each key of the accelerator table "Calc";
- zuk: each character that presses a keypad button (the button's command is its character code)
  and Alt with the mnemonic of each menu-bar item.
"""
import re
import sys

program, resources_path, page_path = sys.argv[1:4]
resources, page = (open(p, encoding="utf-8").read() for p in (resources_path, page_path))


def block(text, start, end):
    text = text[text.index(start):]
    return text[:text.index(end)]


names = {8: "Backspace", 13: "Enter", 27: "Esc"}
keys = []
if program == "zorbel":
    virtual = {"kVkUp": "Up arrow", "kVkDown": "Down arrow", "kVkLeft": "Left arrow",
               "kVkRight": "Right arrow", "kVkBack": "Backspace", "kVkReturn": "Enter"}
    for kind, key in re.findall(r"\{AccelKind::(\w+),\s*([^,]+),", block(resources, "kCalcAccelerators", "});")):
        key = key.strip()
        ctrl = re.fullmatch(r"Ctrl\('(.)'\)", key)
        if ctrl:
            keys.append("Ctrl+" + ctrl.group(1))
        else:
            keys.append(key.strip("'") if kind == "Char" else virtual.get(key, key))
else:
    controls = block(resources, "kZukControls[] = {", "};")
    for command in re.findall(r"\{ControlKind::PushButton,\s*(\d+),", controls):
        command = int(command)
        keys.append(names.get(command, chr(command)))
    keys.append("Enter")  # Enter types '='
    menu = block(resources, "kZukMenu[] = {", "};")
    for text in re.findall(r'\{"([^"]*)"', menu):
        if "&" in text:
            keys.append("Alt+" + text[text.index("&") + 1].upper())

section = block(page, ".SH KEYS", "\n.SH FILES")
tags = set()
lines = section.splitlines()
for i, line in enumerate(lines):
    if line == ".TP" and i + 1 < len(lines):
        tag = re.sub(r"^\.(BR|B|IR|I)\s+", "", lines[i + 1]).replace("\\-", "-")
        for quoted, plain in re.findall(r'"([^"]+)"|(\S+)', tag):
            tags.add((quoted or plain).strip(","))
        for a, b in re.findall(r"(\w)\s*\"? to \"?\s*(\w)", tag):  # "0 to 9"
            tags.update(chr(c) for c in range(ord(a), ord(b) + 1))

missing = sorted({k for k in keys if k not in tags})
if missing:
    print(f"keys of {program} without an entry in {page_path}:", ", ".join(missing))
    sys.exit(1)
print(f"passed: {len(set(keys))} keys of {program} documented")
