"""Drawing helpers for stage-area maps, and the writer of an area file.

An area is composed in Python: a Grid of two-character tile tokens (the legend
of stage/areas/areas.inc) drawn with a few operations, plus the text of its
rows (settings and scripted objects). `write_area` renders the file and checks
what the builder will make of it against the table capacities, so a map that
would wrap a counter over the scripted slots is caught before the game sees it.

Any designer can use it:

    from design1_grid import Grid, X, Y, write_area
    g = Grid(146)
    g.ground(0, 145)
    g.put(9, 4, "?c")
    write_area("stage/areas/9-9-0.inc", "// comment", rows_text, g,
               scripted={"block": 2, "fixture": 3}, fixed_fixture_slots=[26])
"""

ROWS = 17

# Tile code of each token (the legend of areas.inc).
TOKENS = {"..": 0, "Br": 1, "?c": 2, "Us": 3, "Hd": 4, "##": 5, "%%": 6, "?i": 7, "08": 8, "$$": 9,
          "Cp": 30, "P=": 40, "P|": 41, "P!": 43, "P#": 44, "*7": 97, "**": 98, "GP": 99}
for _d in range(10):
    TOKENS["1%d" % _d] = 10 + _d
    TOKENS["=%d" % _d] = 20 + _d
    TOKENS["e%d" % _d] = 50 + _d
    TOKENS["f%d" % _d] = 60 + _d
    TOKENS["g%d" % _d] = 70 + _d
    TOKENS["~%d" % _d] = 80 + _d

SHIPPED = set(list(range(0, 11)) + [30, 40, 41, 44, 50, 51, 52, 54, 56, 57, 58, 59, 60] +
              list(range(80, 87)) + [97, 98, 99])


def X(c):
    """World x of column c, in hundredths of a pixel."""
    return 2900 * c


def Y(r):
    """World y of row r, in hundredths of a pixel."""
    return 2900 * r - 1200


class Grid:
    def __init__(self, columns):
        self.columns = columns
        self.cells = [[".."] * columns for _ in range(ROWS)]

    def put(self, r, c, tok):
        if tok not in TOKENS:
            raise ValueError("unknown token %r" % tok)
        if not (0 <= r < ROWS and 0 <= c < self.columns):
            raise ValueError("cell (%d, %d) outside the grid" % (r, c))
        self.cells[r][c] = tok

    def hline(self, r, c0, c1, tok):
        for c in range(c0, c1 + 1):
            self.put(r, c, tok)

    def vline(self, c, r0, r1, tok):
        for r in range(r0, r1 + 1):
            self.put(r, c, tok)

    def rect(self, r0, c0, r1, c1, tok):
        for r in range(r0, r1 + 1):
            self.hline(r, c0, c1, tok)

    def clear(self, r0, c0, r1=None, c1=None):
        self.rect(r0, c0, r0 if r1 is None else r1, c0 if c1 is None else c1, "..")

    def ground(self, c0, c1, top="##", below="%%"):
        """The two ground rows 13 and 14 from column c0 to c1."""
        self.hline(13, c0, c1, top)
        self.hline(14, c0, c1, below)

    def pit(self, c0, c1):
        self.clear(13, c0, 14, c1)

    def stairs_up(self, c0, steps, top_row=12, tok="Hd"):
        """A staircase rising to the right: column c0 + k holds rows 12-k..12."""
        for k in range(steps):
            self.vline(c0 + k, 12 - k, 12, tok)

    def stairs_down(self, c0, steps, tok="Hd"):
        for k in range(steps):
            self.vline(c0 + k, 12 - (steps - 1 - k), 12, tok)

    def codes(self):
        return [[TOKENS[t] for t in row] for row in self.cells]

    def text(self):
        lines = []
        ruler = "#   " + "".join(("%-10d" % c) for c in range(0, self.columns, 5))
        ticks = "#   " + "".join("|         " for _ in range(0, self.columns, 5))
        lines.append(ruler.rstrip())
        lines.append(ticks.rstrip())
        for r in range(ROWS):
            lines.append("%2d |%s|" % (r, "".join(self.cells[r])))
        return "\n".join(lines)


CAPACITY = {"block": 641, "lift": 21, "fixture": 31, "spawn": 81, "backdrop": 41}


def tile_counts(grid):
    n = {"block": 0, "lift": 0, "fixture": 0, "spawn": 0, "backdrop": 0}
    last = -1
    for c in range(grid.columns):
        for r in range(ROWS):
            code = TOKENS[grid.cells[r][c]]
            if code == 0:
                continue
            last = max(last, c)
            if code not in SHIPPED:
                raise ValueError("tile code %d at row %d column %d is not a shipped code" % (code, r, c))
            if 1 <= code <= 19:
                n["block"] += 1
            elif 20 <= code <= 29:
                n["lift"] += 1
            elif code in (30, 40, 41, 43, 44, 99):
                n["fixture"] += 1
            elif 50 <= code <= 79:
                n["spawn"] += 1
            elif 80 <= code <= 89:
                n["backdrop"] += 1
    return n, last


def write_area(path, comment, rows_text, grid, counters_after_rows, fixed_slots=None):
    """Writes one area file. counters_after_rows: each table's counter after the
    scripted rows; fixed_slots: {table: [slots that scripted rows fill by number]}.
    Raises when the builder's tile objects would run over a fixed slot or wrap a
    table."""
    fixed_slots = fixed_slots or {}
    n, last = tile_counts(grid)
    if last + 1 != grid.columns:
        raise ValueError("%s: last used column is %d, the map declares %d" % (path, last, grid.columns))
    for table, count in n.items():
        start = counters_after_rows.get(table, 0)
        end = start + count
        if end > CAPACITY[table]:
            raise ValueError("%s: %d %s objects from slot %d wrap the table" % (path, count, table, start))
        for s in fixed_slots.get(table, []):
            if start <= s < end:
                raise ValueError("%s: tile %ss run from slot %d to %d over fixed slot %d" %
                                 (path, table, start, end - 1, s))
    text = "%s\nR\"AREA(\n%s\nmap %d\n%s\n)AREA\",\n" % (comment, rows_text.strip("\n"), grid.columns, grid.text())
    with open(path, "w") as f:
        f.write(text)
    return n
