#!/usr/bin/env python3
"""check-translated-docs.py PO_DIR LANGUAGES PAGE...

Every help page (NAME.html) and manual page (NAME.1.in) has a translation beside it in each of
LANGUAGES (a comma-separated list): NAME.LANG.html, NAME.LANG.1.in. A translated help page has
the English page's tag skeleton (the same elements, ids, names and links, in the same order), so
every anchor and link still works; a translated manual page uses the same requests in the same
order. Where the English page sets a program text in bold (a menu item, a dialog title, a button,
a box caption), the translated page sets the text the program shows in that language, as the
catalogue PO_DIR/LANG.po gives it."""
import html.parser
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "po"))
import catalogue  # noqa: E402

KEPT_ATTRIBUTES = ("id", "name", "href")


class Skeleton(html.parser.HTMLParser):
    """The tags of a page with the attributes that links depend on, and the text of each <b>."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []
        self.bold = []
        self._in_bold = None

    def handle_starttag(self, tag, attrs):
        kept = tuple((k, v) for k, v in attrs if k in KEPT_ATTRIBUTES)
        self.tags.append(("<", tag, kept))
        if tag == "b":
            self._in_bold = ""

    def handle_endtag(self, tag):
        self.tags.append(("/", tag, ()))
        if tag == "b" and self._in_bold is not None:
            self.bold.append(self._in_bold)
            self._in_bold = None

    def handle_data(self, data):
        if self._in_bold is not None:
            self._in_bold += data


def parse(path):
    page = Skeleton()
    page.feed(open(path, encoding="utf-8").read())
    page.close()
    return page


def translations(path):
    """English text -> the texts the program shows for it (a menu item and a label may be one
    text in English and two translated): no mnemonic, a fuzzy or empty entry untranslated
    (gettext falls back to the source text)."""
    table = {}
    for entry in catalogue.parse_po(open(path, encoding="utf-8").read()):
        if not entry["msgid"]:
            continue
        shown = entry["msgstr"] if entry["msgstr"] and "fuzzy" not in entry["flags"] else entry["msgid"]
        table.setdefault(entry["msgid"].replace("&", ""), set()).add(shown.replace("&", ""))
    return table


def first_difference(english, translated):
    for at, (a, b) in enumerate(zip(english, translated)):
        if a != b:
            return f"tag {at + 1}: {a} in English, {b} translated"
    return f"{len(english)} tags in English, {len(translated)} translated"


def check_help(english_path, translated_path, table):
    english, translated = parse(english_path), parse(translated_path)
    if english.tags != translated.tags:
        return [first_difference(english.tags, translated.tags)]
    faults = []
    for source, shown in zip(english.bold, translated.bold):
        if source in table and shown not in table[source]:
            faults.append(f"<b>{source}</b> is shown as {' or '.join(sorted(table[source]))!r}, the page has {shown!r}")
    return faults


def requests(path):
    """The requests of a manual page in order, comments left out."""
    lines = open(path, encoding="utf-8").read().splitlines()
    return [line.split()[0] for line in lines if re.match(r"\.[A-Za-z]", line)]


def check_man(english_path, translated_path):
    english, translated = requests(english_path), requests(translated_path)
    return [] if english == translated else [first_difference(english, translated)]


def main():
    po_dir, languages, pages = sys.argv[1], sys.argv[2].split(","), sys.argv[3:]
    faults = []
    for lang in languages:
        table = translations(os.path.join(po_dir, f"{lang}.po"))
        for page in pages:
            stem, suffix = re.match(r"(.*?)(\.html|\.1\.in)$", page).groups()
            translated = f"{stem}.{lang}{suffix}"
            name = os.path.basename(translated)
            if not os.path.exists(translated):
                faults.append(f"{name}: missing")
                continue
            found = check_help(page, translated, table) if suffix == ".html" else check_man(page, translated)
            faults += [f"{name}: {f}" for f in found]
    print("\n".join(faults) or f"{len(pages)} pages translated in {', '.join(languages)}, skeletons alike")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
