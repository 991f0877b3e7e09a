#!/usr/bin/env python3
"""Checks the translations against the list of the game's texts.

    python3 tools/po/check.py [po/de.po ...]     (no names: every po/*.po)

For each translation: every text of po/pelkin.pot is translated (none left
empty or fuzzy, none missing), each keeps its English text's placeholders
{1}, {2}..., and each fits where the game draws it: a hint at most seven
lines of at most 35 columns (the hint window), a speech line at most 40 and
at most six more than its English (24 for a short one), a
credit line at most 50, a setting's name at most 34 (the settings screen's
own test checks the narrower column of the actions' names), a line of the
program's screens at most 64. A full-width
character (kana, kanji, full-width forms, Greek and Cyrillic in the game's
font) takes two columns, as the game counts them. One line per problem,
"FILE:LINE: what is wrong"; exit 1 when there is any.
"""
import glob
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The widest a text may be, in columns, by the source it comes from.
LIMITS = [
    ("render/speech.cpp", 40),
    ("game/flow/credits.h", 50),
    ("save/settings.cpp", 34),
    ("program/cause_names.cpp", 30),
    ("render/screens.cpp", 40),
    ("render/program_layers.cpp", 40),
]
PROGRAM_LIMIT = 64
HINT_LINES, HINT_COLUMNS = 7, 35


def columns(text):
    n = 0
    for ch in text:
        cp = ord(ch)
        half_width_form = 0xFF61 <= cp <= 0xFFDC
        wide = 0x391 <= cp <= 0x451 or (cp >= 0x2000 and not half_width_form)
        n += 2 if wide else 1
    return n


def unquote(parts):
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}[m.group(1)], "".join(parts))


def entries(path):
    """(context, msgid, msgstr, places, fuzzy, line) of a PO file, header left out."""
    text = open(path, encoding="utf-8").read()
    out = []
    line = 1
    for block in text.split("\n\n"):
        start = line
        line += block.count("\n") + 2
        if "msgid" not in block or block.lstrip().startswith("#~"):
            continue
        fields = {}
        current = None
        places, fuzzy = [], False
        for l in block.split("\n"):
            if l.startswith("#:"):
                places += l[2:].split()
            elif l.startswith("#,") and "fuzzy" in l:
                fuzzy = True
            elif l.startswith("#"):
                continue
            else:
                m = re.match(r'^(msgctxt|msgid|msgstr) (".*")$', l)
                if m:
                    current = m.group(1)
                    fields[current] = [m.group(2)[1:-1]]
                elif l.startswith('"') and current:
                    fields[current].append(l[1:-1])
        msgid = unquote(fields.get("msgid", [""]))
        if not msgid:
            continue
        ctx = unquote(fields["msgctxt"]) if "msgctxt" in fields else None
        out.append((ctx, msgid, unquote(fields.get("msgstr", [""])), places, fuzzy, start))
    return out


def placeholders(text):
    return sorted(set(re.findall(r"\{[1-9]\}", text)))


def check(po, template):
    problems = []
    name = os.path.relpath(po, ROOT)
    got = {(c, i): (s, fz, l) for c, i, s, _, fz, l in entries(po)}
    for ctx, msgid, _, places, _, _ in template:
        key = (ctx, msgid)
        where = msgid.split("\n")[0][:40] or msgid.strip()[:40]
        if key not in got:
            problems.append('%s: "%s" (%s) has no translation' % (name, where, places[0]))
            continue
        text, fuzzy, line = got[key]
        at = "%s:%d" % (name, line)
        if not text or fuzzy:
            problems.append('%s: "%s" is %s' % (at, where, "fuzzy" if fuzzy else "not translated"))
            continue
        if placeholders(text) != placeholders(msgid):
            problems.append('%s: "%s" has the placeholders %s, the English %s' %
                            (at, where, "".join(placeholders(text)) or "none", "".join(placeholders(msgid)) or "none"))
        source = places[0].split(":")[0]
        if source == "render/hint.cpp":
            lines = text.split("\n")
            if len(lines) > HINT_LINES:
                problems.append('%s: the hint "%s" has %d lines, more than %d' % (at, where, len(lines), HINT_LINES))
            for l in lines:
                if columns(l) > HINT_COLUMNS:
                    problems.append('%s: the hint line "%s" is %d columns wide, more than %d' %
                                    (at, l.strip(), columns(l), HINT_COLUMNS))
            continue
        if "\n" in text:
            problems.append('%s: "%s" breaks its line' % (at, where))
        limit = dict(LIMITS).get(source, PROGRAM_LIMIT)
        if source == "render/speech.cpp":
            # Drawn beside the speaker, with no box: not much longer than the
            # English, which was written for where it stands.
            limit = min(limit, max(columns(msgid) + 6, 24))
        if columns(text) > limit:
            problems.append('%s: "%s" is %d columns wide, more than %d' % (at, text, columns(text), limit))
    keys = {(c, i) for c, i, _, _, _, _ in template}
    for (ctx, msgid), (_, _, line) in got.items():
        if (ctx, msgid) not in keys:
            problems.append('%s:%d: "%s" is not a text of the game (run tools/po/extract.py --merge)' %
                            (name, line, msgid.split("\n")[0][:40]))
    return problems


def main():
    template = entries(os.path.join(ROOT, "po", "pelkin.pot"))
    files = sys.argv[1:] or sorted(glob.glob(os.path.join(ROOT, "po", "*.po")))
    problems = []
    for po in files:
        problems += check(po, template)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
