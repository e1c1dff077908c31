#!/usr/bin/env python3
"""check-help-messages.py MESSAGES_HEADER HELP_PAGE

The help page quotes every message box text of the calculator exactly (each in a <pre>), names
both box captions, and quotes nothing the calculator never shows."""
import ast
import html
import re
import sys

header = open(sys.argv[1], encoding="utf-8").read()
page = open(sys.argv[2], encoding="utf-8").read()

texts = []
for literals in re.findall(r'=\s*((?:"(?:[^"\\]|\\.)*"\s*)+);', header):
    texts.append("".join(ast.literal_eval(s) for s in re.findall(r'"(?:[^"\\]|\\.)*"', literals)))
captions = {"Quorvel Error", "Calculator Math Error Trap"}
messages = [t for t in texts if t not in captions]
quoted = [html.unescape(q) for q in re.findall(r"<pre>(.*?)</pre>", page, re.S)]

faults = []
if len(messages) < 10:
    faults.append(f"only {len(messages)} messages read from {sys.argv[1]}")
faults += [f"caption not named: {c!r}" for c in captions if f"<b>{c}</b>" not in page]
faults += [f"not in the help page: {m!r}" for m in messages if m not in quoted]
faults += [f"quoted but never shown: {q!r}" for q in quoted if q not in messages]
print("\n".join(faults) or f"{len(messages)} messages, all quoted")
sys.exit(1 if faults else 0)
