"""The source texts of both programs and the gettext catalogues that translate them.

The source texts are every text with a letter in the resource tables (as tools/resource-dump
prints them) and every string literal the code hands to Translate, translateFilled or
translatable (as xgettext reads it).
"""
import ast
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "data"))
import resource_dump  # noqa: E402

KEYWORDS = ("translate", "translateFilled", "translatable")
# The code whose texts a user reads or hears: both programs and the real windows' backend.
SOURCE_FOLDERS = ("zorbel/window", "zuk", "platform/qt", "platform")
SKIPPED_FOLDERS = ("tests", "testing", "testdata", "fuzz", "headless")


def code_files():
    """The program code to read texts from, relative to the repository's top."""
    files = []
    for folder in SOURCE_FOLDERS:
        top = os.path.join(ROOT, folder)
        for directory, subfolders, names in os.walk(top):
            subfolders[:] = sorted(s for s in subfolders if s not in SKIPPED_FOLDERS)
            if folder == "platform" and directory != top:
                subfolders[:] = []
                continue
            files += [os.path.relpath(os.path.join(directory, n), ROOT) for n in sorted(names)
                      if n.endswith((".cpp", ".h")) and not n.endswith("_test.cpp")]
    return sorted(set(files))


def has_letter(text):
    return re.search(r"[A-Za-z]", text) is not None


def dump_texts(dump):
    """(text, where) of every text with a letter in the resource tables."""
    texts = []
    for program, tables in dump.items():
        for dialog in tables["dialogs"]:
            where = f"{program} dialog {dialog['name']}"
            texts.append((dialog["caption"], where))
            texts += [(c["text"], where) for c in dialog["controls"]]
            texts += [(text, where + " menu") for text, _, _ in resource_dump.menu_items(dialog["menu"])]
        texts += [(n["name"], f"{program} control names") for n in tables.get("controlNames", [])]
        messages = tables.get("messages", {})
        texts += [(t, f"{program} messages") for t in messages.get("captions", []) + messages.get("texts", [])]
    return [(t, w) for t, w in texts if has_letter(t)]


def code_texts(xgettext, files):
    """(text, where) of every literal handed to the translation calls."""
    args = [xgettext, "--language=C++", "--from-code=UTF-8", "--omit-header", "--no-wrap", "-o", "-"]
    args += [f"--keyword={k}:1" for k in KEYWORDS]
    out = subprocess.run(args + files, capture_output=True, text=True, check=True, cwd=ROOT).stdout
    return [(e["msgid"], ", ".join(e["references"])) for e in parse_po(out) if e["msgid"]]


def source_texts(dump_tool, xgettext):
    """Every source text, each once, with where it is found first."""
    seen = {}
    for text, where in dump_texts(resource_dump.load(dump_tool)) + code_texts(xgettext, code_files()):
        seen.setdefault(text, where)
    return seen


def unquote(line):
    return ast.literal_eval(line.strip()) if line.strip() else ""


def parse_po(text):
    """The entries of a catalogue: msgid, msgstr, flags, references; the header has msgid ""."""
    entries = []
    entry = None
    field = None

    def start():
        return {"msgid": None, "msgstr": "", "flags": set(), "references": [], "obsolete": False}

    for line in text.splitlines():
        if not line.strip():
            continue
        if entry is None or (line.startswith("#") and entry["msgid"] is not None) or (
                line.startswith("msgid ") and entry["msgid"] is not None):
            if entry is not None and entry["msgid"] is not None:
                entries.append(entry)
            entry = start()
            field = None
        if line.startswith("#~"):
            entry["obsolete"] = True
            continue
        if line.startswith("#,"):
            entry["flags"].update(f.strip() for f in line[2:].split(","))
        elif line.startswith("#:"):
            entry["references"] += line[2:].split()
        elif line.startswith("#"):
            continue
        elif line.startswith("msgid "):
            field = "msgid"
            entry["msgid"] = unquote(line[6:])
        elif line.startswith("msgstr "):
            field = "msgstr"
            entry["msgstr"] = unquote(line[7:])
        elif line.startswith('"') and field:
            entry[field] += unquote(line)
    if entry is not None and entry["msgid"] is not None:
        entries.append(entry)
    return [e for e in entries if not e["obsolete"]]


def po_string(text):
    """A text as a catalogue writes it, one line of the catalogue per line of the text."""
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    lines = escaped.split("\n")
    parts = [line + "\\n" for line in lines[:-1]] + ([lines[-1]] if lines[-1] else [])
    if len(parts) == 1:
        return f'"{parts[0]}"'
    return '""\n' + "\n".join(f'"{p}"' for p in parts)
