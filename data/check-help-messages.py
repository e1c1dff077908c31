#!/usr/bin/env python3
"""check-help-messages.py RESOURCE_DUMP HELP_PAGE...

The help page quotes every message box text of the calculator exactly (each in a <pre>), names
both box captions, and quotes nothing the calculator never shows. The texts are the messages of
the calculator's resource dump (tools/resource-dump); a page in another language, NAME.LANG.html,
quotes them and names the captions as po/LANG.po translates them."""
import html
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import resource_dump  # noqa: E402

dumped = resource_dump.load(sys.argv[1])["zorbel"]["messages"]
faults = []
if len(dumped["texts"]) < 10:
    faults.append(f"only {len(dumped['texts'])} messages read from {sys.argv[1]}")

for path in sys.argv[2:]:
    page = open(path, encoding="utf-8").read()
    name = os.path.basename(path)
    captions, messages = set(dumped["captions"]), list(dumped["texts"])
    # A page in another language (NAME.LANG.html) quotes the texts as that language shows them.
    lang = re.fullmatch(r"[^.]+\.([^.]+)\.html", name)
    if lang:
        sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "po"))
        import catalogue  # noqa: E402

        po = os.path.join(catalogue.ROOT, "po", f"{lang.group(1)}.po")
        translated = {e["msgid"]: e["msgstr"] for e in catalogue.parse_po(open(po, encoding="utf-8").read())}
        captions = {translated.get(c) or c for c in captions}
        messages = [translated.get(m) or m for m in messages]
    quoted = [html.unescape(q) for q in re.findall(r"<pre>(.*?)</pre>", page, re.S)]
    faults += [f"{name}: caption not named: {c!r}" for c in captions if f"<b>{html.escape(c, False)}</b>" not in page
               and f"<b>{c}</b>" not in page]
    faults += [f"{name}: not in the help page: {m!r}" for m in messages if m not in quoted]
    faults += [f"{name}: quoted but never shown: {q!r}" for q in quoted if q not in messages]
print("\n".join(faults) or f"{len(dumped['texts'])} messages, all quoted in {len(sys.argv) - 2} pages")
sys.exit(1 if faults else 0)
