#!/usr/bin/env python3
"""Collects every text the player sees into po/pelkin.pot.

A shown text is marked in the sources with N_("...") or, where one English
text needs two translations, NC_("context", "..."); see
platform/shown_text.h. The marked texts are the C++ string literals as the
compiler reads them (adjacent literals joined, escapes decoded), turned from
the game's code page 932 into UTF-8, so each one is, byte for byte, the key
the game looks its translation up by.

    python3 tools/po/extract.py            write po/pelkin.pot
    python3 tools/po/extract.py --check    exit 1 when po/pelkin.pot does not
                                           list the texts the sources give
                                           (the places they stand at may
                                           differ; a test runs this)
    python3 tools/po/extract.py --merge    also bring each po/*.po up to the
                                           list with msgmerge
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDERS = ["platform", "game", "render", "save", "program"]
SKIP = {os.path.join("platform", "shown_text.h")}   # its comment shows the markers
POT = os.path.join(ROOT, "po", "pelkin.pot")

HEADER = '''# The texts of Pelkin 2 that the player sees, collected from the sources by
# tools/po/extract.py; do not edit (edit the sources, then run it again).
# Placeholders {1}, {2}... are filled in by the game and must all stay.
# A hint's text is its seven lines; a translation has at most seven, each at
# most 35 columns (a full-width character takes two).
msgid ""
msgstr ""
"Project-Id-Version: pelkin2\\n"
"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n"
"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n"
"Language-Team: LANGUAGE <LL@li.org>\\n"
"Language: \\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
'''


def tokens(text):
    """The string literals and identifiers of C++ source, comments left out:
    (kind, value, line) with kind 'str' (the literal's bytes), 'id' or 'op'."""
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif c == '"':
            out, i = bytearray(), i + 1
            while i < n and text[i] != '"':
                if text[i] == "\\":
                    e = text[i + 1]
                    if e == "x":
                        m = re.match(r"[0-9A-Fa-f]+", text[i + 2:])
                        out.append(int(m.group(0), 16) & 0xFF)
                        i += 2 + len(m.group(0))
                        continue
                    if e == "u":
                        out += chr(int(text[i + 2:i + 6], 16)).encode("utf-8")
                        i += 6
                        continue
                    out += {"n": b"\n", "t": b"\t", "r": b"\r", "a": b"\a", "b": b"\b", "f": b"\f", "v": b"\v",
                            "?": b"?", "\\": b"\\", '"': b'"', "'": b"'", "0": b"\0"}[e]
                    i += 2
                else:
                    out += text[i].encode("utf-8")
                    i += 1
            yield ("str", bytes(out), line)
            i += 1
        elif c == "'":
            end = text.find("'", i + 1 if text[i + 1] != "\\" else i + 3)
            i = end + 1
        elif c.isdigit():
            m = re.match(r"[0-9A-Za-z_.']+", text[i:])   # a number, digit separators too
            i += len(m.group(0))
        elif c.isalpha() or c == "_":
            m = re.match(r"[A-Za-z_0-9]+", text[i:])
            word = m.group(0)
            i += len(word)
            if word.endswith("R") and i < n and text[i] == '"':
                # A raw string: R"delim( ... )delim"
                open_ = text.index("(", i)
                close = text.index(")" + text[i + 1:open_] + '"', open_)
                line += text.count("\n", i, close)
                yield ("str", text[open_ + 1:close].encode("utf-8"), line)
                i = close + open_ - i + 1
                continue
            yield ("id", word, line)
        else:
            if not c.isspace():
                yield ("op", c, line)
            i += 1


def literal(toks, k):
    """Adjacent string literals from toks[k]: (bytes, next index)."""
    value = b""
    while k < len(toks) and toks[k][0] == "str":
        value += toks[k][1]
        k += 1
    return value, k


def shown(raw):
    # The game's own texts are code page 932; a \u escape is already UTF-8.
    try:
        return raw.decode("utf-8") if any(b >= 0x80 for b in raw) and not is_cp932_only(raw) else raw.decode("cp932")
    except UnicodeDecodeError:
        return raw.decode("cp932")


def is_cp932_only(raw):
    try:
        raw.decode("utf-8")
        return False
    except UnicodeDecodeError:
        return True


def collect():
    found = {}   # (context, text) -> [places]
    order = []
    for folder in FOLDERS:
        for base, dirs, files in sorted(os.walk(os.path.join(ROOT, folder))):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(base, name)
                rel = os.path.relpath(path, ROOT)
                if rel in SKIP:
                    continue
                with open(path, encoding="utf-8", errors="surrogateescape") as f:
                    toks = list(tokens(f.read()))
                for k, (kind, value, line) in enumerate(toks):
                    if kind != "id" or value not in ("N_", "NC_") or k + 1 >= len(toks) or toks[k + 1][1] != "(":
                        continue
                    j = k + 2
                    context = None
                    if value == "NC_":
                        raw, j = literal(toks, j)
                        context = shown(raw)
                        j += 1   # the comma
                    raw, j = literal(toks, j)
                    text = shown(raw)
                    key = (context, text)
                    if key not in found:
                        found[key] = []
                        order.append(key)
                    found[key].append("%s:%d" % (rel, line))
    return [(c, t, found[(c, t)]) for c, t in order]


def po_string(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"')
    if "\n" not in s:
        return '"%s"' % s
    parts = s.split("\n")
    lines = ['""'] + ['"%s\\n"' % p for p in parts[:-1]] + (['"%s"' % parts[-1]] if parts[-1] else [])
    return "\n".join(lines)


def pot_text(entries):
    out = [HEADER.rstrip("\n")]
    for context, text, places in entries:
        out.append("")
        out.append("#: " + " ".join(places))
        if re.search(r"\{[1-9]\}", text):
            out.append("#. {1}, {2}... are filled in by the game")
        if context is not None:
            out.append("msgctxt " + po_string(context))
        out.append("msgid " + po_string(text))
        out.append('msgstr ""')
    return "\n".join(out) + "\n"


def main():
    text = pot_text(collect())
    if "--check" in sys.argv:
        old = open(POT, encoding="utf-8").read() if os.path.exists(POT) else ""
        texts = lambda t: [l for l in t.split("\n") if not l.startswith("#:")]
        if texts(old) != texts(text):
            print("po/pelkin.pot does not list the texts the sources give: run python3 tools/po/extract.py --merge "
                  "and translate what is new in po/*.po")
            return 1
        return 0
    with open(POT, "w", encoding="utf-8") as f:
        f.write(text)
    if "--merge" in sys.argv:
        for name in sorted(os.listdir(os.path.dirname(POT))):
            if name.endswith(".po"):
                po = os.path.join(os.path.dirname(POT), name)
                subprocess.run(["msgmerge", "--quiet", "--update", "--backup=none", "--no-wrap", po, POT], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
