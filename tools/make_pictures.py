#!/usr/bin/env python3
"""Builds every picture of Pelkin 2 from the text sources in tools/art/.

    python3 tools/make_pictures.py            # writes assets/res/*.png, assets/contact_sheet.png
                                              # and the program's icon assets/pelkin2.png (128 px),
                                              # with assets/icons/pelkin2-64.png and -256.png
    python3 tools/make_pictures.py --scene F  # also renders a mock play scene to F (PNG)

Only the Python standard library is used. The output is byte-identical from run to run.

Source format (tools/art/*.txt), one file per sheet:

    palette [NAME]           letters and their colours until 'end'; the unnamed palette is the
      k 24 20 34             sheet's base, a named one is merged over it by 'pal=NAME'
    end
    cell GROUP INDEX [opts]  a pixel grid follows, one character per pixel, up to a blank line;
                             '.' is the transparent colour. Options:
        at=X,Y               place the grid at (X, Y) inside the cell (default 0,0)
        mirror               the grid is the left half; the right half is its mirror image
        outline=C            paint letter C on every see-through pixel that touches the shape
        pal=NAME             use the named palette merged over the base one
        themed               (block group) the same grid for the four theme rows, each with
                             palette theme0..theme3, at INDEX, INDEX+30, INDEX+60, INDEX+90
        flipv / fliph        turn the finished grid upside down / left to right
        like=GROUP:INDEX     start from another cell's finished picture (then the grid, if any,
                             is painted over it; '.' leaves the pixel as it was, ' ' too)
    proc GROUP INDEX NAME [ARGS]   the cell is drawn by the procedure NAME of this tool
"""
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "tools", "art")
RES = os.path.join(ROOT, "assets", "res")

KEY = (153, 255, 255)          # the game's transparent colour
SKY = (160, 180, 250)
NIGHT = (10, 10, 10)

GROUPS = ["player", "block", "item", "enemy", "background", "block2"]

# The sprite table: (group, index, sheet, x, y, w, h). Every filled cell of the game.
CELLS = [
    ("player", 0, "player", 124, 0, 30, 36),
    ("player", 1, "player", 31, 0, 30, 36),
    ("player", 2, "player", 62, 0, 30, 36),
    ("player", 3, "player", 93, 0, 30, 36),
    ("player", 41, "omake", 50, 0, 51, 73),
]
for _r in range(4):
    for _i in range(7):
        CELLS.append(("block", 30 * _r + _i, "brock", 33 * _i, 33 * _r, 30, 30))
    if _r == 0:
        CELLS.append(("block", 8, "brock", 231, 0, 30, 30))
    CELLS.append(("block", 30 * _r + 10, "brock", 297, 33 * _r, 30, 30))
CELLS += [
    ("block", 16, "item", 198, 0, 24, 27),
    ("item", 0, "item", 0, 0, 30, 30),
    ("enemy", 0, "teki", 0, 0, 30, 30),
    ("enemy", 1, "teki", 33, 0, 30, 43),
    ("enemy", 2, "teki", 66, 0, 30, 30),
    ("enemy", 3, "teki", 99, 0, 30, 44),
    ("enemy", 4, "teki", 132, 0, 33, 35),
    ("enemy", 5, "omake2", 0, 0, 37, 55),
    ("enemy", 6, "omake2", 76, 0, 36, 50),
    ("enemy", 7, "teki", 199, 0, 32, 32),
    ("enemy", 8, "omake2", 187, 0, 37, 47),
    ("enemy", 9, "teki", 232, 0, 26, 30),
    ("enemy", 10, "omake", 214, 0, 46, 16),
    ("enemy", 30, "omake2", 0, 56, 30, 36),
    ("enemy", 31, "omake", 50, 74, 49, 79),
    ("enemy", 80, "haikei", 151, 31, 70, 40),
    ("enemy", 81, "haikei", 151, 72, 70, 40),
    ("enemy", 82, "brock2", 33, 0, 30, 30),
    ("enemy", 83, "omake", 0, 0, 49, 48),
    ("enemy", 84, "teki", 166, 0, 30, 30),
    ("enemy", 86, "omake", 102, 66, 49, 59),
    ("enemy", 90, "omake", 102, 0, 64, 63),
    ("enemy", 100, "item", 33, 0, 30, 30),
    ("enemy", 101, "item", 231, 0, 30, 30),
    ("enemy", 102, "item", 99, 0, 30, 30),
    ("enemy", 105, "item", 165, 0, 30, 30),
    ("enemy", 110, "item", 132, 0, 30, 30),
    ("enemy", 130, "haikei", 222, 72, 70, 40),
    ("enemy", 150, "omake2", 150, 0, 36, 50),
    ("enemy", 151, "omake2", 225, 0, 37, 47),
    ("enemy", 152, "omake", 152, 66, 49, 59),
    ("enemy", 155, "omake2", 93, 56, 30, 36),
    ("background", 0, "haikei", 0, 0, 150, 90),
    ("background", 1, "haikei", 151, 0, 65, 29),
    ("background", 2, "haikei", 151, 31, 70, 40),
    ("background", 3, "haikei", 0, 91, 100, 90),
    ("background", 4, "haikei", 151, 113, 51, 29),
    ("background", 5, "haikei", 222, 0, 28, 60),
    ("background", 6, "haikei", 151, 143, 90, 40),
    ("background", 20, "haikei", 40, 182, 40, 60),
    ("background", 31, "haikei", 293, 92, 64, 29),
    ("block2", 0, "omake", 167, 0, 45, 45),
    ("block2", 1, "brock2", 33, 0, 30, 30),
    ("block2", 2, "brock2", 66, 0, 30, 30),
    ("block2", 3, "brock2", 99, 0, 30, 30),
    ("block2", 4, "brock2", 132, 0, 30, 30),
    ("block2", 10, "brock2", 33, 33, 30, 30),
    ("block2", 11, "brock2", 66, 33, 30, 30),
    ("block2", 12, "brock2", 0, 66, 30, 30),
    ("block2", 13, "brock2", 33, 66, 30, 30),
    ("block2", 14, "brock2", 66, 66, 30, 30),
]

# Sheet files and their sizes (just large enough for their cells, rounded up).
SHEETS = {
    "player": (156, 38),
    "brock": (330, 132),
    "item": (264, 32),
    "teki": (260, 46),
    "haikei": (360, 244),
    "brock2": (164, 98),
    "omake": (262, 156),
    "omake2": (264, 94),
}
TITLE_MAX = (380, 185)

# Cells that share one place on a sheet: the second name draws nothing of its own.
SHARED = {("enemy", 80): ("background", 2), ("enemy", 82): ("block2", 1)}


def cell_of(group, index):
    for c in CELLS:
        if c[0] == group and c[1] == index:
            return c
    raise KeyError("%s %d is not a cell of the sprite table" % (group, index))


# ----------------------------------------------------------------------------- pictures

class Pic:
    """A small RGB picture; None is see-through."""

    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return None

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def copy(self):
        p = Pic(self.w, self.h)
        p.px = [row[:] for row in self.px]
        return p

    def blit(self, other, ox, oy, key=True):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c is not None or not key:
                    self.set(ox + x, oy + y, c)

    def flipv(self):
        p = Pic(self.w, self.h)
        p.px = [row[:] for row in reversed(self.px)]
        return p

    def fliph(self):
        p = Pic(self.w, self.h)
        p.px = [list(reversed(row)) for row in self.px]
        return p

    def scaled(self, s):
        p = Pic(self.w * s, self.h * s)
        for y in range(p.h):
            for x in range(p.w):
                p.px[y][x] = self.px[y // s][x // s]
        return p


def write_png(path, pic, background=KEY, alpha=False):
    """With alpha, see-through pixels stay see-through (RGBA) instead of taking the background."""
    raw = bytearray()
    for row in pic.px:
        raw.append(0)
        for c in row:
            if alpha:
                raw.extend((0, 0, 0, 0) if c is None else (*c, 255))
            else:
                raw.extend(background if c is None else c)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", pic.w, pic.h, 8, 6 if alpha else 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    data += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, "rb") as f:
            old = f.read()
    if old != data:
        with open(path, "wb") as f:
            f.write(data)


# ----------------------------------------------------------------------------- sources

class SourceError(Exception):
    pass


def parse_source(path):
    """Returns (palettes, entries); palettes maps name ('' = base) to {letter: rgb}."""
    palettes = {"": {}}
    entries = []
    with open(path) as f:
        lines = f.read().split("\n")
    i = 0
    name = os.path.basename(path)
    while i < len(lines):
        line = lines[i]
        words = line.split()
        i += 1
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "palette":
            pal = palettes.setdefault(words[1] if len(words) > 1 else "", {})
            while i < len(lines) and lines[i].split()[:1] != ["end"]:
                pw = lines[i].split()
                i += 1
                if not pw or pw[0].startswith("#"):
                    continue
                if len(pw) < 4:
                    raise SourceError("%s:%d: palette line needs a letter and three numbers" % (name, i))
                pal[pw[0]] = tuple(int(v) for v in pw[1:4])
            i += 1
        elif words[0] == "cell":
            group, index = words[1], int(words[2])
            opts = {}
            for o in words[3:]:
                if "=" in o:
                    k, v = o.split("=", 1)
                    opts[k] = v
                else:
                    opts[o] = True
            grid = []
            while i < len(lines) and lines[i].strip() != "":
                grid.append(lines[i].rstrip("\n"))
                i += 1
            entries.append(("cell", group, index, opts, grid, "%s:%d" % (name, i)))
        elif words[0] == "proc":
            entries.append(("proc", words[1], int(words[2]), words[3], words[4:], "%s:%d" % (name, i)))
        else:
            raise SourceError("%s:%d: unknown line %r" % (name, i, line))
    return palettes, entries


def parse_palettes_only(path):
    """The palettes of a source file whose other lines a procedure reads itself."""
    palettes = {"": {}}
    with open(path) as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        words = lines[i].split()
        i += 1
        if words[:1] == ["palette"]:
            pal = palettes.setdefault(words[1] if len(words) > 1 else "", {})
            while i < len(lines) and lines[i].split()[:1] != ["end"]:
                pw = lines[i].split()
                i += 1
                if len(pw) >= 4 and not pw[0].startswith("#"):
                    pal[pw[0]] = tuple(int(v) for v in pw[1:4])
            i += 1
    return palettes


def grid_pic(grid, w, h, pal, opts, where, base=None):
    pic = base.copy() if base is not None else Pic(w, h)
    ox, oy = (int(v) for v in opts.get("at", "0,0").split(","))
    rows = grid
    if opts.get("mirror"):
        rows = []
        for r in grid:
            # An odd cell width keeps the last column of the half as the middle column.
            rows.append(r + (r[::-1][1:] if w % 2 else r[::-1]))
    for y, row in enumerate(rows):
        if oy + y >= h:
            raise SourceError("%s: grid is taller than the cell (%d)" % (where, h))
        if ox + len(row) > w and row[w - ox:].strip(". ") != "":
            raise SourceError("%s: grid row %d is wider than the cell (%d > %d)" % (where, y, ox + len(row), w))
        for x, ch in enumerate(row[: w - ox]):
            if ch in ". ":
                continue
            if ch not in pal:
                raise SourceError("%s: letter %r is not in the palette" % (where, ch))
            pic.set(ox + x, oy + y, pal[ch])
    if "outline" in opts:
        add_outline(pic, pal[opts["outline"]])
    if opts.get("fliph"):
        pic = pic.fliph()
    if opts.get("flipv"):
        pic = pic.flipv()
    return pic


def add_outline(pic, colour):
    edge = []
    for y in range(pic.h):
        for x in range(pic.w):
            if pic.px[y][x] is None:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    n = pic.get(x + dx, y + dy)
                    if n is not None and n != colour:
                        edge.append((x, y))
                        break
    for x, y in edge:
        pic.px[y][x] = colour


def load_cells():
    """Reads every source and returns {(group, index): Pic}."""
    import pictures_procs as procs
    pics = {}
    pending = []
    for fname in sorted(os.listdir(ART)):
        if fname.endswith(".txt") and fname != "title.txt":
            palettes, entries = parse_source(os.path.join(ART, fname))
            for e in entries:
                pending.append((palettes, e))
    # Cells that start from another cell ('like=') are made after the others.
    pending.sort(key=lambda pe: 1 if pe[1][0] == "cell" and "like" in pe[1][3] else 0)
    for palettes, e in pending:
        if e[0] == "proc":
            _, group, index, pname, args, where = e
            _, _, _, _, _, w, h = cell_of(group, index)
            pic = getattr(procs, pname)(w, h, palettes, args)
            if (pic.w, pic.h) != (w, h):
                raise SourceError("%s: procedure %s made %dx%d for a %dx%d cell" % (where, pname, pic.w, pic.h, w, h))
            pics[(group, index)] = pic
            continue
        _, group, index, opts, grid, where = e
        targets = [(index, opts.get("pal", ""))]
        if opts.get("themed"):
            targets = [(index + 30 * r, "theme%d" % r) for r in range(4)]
        for idx, palname in targets:
            if (group, idx) in pics and opts.get("themed"):
                continue            # a row-specific cell overrides the themed one
            _, _, _, _, _, w, h = cell_of(group, idx)
            pal = dict(palettes[""])
            if palname:
                if palname not in palettes:
                    raise SourceError("%s: no palette %r" % (where, palname))
                pal.update(palettes[palname])
            base = None
            if "like" in opts:
                lg, li = opts["like"].split(":")
                base = pics[(lg, int(li))]
            pics[(group, idx)] = grid_pic(grid, w, h, pal, opts, where, base)
    return pics


def placeholder(w, h, seed):
    """A plain framed box for a cell that has no source yet."""
    p = Pic(w, h)
    c = ((seed * 67) % 200 + 40, (seed * 131) % 200 + 40, (seed * 29) % 200 + 40)
    for y in range(h):
        for x in range(w):
            p.px[y][x] = (30, 30, 30) if x in (0, w - 1) or y in (0, h - 1) else c
    return p


def build_sheets(pics):
    sheets = {n: Pic(w, h) for n, (w, h) in SHEETS.items()}
    for n, (group, index, sheet, x, y, w, h) in enumerate(CELLS):
        if (group, index) in SHARED:
            continue
        pic = pics.get((group, index)) or placeholder(w, h, n + 1)
        sheets[sheet].blit(pic, x, y)
    return sheets


def cut(sheets, group, index):
    _, _, sheet, x, y, w, h = cell_of(group, index)
    p = Pic(w, h)
    s = sheets[sheet]
    for yy in range(h):
        p.px[yy] = s.px[y + yy][x:x + w]
    return p


# ----------------------------------------------------------------------------- tiny font

FONT = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010", "P": "110101110100100",
    "Q": "010101101110011", "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
    "6": "011100110101010", "7": "111001010010010", "8": "010101010101010", "9": "010101011001110",
    " ": "000000000000000", "-": "000000111000000", "!": "010010010000010", ":": "000010000010000", "/": "001001010100100",
}


def text(pic, s, x, y, colour, scale=1):
    for ch in s.upper():
        bits = FONT.get(ch, FONT[" "])
        for i, b in enumerate(bits):
            if b == "1":
                for sy in range(scale):
                    for sx in range(scale):
                        pic.set(x + (i % 3) * scale + sx, y + (i // 3) * scale + sy, colour)
        x += 4 * scale


# ----------------------------------------------------------------------------- contact sheet

def contact_sheet(sheets, title):
    S = 2
    bg, ink, frame = (112, 112, 120), (250, 250, 250), (90, 90, 98)
    labelled = []
    for group, index, *_ in CELLS:
        if group == "block" and index not in (16,):
            continue
        labelled.append((group, index))
    # Shelf packing, scaled by S.
    W = 1200
    x, y, rowh = 8, 8, 0
    places = []
    order = sorted(labelled, key=lambda gi: (GROUPS.index(gi[0]), gi[1]))
    for gi in order:
        p = cut(sheets, *gi)
        cw = max(p.w * S, 4 * 2 * len("%s %d" % gi)) + 6
        ch = p.h * S + 6 * S + 8
        if x + cw > W:
            x, y, rowh = 8, y + rowh + 6, 0
        places.append((gi, p, x, y))
        x += cw + 6
        rowh = max(rowh, ch)
    y += rowh + 14
    blocks_y = y
    bh = 4 * (30 * S + 6 * S + 10) + 20
    title_y = blocks_y + bh
    H = title_y + title.h * S + 40
    out = Pic(W, H, bg)
    for (group, index), p, px, py in places:
        for yy in range(p.h * S + 2):
            for xx in range(p.w * S + 2):
                if xx in (0, p.w * S + 1) or yy in (0, p.h * S + 1):
                    out.set(px - 1 + xx, py - 1 + yy, frame)
        out.blit(p.scaled(S), px, py)
        text(out, "%s %d" % (group, index), px, py + p.h * S + 4, ink, 2)
    # The block group: four theme rows side by side.
    text(out, "BLOCK GROUP: THEME ROWS 0-3", 8, blocks_y, ink, 2)
    for r in range(4):
        ry = blocks_y + 16 + r * (30 * S + 6 * S + 10)
        text(out, "ROW %d" % r, 8, ry + 20, ink, 2)
        for k, i in enumerate([0, 1, 2, 3, 4, 5, 6, 8, 10]):
            idx = 30 * r + i
            try:
                p = cut(sheets, "block", idx)
            except KeyError:
                continue
            bx = 90 + k * (30 * S + 22)
            out.blit(p.scaled(S), bx, ry)
            text(out, "%d" % idx, bx, ry + 30 * S + 3, ink, 2)
    text(out, "TITLE PICTURE", 8, title_y, ink, 2)
    tp = title.scaled(S)
    for yy in range(tp.h):
        for xx in range(tp.w):
            out.set(8 + xx, title_y + 14 + yy, tp.px[yy][xx] or SKY)
    return out


# ----------------------------------------------------------------------------- icon

ICON_SIZE = 128
ICON_SCALE = 3


def icon_picture(sheets):
    """The program's icon: the hero standing, three times his size (every pixel a 3 x 3
    square), centred on a see-through square."""
    hero = cut(sheets, "player", 0).scaled(ICON_SCALE)
    out = Pic(ICON_SIZE, ICON_SIZE)
    out.blit(hero, (ICON_SIZE - hero.w) // 2, (ICON_SIZE - hero.h) // 2)
    return out


# The icon at the other sizes desktops ask for, scaled from the 128 px one by
# nearest neighbour: at 256 every pixel doubles, at 64 every other pixel of
# every other row is kept (each of the hero's 3 x 3 squares keeps at least one).
ICON_OTHER_SIZES = (64, 256)


def icon_at(icon, size):
    out = Pic(size, size)
    for y in range(size):
        for x in range(size):
            out.px[y][x] = icon.px[y * icon.h // size][x * icon.w // size]
    return out


# ----------------------------------------------------------------------------- entry

def build():
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    pics = load_cells()
    sheets = build_sheets(pics)
    import pictures_procs as procs
    title = procs.title_picture(os.path.join(ART, "title.txt"))
    return pics, sheets, title


def main(argv):
    pics, sheets, title = build()
    for name, pic in sheets.items():
        write_png(os.path.join(RES, name + ".png"), pic)
    if title.w > TITLE_MAX[0] or title.h > TITLE_MAX[1]:
        raise SourceError("the title picture is %dx%d, more than %dx%d" % (title.w, title.h, *TITLE_MAX))
    write_png(os.path.join(RES, "pelkin3.png"), title)
    write_png(os.path.join(ROOT, "assets", "contact_sheet.png"), contact_sheet(sheets, title), background=(0, 0, 0))
    icon = icon_picture(sheets)
    write_png(os.path.join(ROOT, "assets", "pelkin2.png"), icon, alpha=True)
    os.makedirs(os.path.join(ROOT, "assets", "icons"), exist_ok=True)
    for size in ICON_OTHER_SIZES:
        write_png(os.path.join(ROOT, "assets", "icons", "pelkin2-%d.png" % size), icon_at(icon, size), alpha=True)
    if "--scene" in argv:
        import pictures_scene as scene
        out = argv[argv.index("--scene") + 1]
        if "--title" in argv:
            write_png(out, scene.render_title(sheets, title), background=(0, 0, 0))
        else:
            write_png(out, scene.render(sheets, title, dark="--dark" in argv), background=(0, 0, 0))
    missing = [c for c in CELLS if (c[0], c[1]) not in pics and (c[0], c[1]) not in SHARED]
    if missing:
        print("cells still without a source: " + ", ".join("%s %d" % (g, i) for g, i, *_ in missing))


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except SourceError as e:
        sys.exit("make_pictures: %s" % e)
