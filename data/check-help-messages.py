#!/usr/bin/env python3
"""check-help-messages.py RESOURCE_DUMP HELP_PAGE [PO_FILE...]

The help page quotes every message box text of the calculator exactly (each in a <pre>), names
both box captions, and quotes nothing the calculator never shows. The texts are the messages of
the calculator's resource dump (tools/resource-dump). For each catalogue LANG.po given, the page
in that language (NAME.LANG.html beside HELP_PAGE) does the same with the texts the calculator
shows in that language: the catalogue's translations."""
import html
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "po"))
import catalogue  # noqa: E402
import resource_dump  # noqa: E402


def shown_in(po_file):
    """The text shown for each source text: its translation, or itself where there is none."""
    table = {}
    for entry in catalogue.parse_po(open(po_file, encoding="utf-8").read()):
        if entry["msgid"] and entry["msgstr"] and "fuzzy" not in entry["flags"]:
            table[entry["msgid"]] = entry["msgstr"]
    return lambda text: table.get(text, text)


def check(page_path, captions, messages):
    page = open(page_path, encoding="utf-8").read()
    quoted = [html.unescape(q) for q in re.findall(r"<pre>(.*?)</pre>", page, re.S)]
    name = os.path.basename(page_path)
    faults = [f"{name}: caption not named: {c!r}" for c in captions if f"<b>{c}</b>" not in page]
    faults += [f"{name}: not in the help page: {m!r}" for m in messages if m not in quoted]
    faults += [f"{name}: quoted but never shown: {q!r}" for q in quoted if q not in messages]
    return faults


dumped = resource_dump.load(sys.argv[1])["zorbel"]["messages"]
help_page = sys.argv[2]
captions = set(dumped["captions"])
messages = dumped["texts"]

faults = []
if len(messages) < 10:
    faults.append(f"only {len(messages)} messages read from {sys.argv[1]}")
faults += check(help_page, captions, messages)
for po_file in sys.argv[3:]:
    lang = os.path.splitext(os.path.basename(po_file))[0]
    shown = shown_in(po_file)
    translated_page = re.sub(r"\.html$", f".{lang}.html", help_page)
    if not os.path.exists(translated_page):
        faults.append(f"{os.path.basename(translated_page)}: missing")
        continue
    faults += check(translated_page, {shown(c) for c in captions}, [shown(m) for m in messages])
print("\n".join(faults) or f"{len(messages)} messages, all quoted, in {1 + len(sys.argv[3:])} pages")
sys.exit(1 if faults else 0)
