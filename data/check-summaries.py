#!/usr/bin/env python3
"""check-summaries.py ZUK_BINARY RESOURCE_DUMP MAN_PAGE_1_IN DESKTOP_FILE METAINFO_IN CMAKELISTS

Every text that sums up Strideon for a user names each thing its menu does: the output of
`zuk --help`, the DESCRIPTION of its manual page, the Comment of its desktop entry, its AppStream
description and its package description. The menu items come from the resources (as resource-dump prints them), so an item
added there without its words below (and in those texts) fails here.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import resource_dump  # noqa: E402

binary, dump_tool, man_path, desktop_path, metainfo_path, cmake_path = sys.argv[1:7]
read = lambda p: open(p, encoding="utf-8").read()  # noqa: E731

# What a text says for each menu item: one of these, case and line breaks aside.
WORDS = {
    "Distance": [r"distance", r"unit conversions"],
    "Weight": [r"weight", r"unit conversions"],
    "Speed": [r"pace", r"unit conversions"],
    "Pace and time": [r"pace and time", r"race times"],
    "Pulse": [r"heart[- ]rate (range|dialog)", r"target heart[- ]rate"],
    "Zones": [r"zones"],
    "Help": None,  # every program has one; no summary names it
}

items = []
for text, command, popup in resource_dump.menu_items(resource_dump.load(dump_tool)["zuk"]["dialogs"][0]["menu"]):
    text = text.replace("&", "").strip()
    if text and not popup:
        items.append(text)
if not items:
    sys.exit(f"no menu items found in the dump of {dump_tool}")

man = read(man_path)
man = man[man.index(".SH DESCRIPTION"):]
man = man[:man.index(".SH", 4)]
man = re.sub(r"^\.\w+ ?", "", man, flags=re.M).replace("\\-", "-")
desktop = re.search(r"^Comment=(.*)$", read(desktop_path), re.M).group(1)
metainfo = re.sub(r"<[^>]+>", " ", read(metainfo_path).split("<description>")[1].split("</description>")[0])
package = re.search(r'CPACK_DEBIAN_STRIDEON_DESCRIPTION "([^"]*)"', read(cmake_path)).group(1)
usage = subprocess.run([binary, "--help"], capture_output=True, text=True, check=True).stdout

texts = {"zuk --help": usage, "manual page DESCRIPTION": man, "desktop entry Comment": desktop,
         "AppStream description": metainfo, "package description": package}
faults = []
for item in items:
    if item not in WORDS:
        faults.append(f'menu item "{item}": no words for it in {sys.argv[0]}')
        continue
    if WORDS[item] is None:
        continue
    for name, text in texts.items():
        flat = " ".join(text.split()).lower()
        if not any(re.search(w, flat) for w in WORDS[item]):
            faults.append(f'{name} does not mention "{item}"')
for f in faults:
    print(f)
sys.exit(1 if faults else 0)
