#!/usr/bin/env python3
"""update-catalogues.py RESOURCE_DUMP XGETTEXT MSGMERGE LANG...

Writes po/texts.pot, the list of every source text, and merges it into each po/LANG.po: new
texts come in untranslated, texts gone from the programs are dropped, every translation kept.
Run it (the target update-translations) after adding or changing a text, then translate what is new.
"""
import os
import subprocess
import sys

import catalogue

dump_tool, xgettext, msgmerge, *languages = sys.argv[1:]
here = os.path.dirname(os.path.abspath(__file__))

header = ('msgid ""\nmsgstr ""\n"Project-Id-Version: zorbel\\n"\n"MIME-Version: 1.0\\n"\n'
          '"Content-Type: text/plain; charset=UTF-8\\n"\n"Content-Transfer-Encoding: 8bit\\n"\n')
entries = [header]
for text, where in catalogue.source_texts(dump_tool, xgettext).items():
    entries.append(f"#: {where.replace(', ', ' ')}\nmsgid {catalogue.po_string(text)}\nmsgstr \"\"\n")
pot = os.path.join(here, "texts.pot")
with open(pot, "w", encoding="utf-8") as out:
    out.write("\n".join(entries))
for lang in languages:
    subprocess.run([msgmerge, "--quiet", "--update", "--backup=none", "--no-fuzzy-matching", "--no-wrap",
                    os.path.join(here, f"{lang}.po"), pot], check=True)
    # msgmerge keeps what is gone as "#~" entries; the catalogue holds only what the programs show.
    path = os.path.join(here, f"{lang}.po")
    subprocess.run(["msgattrib", "--no-obsolete", "--no-wrap", "-o", path, path], check=True)
