#!/usr/bin/env python3
"""check-man-keys.py calc_resources.h zorbel.1.in

Every key of the accelerator table "Calc" has its entry in the KEYS section of the manual page, so a
key added to the table without a line in the page fails here.
"""
import re
import sys

table_text, page_text = (open(p, encoding="utf-8").read() for p in sys.argv[1:3])
table = table_text[table_text.index("kCalcAccelerators"):]
table = table[:table.index("}};")]
virtual_names = {"kVkUp": "Up arrow", "kVkDown": "Down arrow", "kVkLeft": "Left arrow",
                 "kVkRight": "Right arrow", "kVkBack": "Backspace", "kVkReturn": "Enter"}
keys = []
for kind, key in re.findall(r"\{AccelKind::(\w+),\s*([^,]+),", table):
    key = key.strip()
    if kind == "Char":
        keys.append(key.strip("'"))
    else:
        keys.append(virtual_names.get(key, key))

section = page_text[page_text.index(".SH KEYS"):]
section = section[:section.index("\n.SH", 1)]
# The key names as the tag lines of the section give them, roff escapes undone.
tags = set()
lines = section.splitlines()
for i, line in enumerate(lines):
    if line == ".TP" and i + 1 < len(lines):
        tag = re.sub(r'^\.(BR|B|IR|I)\s+', "", lines[i + 1]).replace("\\-", "-")
        for name in re.findall(r'"([^"]+)"|(\S+)', tag):
            tags.add((name[0] or name[1]).strip(","))
        if " to " in tag:  # "0 to 9"
            a, b = re.findall(r"(\w)\s*\"? to \"?\s*(\w)", tag)[0]
            tags.update(chr(c) for c in range(ord(a), ord(b) + 1))

missing = [k for k in keys if k not in tags]
if missing:
    print("keys of the accelerator table without an entry in the manual page:", ", ".join(missing))
    sys.exit(1)
print(f"passed: {len(keys)} keys documented")
