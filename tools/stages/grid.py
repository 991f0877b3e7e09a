"""The grid library of the stage areas: the tile legend, a drawing surface for
an area's map, its table of rows, and the text of the area file the game
reads (assets/areas/W-L-A.area).

The legend is read from "Legend of the grid" in docs/area-format.md, the one
place the format is written down for people; the game's reader has the same
table. An area source (tools/stages/areas/W-L-A.py) builds an Area and returns
it; tools/stages/make_areas.py writes the files.

Coordinates: the grid has 17 rows (0 at the top) and up to 346 columns.
Every grid call takes the row first, then the column:

    put(r, c, tok)              one cell
    hline(r, c0, c1, tok)       cells c0..c1 of row r
    vline(c, r0, r1, tok)       rows r0..r1 of column c
    fill(r0, r1, c0, c1, tok)   the rectangle of rows r0..r1, columns c0..c1
    clear(r0, r1, c0, c1)       the same, emptied
    row_of(r, c, "Br ?c Br")    tokens written left to right from (r, c)
    ground(c0, c1, top=13)      ground surface in row `top`, the ground below it down to row 14
    pit(c0, c1)                 rows 13-14 emptied
    stairs_up(c0, steps)        a staircase of hard blocks rising to the right from row 12
    mark(r, c)                  the marker ** where a scripted block sits (only on an empty cell)

Rows of the table (in hundredths of a pixel; X(c) and Y(r) give a cell's corner):

    row(text, note="")          one line as written; a note is aligned at column 60 as a comment
    rows('''...''')             a block of lines as written
    note(text)                  a comment line
    block(c, r, kind, ...)      a scripted block on cell (c, r), aligned; marks the cell
    fixture / lift / spawn      scripted objects at x, y, aligned; slot=S writes the @S form
"""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
AREA_FILES = os.path.join(ROOT, "assets", "areas")
LEGEND_FILE = os.path.join(ROOT, "docs", "area-format.md")

ROWS = 17
COLUMNS = 346
# Slots of each table the builder fills (see game/stage/world.h).
CAPACITY = {"block": 641, "lift": 21, "fixture": 31, "spawn": 81, "backdrop": 41}


# ---------------------------------------------------------------- legend ----
def read_legend(path=LEGEND_FILE):
    """Token -> tile code, from the "Legend of the grid" of docs/area-format.md
    (the lines of the block after that heading). Entries are "TT  what it is
    (N)" or a run "T0..T9  what (A-B)"."""
    with open(path) as f:
        text = f.read()
    start = text.find("## Legend of the grid")
    if start < 0:
        raise ValueError("%s: no legend of the grid" % path)
    legend = {}
    entry = re.compile(r"(?:^|\s)(\S\S)(?:\.\.(\S\S))?\s+[^()]*?\((\d+)(?:-(\d+))?\)")
    block = text[start:].split("```")[1]
    for line in block.split("\n")[1:]:
        for m in entry.finditer(" " + line):
            first, last, lo, hi = m.group(1), m.group(2), int(m.group(3)), m.group(4)
            if last is None:
                legend[first] = lo
                continue
            # a run: the last character counts up, e.g. e0..e9 for 50-59
            hi = int(hi)
            if first[0] != last[0] or hi - lo != int(last[1]) - int(first[1]):
                raise ValueError("%s: legend run %s..%s does not match %d-%d" % (path, first, last, lo, hi))
            for k in range(hi - lo + 1):
                legend[first[0] + str(int(first[1]) + k)] = lo + k
    if len(set(legend.values())) != len(legend):
        raise ValueError("%s: two legend tokens share a code" % path)
    return legend


TOKENS = read_legend()
# Tile codes the builder turns into objects, by table (every other code makes nothing).
def table_of(code):
    if 1 <= code <= 19:
        return "block"
    if 20 <= code <= 29:
        return "lift"
    if code in (30, 40, 41, 43, 44, 99):
        return "fixture"
    if 50 <= code <= 79:
        return "spawn"
    if 80 <= code <= 89:
        return "backdrop"
    return None


# ----------------------------------------------------------- coordinates ----
def X(c):
    """World x of the left edge of column c (c may be fractional)."""
    return int(round(2900 * c))


def Y(r):
    """World y of the top of row r."""
    return int(round(2900 * r - 1200))


def PX(c):
    """Centre x of column c: the pivot of a fire bar anchored there."""
    return 2900 * c + 1450


def PY(r):
    """Centre y of row r."""
    return 2900 * r + 250


# ------------------------------------------------------------------ area ----
class Area:
    """One stage area: its key and settings, its table of rows and its map.

    key      "W L A" (more area numbers after it share the file, e.g. "2 4 0 10 12")
    title    the comment line at the top of the file
    columns  the width of the map; the last column must be in use
    music, theme, scroll, start=(x, y), start_in_area=[(area, x, y), ...]: the settings
    blank_before_map: a blank line between the table and the map (the older files have none)
    """

    def __init__(self, key, title, columns, music, theme, scroll, start, start_in_area=(),
                 notes=(), blank_before_map=True):
        self.key = [int(k) for k in key.split()]
        if len(self.key) < 3:
            raise ValueError("key %r: world, level and area" % key)
        self.title = title
        self.notes = list(notes)
        if not 0 < columns <= COLUMNS:
            raise ValueError("%d columns: a map has 1-%d" % (columns, COLUMNS))
        self.columns = columns
        self.settings = ["music %s" % music, "theme %d" % theme, "scroll %d" % scroll, "start %d %d" % start]
        self.settings += ["start-in-area %d %d %d" % s for s in start_in_area]
        self.blank_before_map = blank_before_map
        self.cells = [[".."] * columns for _ in range(ROWS)]
        self.lines = []

    @property
    def name(self):
        return "%d-%d-%d" % tuple(self.key[:3])

    # ---- the map ----
    def put(self, r, c, tok):
        if tok not in TOKENS:
            raise ValueError("unknown tile %r" % tok)
        if not (0 <= r < ROWS and 0 <= c < self.columns):
            raise ValueError("cell (row %d, column %d) is outside the map" % (r, c))
        self.cells[r][c] = tok

    def hline(self, r, c0, c1, tok):
        for c in range(c0, c1 + 1):
            self.put(r, c, tok)

    def vline(self, c, r0, r1, tok):
        for r in range(r0, r1 + 1):
            self.put(r, c, tok)

    def fill(self, r0, r1, c0, c1, tok):
        for r in range(r0, r1 + 1):
            self.hline(r, c0, c1, tok)

    def clear(self, r0, r1, c0, c1):
        self.fill(r0, r1, c0, c1, "..")

    def row_of(self, r, c, tokens):
        for i, tok in enumerate(tokens.split()):
            self.put(r, c + i, tok)

    def ground(self, c0, c1, top=13, below=True):
        self.hline(top, c0, c1, "##")
        if below:
            self.fill(top + 1, 14, c0, c1, "%%")

    def pit(self, c0, c1):
        self.clear(13, 14, c0, c1)

    def stairs_up(self, c0, steps, tok="Hd"):
        """Column c0 + k holds rows 12-k..12."""
        for k in range(steps):
            self.vline(c0 + k, 12 - k, 12, tok)

    def mark(self, r, c):
        if 0 <= r < ROWS and 0 <= c < self.columns and self.cells[r][c] == "..":
            self.cells[r][c] = "**"

    # ---- the table ----
    def row(self, text="", note=""):
        self.lines.append("%-58s # %s" % (text, note) if note else text)

    def rows(self, text):
        """Lines as written; the newline after the opening quotes and the one
        before the closing quotes are not lines."""
        if text.startswith("\n"):
            text = text[1:]
        if text.endswith("\n"):
            text = text[:-1]
        self.lines += text.split("\n")

    def note(self, text=""):
        self.lines.append("# " + text if text else "")

    def block(self, c, r, kind, content=None, note="", dx=0, dy=0, mark=True):
        t = "%-10s %7d %7d %5d" % ("block", X(c) + dx, Y(r) + dy, kind)
        if content is not None:
            t += " content=%d" % content
        self.row(t, note)
        if mark:
            self.mark(r, c)

    def fixture(self, x, y, w, h, kind, note="", slot=None, **fields):
        head = "fixture" if slot is None else "fixture@%d" % slot
        self.row("%-10s %7d %7d %6d %6d %4d" % (head, x, y, w, h, kind) + _fields(fields), note)

    def lift(self, x, y, w, note="", slot=None, **fields):
        head = "lift" if slot is None else "lift@%d" % slot
        self.row("%-10s %7d %7d %6d" % (head, x, y, w) + _fields(fields), note)

    def spawn(self, x, y, kind, note="", slot=None, **fields):
        head = "spawn" if slot is None else "spawn@%d" % slot
        self.row("%-10s %7d %7d %5d" % (head, x, y, kind) + _fields(fields), note)

    # ---- the file ----
    def text(self, header_lines=()):
        """The area file: the title, `header_lines` (the generated-by line),
        the table and the map."""
        self.check()
        out = ["pelkin-area 1"]
        out += ["# " + self.title] + ["# " + n for n in self.notes] + ["# " + h for h in header_lines]
        out.append("key " + " ".join(str(k) for k in self.key))
        out.append("")
        out.append("# settings")
        out += self.settings
        out.append("")
        out += self.lines
        if self.blank_before_map:
            out.append("")
        out.append("map %d" % self.columns)
        out.append(("#   " + "".join("%-10d" % c for c in range(0, self.columns, 5))).rstrip())
        out.append(("#   " + "|         " * len(range(0, self.columns, 5))).rstrip())
        for r in range(ROWS):
            out.append("%2d |%s|" % (r, "".join(self.cells[r])))
        return "\n".join(out) + "\n"

    def check(self):
        """Raises ValueError when the map's last column is not in use, or when the
        builder would put a map object over a slot the table filled, or run it
        past the end of its table."""
        last = max((c for r in range(ROWS) for c in range(self.columns) if self.cells[r][c] != ".."), default=-1)
        if last + 1 != self.columns:
            raise ValueError("the last column in use is %d, the map declares %d columns" % (last, self.columns))
        counters, taken = table_slots(self.lines)
        count = {t: 0 for t in CAPACITY}
        for c in range(self.columns):
            for r in range(ROWS):
                t = table_of(TOKENS[self.cells[r][c]])
                if t:
                    count[t] += 1
        for t, n in count.items():
            first, end = counters[t], counters[t] + n
            if end > CAPACITY[t]:
                raise ValueError("%d %s objects of the map from slot %d run past the table (%d slots)"
                                 % (n, t, first, CAPACITY[t]))
            over = sorted(s for s in taken[t] if first <= s < end)
            if over:
                raise ValueError("the map's %s objects (slots %d-%d) fall on slot %d, filled by the table"
                                 % (t, first, end - 1, over[0]))


def _fields(fields):
    return "".join(" %s=%d" % kv for kv in fields.items())


def table_slots(lines):
    """Walks the table rows as the catalogue does: each table's counter after
    them, and the slots they filled."""
    counters = {t: 0 for t in CAPACITY}
    taken = {t: set() for t in CAPACITY}
    for line in lines:
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        head, _, fixed = words[0].partition("@")
        if head in CAPACITY:
            slot = int(fixed) if fixed else counters[head]
            taken[head].add(slot)
            counters[head] += 1
        elif head == "advance":
            counters[words[1]] += 1
        elif head == "set":
            counters[words[1]] = int(words[2])
    return counters, taken
