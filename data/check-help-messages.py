#!/usr/bin/env python3
"""check-help-messages.py RESOURCE_DUMP HELP_PAGE

The help page quotes every message box text of the calculator exactly (each in a <pre>), names
both box captions, and quotes nothing the calculator never shows. The texts are the messages of
the calculator's resource dump (tools/resource-dump)."""
import html
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import resource_dump  # noqa: E402

dumped = resource_dump.load(sys.argv[1])["zorbel"]["messages"]
page = open(sys.argv[2], encoding="utf-8").read()

captions = set(dumped["captions"])
messages = dumped["texts"]
quoted = [html.unescape(q) for q in re.findall(r"<pre>(.*?)</pre>", page, re.S)]

faults = []
if len(messages) < 10:
    faults.append(f"only {len(messages)} messages read from {sys.argv[1]}")
faults += [f"caption not named: {c!r}" for c in captions if f"<b>{c}</b>" not in page]
faults += [f"not in the help page: {m!r}" for m in messages if m not in quoted]
faults += [f"quoted but never shown: {q!r}" for q in quoted if q not in messages]
print("\n".join(faults) or f"{len(messages)} messages, all quoted")
sys.exit(1 if faults else 0)
