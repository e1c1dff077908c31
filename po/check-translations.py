#!/usr/bin/env python3
"""check-translations.py RESOURCE_DUMP XGETTEXT MSGFMT LANG...

Every source text of both programs (catalogue.py says which) has a translation in each
language's catalogue po/LANG.po, and each translation keeps its source's placeholders (%1 to %9,
%%, or {1} to {9}), line breaks and mnemonic: one '&' before a letter where the source has one, and no two items
of one menu, one dialog or one code file's menu on the same letter. The catalogues pass msgfmt's
own checks, and every text of the calculator's messages header is in the resource dump (the
list the translations are made from). The desktop entries' Name, GenericName, Comment and
Keywords and the AppStream files' name, summary and description paragraphs and items come in
every language too.
"""
import collections
import os
import re
import subprocess
import sys

import catalogue

dump_tool, xgettext, msgfmt, *languages = sys.argv[1:]
here = os.path.dirname(os.path.abspath(__file__))
faults = []
PLACES = r"%[1-9%]|\{[1-9]\}"  # a template's numbered places, in either form

# The messages header holds its texts twice, as constants and in its list; the list must hold all.
header = os.path.join(catalogue.ROOT, "zorbel/engine/messages.h")
literals = subprocess.run([xgettext, "--language=C++", "-a", "--omit-header", "--no-wrap", "-o", "-", header],
                          capture_output=True, text=True, check=True).stdout
dumped = catalogue.resource_dump.load(dump_tool)["zorbel"]["messages"]
listed = set(dumped["captions"] + dumped["texts"])
for entry in catalogue.parse_po(literals):
    if entry["msgid"] and entry["msgid"] not in listed:
        faults.append(f"messages.h: {entry['msgid']!r} is missing from its list of every text")

sources = catalogue.source_texts(dump_tool, xgettext)


def mnemonic(text):
    """The letter after the single '&' of a text, lower case, or None."""
    marks = re.findall(r"(?<!&)&([^&])", text.replace("&&", ""))
    return marks[0].lower() if len(marks) == 1 else None


def groups():
    """Texts that share one keyboard: each menu level, each dialog's controls, each code file's
    texts with a mnemonic."""
    dump = catalogue.resource_dump.load(dump_tool)
    result = []

    def menu(items, where):
        result.append((where, [i["text"] for i in items]))
        for i in items:
            if i.get("popup"):
                menu(i["popup"], f"{where} > {i['text']}")

    for program, tables in dump.items():
        for d in tables["dialogs"]:
            result.append((f"{program} dialog {d['name']}", [c["text"] for c in d["controls"]]))
            menu(d["menu"], f"{program} menu of {d['name']}")
    by_file = collections.defaultdict(list)
    for text, where in catalogue.code_texts(xgettext, catalogue.code_files()):
        for reference in where.split(", "):
            by_file[reference.rsplit(":", 1)[0]].append(text)
    result += [(f, texts) for f, texts in by_file.items()]
    return result


for lang in languages:
    path = os.path.join(here, f"{lang}.po")
    check = subprocess.run([msgfmt, "--check", "-o", os.devnull, path], capture_output=True, text=True)
    if check.returncode != 0:
        faults.append(f"{lang}.po: msgfmt --check fails:\n{check.stderr}")
    entries = {e["msgid"]: e for e in catalogue.parse_po(open(path, encoding="utf-8").read()) if e["msgid"]}
    translated = {}
    for source, where in sources.items():
        entry = entries.get(source)
        if entry is None or not entry["msgstr"] or "fuzzy" in entry["flags"]:
            faults.append(f"{lang}.po: no translation of {source!r} ({where})")
            continue
        target = entry["msgstr"]
        translated[source] = target
        if sorted(re.findall(PLACES, source)) != sorted(re.findall(PLACES, target)):
            faults.append(f"{lang}.po: {target!r} does not keep the placeholders of {source!r}")
        if source.count("\n") != target.count("\n") or source.endswith("\n") != target.endswith("\n"):
            faults.append(f"{lang}.po: {target!r} does not keep the line breaks of {source!r}")
        if (mnemonic(source) is None) != (mnemonic(target) is None):
            faults.append(f"{lang}.po: {target!r} does not keep the one mnemonic of {source!r}")
        elif mnemonic(target) is not None and not mnemonic(target).isalnum():
            faults.append(f"{lang}.po: the mnemonic of {target!r} is not a letter or digit")
    for where, texts in groups():
        letters = collections.defaultdict(list)
        for text in dict.fromkeys(texts):
            letter = mnemonic(translated.get(text, text))
            if letter:
                letters[letter].append(translated.get(text, text))
        faults += [f"{lang}.po: {where}: {' and '.join(map(repr, t))} share the mnemonic '{k}'"
                   for k, t in letters.items() if len(t) > 1]
    extra = sorted(set(entries) - set(sources))
    if extra:
        print(f"{lang}.po: {len(extra)} texts no longer in the programs (po/update-catalogues.py drops them):",
              ", ".join(map(repr, extra[:5])))

# The desktop entries and the AppStream files carry their translations themselves.
data = os.path.join(catalogue.ROOT, "data")
for name in sorted(os.listdir(data)):
    path = os.path.join(data, name)
    if name.endswith(".desktop"):
        keys = dict(re.findall(r"^([\w\[\]@]+)=(.*)$", open(path, encoding="utf-8").read(), re.M))
        for key in ("Name", "GenericName", "Comment", "Keywords"):
            faults += [f"{name}: no {key}[{lang}]" for lang in languages if key in keys and not keys.get(f"{key}[{lang}]")]
        faults += [f"{name}: Keywords[{lang}] has no final ';'" for lang in languages
                   if not keys.get(f"Keywords[{lang}]", ";").endswith(";")]
    elif name.endswith(".metainfo.xml.in"):
        text = open(path, encoding="utf-8").read().split("<releases>")[0]
        for tag in ("name", "summary", "p", "li"):
            english = len(re.findall(rf"<{tag}>", text))
            for lang in languages:
                if len(re.findall(rf'<{tag} xml:lang="{lang}">', text)) != english:
                    faults.append(f"{name}: not every <{tag}> has its xml:lang=\"{lang}\" translation")

print("\n".join(faults) or f"{len(sources)} texts translated into {', '.join(languages)}")
sys.exit(1 if faults else 0)
