#!/usr/bin/env python3
"""Writes the stage areas of stages 2-2, 2-3 and 2-4 (stage/areas/*.inc).

Each area is drawn here with a few helpers (ground runs, pits, block rows,
scripted objects at cells) and written out as the area text the game reads.
The written files are the game's data; this script is how they were made.

    tools/design3_areas.py            write all seven files
    tools/design3_areas.py --check    exit 1 if a file differs from what it would write
    tools/design3_areas.py --show 2-4-2   print the area as a text picture
"""
import os
import sys

ROWS = 17
TOKENS = {
    0: "..", 1: "Br", 2: "?c", 3: "Us", 4: "Hd", 5: "##", 6: "%%", 7: "?i", 8: "08", 9: "$$",
    10: "10", 30: "Cp", 40: "P=", 41: "P|", 43: "P!", 44: "P#", 97: "*7", 98: "**", 99: "GP",
}
for d in range(10):
    TOKENS[50 + d] = "e%d" % d
    TOKENS[60 + d] = "f%d" % d
    TOKENS[80 + d] = "~%d" % d
CODE = {t: c for c, t in TOKENS.items()}


def X(col):
    return col * 2900


def Y(row):
    return row * 2900 - 1200


class Area:
    def __init__(self, world, level, area, title, columns, extra_keys=()):
        self.key = (world, level, area)
        self.extra_keys = list(extra_keys)
        self.title = title
        self.columns = columns
        self.grid = [[0] * columns for _ in range(ROWS)]
        self.settings = []
        self.rows = []      # (text, comment) of the scripted rows, in order
        self.extras = []
        self.notes = []

    # ---- map ----
    def put(self, row, col, what):
        code = CODE[what] if isinstance(what, str) else what
        self.grid[row][col] = code

    def fill(self, r0, r1, c0, c1, what):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.put(r, c, what)

    def clear(self, r0, r1, c0, c1):
        self.fill(r0, r1, c0, c1, 0)

    def ground(self, c0, c1, top=13):
        """Ground from row `top` down to row 14: surface then the ground below it."""
        self.fill(top, top, c0, c1, "##")
        if top < 14:
            self.fill(top + 1, 14, c0, c1, "%%")

    def row_of(self, row, col, text):
        """Tokens written left to right from (row, col): 'Br ?c Br'."""
        for i, t in enumerate(text.split()):
            self.put(row, col + i, t)

    def mark(self, row, col):
        if 0 <= row < ROWS and 0 <= col < self.columns and self.grid[row][col] == 0:
            self.grid[row][col] = 98

    # ---- scripted rows ----
    def line(self, text, comment=""):
        self.rows.append((text, comment))

    def gap(self, comment=""):
        self.rows.append(("", comment))

    def block(self, col, row, kind, content=None, comment="", dx=0, dy=0, mark=True):
        x, y = X(col) + dx, Y(row) + dy
        t = "block   %7d %7d %5d" % (x, y, kind)
        if content is not None:
            t += " content=%d" % content
        self.line(t, comment)
        if mark:
            self.mark(row, col)

    def fixture(self, x, y, w, h, kind, comment="", slot=None, **fields):
        head = "fixture" if slot is None else "fixture@%d" % slot
        t = "%-10s %7d %7d %6d %6d %4d" % (head, x, y, w, h, kind)
        for k, v in fields.items():
            t += " %s=%d" % (k, v)
        self.line(t, comment)

    def lift(self, x, y, w, comment="", slot=None, **fields):
        head = "lift" if slot is None else "lift@%d" % slot
        t = "%-10s %7d %7d %6d" % (head, x, y, w)
        for k, v in fields.items():
            t += " %s=%d" % (k, v)
        self.line(t, comment)

    def spawn(self, x, y, kind, comment="", slot=None, **fields):
        head = "spawn" if slot is None else "spawn@%d" % slot
        t = "%-10s %7d %7d %5d" % (head, x, y, kind)
        for k, v in fields.items():
            t += " %s=%d" % (k, v)
        self.line(t, comment)

    # ---- output ----
    def text(self):
        w, l, a = self.key
        out = ["// %s" % self.title]
        out += ["// %s" % n for n in self.notes]
        out.append('R"AREA(')
        out.append("key %d %d %d%s" % (w, l, a, "".join(" %d" % k for k in self.extra_keys)))
        out.append("")
        out.append("# settings")
        out += self.settings
        out.append("")
        out.append("# scripted objects")
        for t, c in self.rows:
            if not t:
                out.append(("# " + c) if c else "")
            elif c:
                out.append("%-58s # %s" % (t, c))
            else:
                out.append(t)
        if self.extras:
            out.append("")
            out.append("# extra steps")
            out += self.extras
        out.append("")
        out.append("map %d" % self.columns)
        ruler1 = "#   " + "".join(("%-10d" % c) for c in range(0, self.columns, 5))
        ruler2 = "#   " + "".join("|         " for _ in range(0, self.columns, 5))
        out.append(ruler1.rstrip())
        out.append(ruler2.rstrip())
        for r in range(ROWS):
            cells = "".join(TOKENS[self.grid[r][c]] for c in range(self.columns))
            out.append("%2d |%s|" % (r, cells))
        out.append(')AREA",')
        return "\n".join(out) + "\n"

    def last_used_column(self):
        last = -1
        for r in range(ROWS):
            for c in range(self.columns):
                if self.grid[r][c]:
                    last = max(last, c)
        return last


# ============================================================================
# Stage 2-2, main area: one screen with the way down in plain sight.
# ============================================================================
def area_2_2_0():
    a = Area(2, 2, 0, "Stage 2-2, main area: one screen, and the pipe down is right there.", 17)
    a.settings = ["music field", "theme 1", "scroll 0", "start 5600 32000"]
    a.ground(0, 6)
    a.ground(10, 16)
    # decoration
    a.put(10, 0, "~0")
    a.put(2, 3, "~2")
    a.put(3, 11, "~2")
    a.put(12, 10, "~1")
    # a row of bricks with a coin block; something hides above it
    a.row_of(9, 2, "Br ?c Br")
    a.block(3, 5, 110, comment="hidden above the coin block: bumped, it pours out poison")
    a.line("advance block")
    a.gap()
    a.fixture(40600, 24900, 6000, 11800, 50, "the way down, to area 1", variant=1)
    a.fixture(X(7), Y(13), 8700, 5800, 52, "the ground over the pit gives way")
    a.fixture(35800, 34000, 3000, 3000, 100, "walk up to the pipe: something rises in front of you")
    a.fixture(23200, -6000, 5800, 28000, 101, "jump the pit high: something drops on the far side")
    return a


# ============================================================================
# Stage 2-2, area 1: the dungeon.
# ============================================================================
def area_2_2_1():
    a = Area(2, 2, 1, "Stage 2-2, area 1: the dungeon under the field.", 136)
    a.settings = ["music dungeon", "theme 2", "scroll 342200", "start 7500 9000"]
    n = a.columns
    a.fill(0, 1, 0, n - 1, "Hd")               # ceiling
    a.clear(0, 1, 2, 3)
    a.put(0, 2, "P|")                          # the pipe the player drops out of
    a.put(1, 2, "P=")
    a.fill(2, 12, 0, 0, "Hd")                  # left wall
    a.ground(0, n - 1)
    a.fill(2, 14, n - 1, n - 1, "Hd")          # right wall

    # -- arrival: the two hard blocks under the pipe part as the player falls on them
    a.block(8, 10, 4, comment="a hard block")
    a.block(2, 9, 4, comment="slot 1: parts to the left")
    a.block(3, 9, 4, comment="slot 2: parts to the right")
    a.fixture(5800, 10000, 5800, 14000, 105, "the floor under the pipe parts")
    a.fill(11, 11, 5, 7, "$$")

    # -- first fire bar over a short step
    a.fill(10, 12, 16, 16, "Hd")
    a.spawn(X(16) + 1500, Y(10) - 1500, 87, "a fire bar on the step", variant=103)

    # -- a wide pit with a platform that sinks when landed on
    a.clear(13, 14, 21, 28)
    a.fixture(X(24), Y(11), 5800, 2900, 52, "sinks as soon as it is stood on: jump on at once", variant=0)
    a.spawn(X(36), Y(11), 7, "a flyer coming down the corridor")

    # -- low ceiling with two stone faces
    a.fill(2, 3, 38, 52, "Hd")
    a.spawn(X(41), Y(4) + 100, 86, "drops when the player is below: breaks the floor")
    a.clear(13, 14, 47, 50)
    a.fixture(X(47), Y(13), 11600, 5800, 0, "a green floor the second face lands on")
    a.spawn(X(48), Y(4) + 100, 86, "drops onto the green floor and stays there")

    # -- checkpoint, then fire bars over stepping pillars
    a.put(11, 55, "Cp")
    a.clear(13, 14, 58, 71)
    a.fill(11, 14, 61, 61, "Hd")
    a.fixture(X(65), Y(11), 2900, 11600, 52, "a pillar that sinks when landed on", variant=2)
    a.fill(11, 14, 69, 69, "Hd")
    a.spawn(X(61) + 1500, Y(8) + 1500, 88, "", variant=104)
    a.spawn(X(69) + 1500, Y(8) + 1500, 88, "", variant=104)
    a.spawn(X(75) + 1500, Y(10) + 1500, 87, "sweeps the floor before the wall", variant=103)

    # -- a wall that crumbles under the feet of whoever climbs it
    a.put(12, 76, "Hd")
    for r in range(8, 13):
        a.block(78, r, 115, content=0, comment="crumbling wall" if r == 8 else "")
    # -- stairs with one step that bites, then a brick bridge that breaks
    a.fill(12, 12, 84, 87, "Hd")
    a.fill(11, 11, 85, 87, "Hd")
    a.fill(10, 10, 86, 87, "Hd")
    a.spawn(X(86), Y(10), 82, "a step that bites", variant=1)
    a.clear(13, 14, 88, 94)
    for c in range(88, 91):
        a.block(c, 10, 115, content=1, comment="a brick bridge that breaks" if c == 88 else "")
    # (ten crumbling blocks: five in the wall, three in the bridge, two before the last step)
    a.fill(10, 12, 91, 92, "Hd")
    a.spawn(X(96), Y(13), 82, "a floor tile that bites", variant=0)
    a.put(13, 96, 0)

    # -- fire bars for jumpers, the trap pipe, the real pipe up a step
    a.spawn(X(104) + 1500, Y(8) + 1500, 87, "only jumpers meet these", variant=104)
    a.spawn(X(108) + 1500, Y(8) + 1500, 88, "", variant=104)
    a.put(12, 106, "Hd")
    a.put(11, 98, "Cp")
    a.fixture(X(112), Y(11), 6000, 5800, 40, "a side pipe that spits the player out", variant=0)
    a.fill(11, 11, 114, 116, "P#")
    a.clear(13, 14, 119, 124)
    a.fixture(X(119), Y(13), 8700, 5800, 52, "the floor before the step gives way", variant=0)
    a.block(122, 13, 115, content=0, comment="")
    a.block(123, 13, 115, content=0, comment="")
    a.ground(125, n - 2, top=11)
    a.fixture(379900, 24900, 6000, 5800, 40, "the way on, to area 2", variant=2)
    a.fixture(X(133), Y(2), 5800, 26100, 0, "the pipe's riser")
    return a


# ============================================================================
# Stage 2-2, area 2: back in the open, to the goal.
# ============================================================================
def area_2_2_2():
    a = Area(2, 2, 2, "Stage 2-2, area 2: out of the pipe and on to the goal; some blocks bite.", 36)
    a.settings = ["music field", "theme 1", "scroll 49300", "start 7500 27000"]
    n = a.columns
    a.ground(0, n - 1)
    a.put(11, 2, "P=")
    a.put(12, 2, "P|")
    a.put(10, 4, "~0")
    a.put(2, 6, "~2")
    a.put(3, 21, "~2")
    a.put(12, 13, "~1")
    a.put(10, 32, "~3")
    # a pile of four hard blocks in the way: all four bite
    for (c, r) in ((8, 12), (9, 12), (8, 11), (9, 11)):
        a.spawn(X(c), Y(r), 82, "a pile of blocks that bite" if (c, r) == (8, 12) else "", variant=1)
    # two floor tiles that bite
    for c in (12, 13):
        a.spawn(X(c), Y(13), 82, "floor that bites" if c == 12 else "", variant=0)
        a.put(13, c, 0)
    # a hint block that is not one
    a.spawn(X(15), Y(9), 82, "not a hint block", variant=2)
    # a pit with one stepping block: the two beside it are false
    a.clear(13, 14, 17, 21)
    a.put(11, 19, "Hd")
    a.spawn(X(18), Y(11), 82, "false stepping blocks", variant=1)
    a.spawn(X(20), Y(11), 82, "", variant=1)
    # the staircase to the pole, with two steps that bite
    for i, c in enumerate(range(22, 27)):
        a.fill(12 - i, 12, c, c, "Hd")
    a.spawn(X(23), Y(11), 82, "false steps", variant=1)
    a.put(11, 23, 0)
    a.spawn(X(25), Y(9), 82, "", variant=1)
    a.put(9, 25, 0)
    a.spawn(X(27), Y(5), 82, "a false block in the leap to the pole", variant=1)
    a.put(2, 29, "GP")
    a.put(12, 29, "Hd")
    return a


# ============================================================================
# Stage 2-3: mushroom tops over the void.
# ============================================================================
def area_2_3_0():
    a = Area(2, 3, 0, "Stage 2-3: mushroom tops and clouds over the void.", 124)
    a.settings = ["music field", "theme 1", "scroll 310300", "start 7500 24000"]
    n = a.columns
    # the start on a high shelf, a hint that tells nothing, a first stretch of ground
    a.ground(0, 5, top=10)
    a.ground(6, 24)
    a.put(1, 3, "~2")
    a.put(3, 15, "~2")
    a.put(12, 12, "~1")
    a.block(4, 6, 300, content=8, comment="hint 8")
    a.line("advance block")
    a.row_of(9, 10, "Br ?c Br ?c Br")
    a.put(12, 15, "e0")
    a.put(12, 17, "e0")
    for (c, r) in ((20, 12), (21, 12), (21, 11), (22, 12), (22, 11), (22, 10)):
        a.block(c, r, 4, comment="hard blocks: a climb to the first gap" if (c, r) == (20, 12) else "")
        a.line("advance block")

    # the void, crossed on mushroom tops
    a.line("set lift 0")
    a.lift(X(26), Y(11), 8700, kind=10, comment="a mushroom")
    a.lift(X(31), Y(9), 8700, kind=10, comment="a mushroom")
    a.lift(X(36), Y(10), 8700, kind=10, motion=1, comment="a mushroom that sinks when stood on")
    a.lift(X(39), Y(12), 5800, kind=1, comment="a bar below the last gap: it crumbles")
    a.lift(X(42), Y(8), 8700, kind=10, comment="a mushroom")
    a.put(12, 29, "e9")
    a.put(12, 40, "e9")
    a.gap("The old data wrote a pipe's values (kind 50, variant 1, at 294600 27800) into the")
    a.gap("spawn slot named by the fixture counter: an enemy of a kind that has no picture and")
    a.gap("no behaviour, which would stand unseen and hurt whoever walks into it. Nothing is")
    a.gap("placed; the fixture counter moves on as it did, so fixture slot 0 stays empty.")
    a.line("set fixture 0")
    a.line("advance fixture")
    a.spawn(X(34), Y(3), 80, "a cloud that is not a cloud, in the leap between mushrooms")
    a.put(1, 27, "~2")
    a.put(4, 45, "~2")

    # ground again: a checkpoint, and a wall with a spring at its foot
    a.ground(47, 75)
    a.put(11, 49, "Cp")
    a.put(12, 56, "e0")
    a.row_of(10, 56, "Br Br Br")
    a.fill(7, 12, 62, 63, "Hd")
    a.block(60, 12, 120, comment="a spring at the foot of the wall: it throws too hard")
    a.line("advance block")
    a.put(12, 68, "e0")
    a.put(12, 71, "e1")
    a.put(2, 58, "~2")

    # a short gap with a brick bridge that breaks and one pillar that holds
    for c in (76, 77, 78):
        a.block(c, 12, 115, content=1, comment="a brick bridge that breaks underfoot" if c == 76 else "")
        a.line("advance block")
    a.fill(11, 14, 80, 80, "Hd")
    a.ground(82, n - 1)
    a.put(8, 88, "e8")
    a.put(3, 92, "~2")
    for i, c in enumerate(range(100, 106)):
        a.fill(12 - i, 12, c, c, "Hd")
    a.put(2, 112, "GP")
    a.put(12, 112, "Hd")
    a.put(10, 116, "~3")
    a.put(12, 96, "~1")
    return a


# ============================================================================
# Stage 2-4, main area: the castle gate.
# ============================================================================
def area_2_4_0():
    a = Area(2, 4, 0, "Stage 2-4, main area (also areas 10 and 12: entered from its exit).", 38, extra_keys=(10, 12))
    a.settings = ["music castle", "theme 4", "scroll 60900", "start 7500 12000",
                  "start-in-area 10 19500 33000", "start-in-area 12 19500 33000"]
    n = a.columns
    a.fill(0, 1, 0, n - 1, "Hd")
    a.ground(0, 3, top=6)
    a.ground(4, n - 1)
    a.clear(13, 14, 10, 12)
    a.clear(13, 14, 19, 20)
    a.clear(13, 14, 27, 28)
    a.fill(10, 12, 15, 15, "Hd")
    for i, c in enumerate(range(29, 34)):
        a.block(c, 12 - i, 5, comment="steps up to the high pipe" if i == 0 else "")
        a.line("advance block")
    a.fixture(98600, 13300, 6000, 23200, 50, "the way on, to area 1", variant=1)
    a.fixture(78300, 36500, 6000, 5800, 50, "a pipe in the floor: back to the gate (area 10)", variant=6)
    a.fixture(X(10), Y(13), 8700, 5800, 52, "floor over the lava gives way")
    a.spawn(X(15) + 1500, Y(10) + 1500, 87, "a fire bar over the floor", variant=104)
    a.spawn(X(23), Y(4), 86, "a stone face")
    a.extras = ["area 0                    # areas 10 and 12 are this area"]
    return a


# ============================================================================
# Stage 2-4, area 1: the small room with the side pipe.
# ============================================================================
def area_2_4_1():
    a = Area(2, 4, 1, "Stage 2-4, area 1: a small room over lava; only the green is safe.", 19)
    a.settings = ["music castle", "theme 4", "scroll 5800", "start 4500 33000"]
    n = a.columns
    a.fill(0, 2, 0, n - 1, "Hd")
    a.fill(3, 14, n - 1, n - 1, "Hd")
    a.ground(0, 2)
    a.ground(14, n - 2)
    for c in (8, 9, 10):
        a.block(c, 11, 115, content=0, comment="a walkway that crumbles" if c == 8 else "")
    a.fixture(X(3), Y(13), 8700, 5800, 52, "the floor gives way")
    a.fixture(X(6), Y(11), 5800, 15000, 0, "a green pillar: safe")
    a.fixture(X(11), Y(11), 8700, 2900, 52, "a ledge that drops")
    a.fixture(43500, 30700, 6000, 5800, 40, "the way on, to area 2", variant=2)
    return a


# ============================================================================
# Stage 2-4, area 2: the last hall, the bridge and the switch.
# ============================================================================
def area_2_4_2():
    a = Area(2, 4, 2, "Stage 2-4, area 2: the last hall, its bridge and the switch to the ending.", 129)
    a.settings = ["music castle", "theme 4", "scroll 316100", "start 4500 33000"]
    n = a.columns
    a.fill(0, 1, 0, n - 1, "Hd")

    # the way in: a hint, and the first clay pipe back to the gate
    a.ground(0, 9)
    a.block(5, 9, 300, content=9, comment="hint 9: the clay pipes lead back")
    a.line("advance block")
    a.fixture(29000, 36500, 6000, 5800, 50, "clay pipe back to the gate (area 12)", variant=6)
    a.ground(12, 16)

    # lava with fire bars on pillars, and floating stones, one of them crumbling
    a.fill(11, 14, 20, 20, "Hd")
    a.fill(11, 14, 25, 25, "Hd")
    a.spawn(X(20) + 1500, Y(10) + 1500, 87, "fire bars on the pillars", variant=104)
    a.spawn(X(25) + 1500, Y(10) + 1500, 88, "", variant=104)
    a.block(29, 11, 5, comment="floating stones")
    a.line("advance block")
    a.block(30, 11, 5)
    a.line("advance block")
    a.block(33, 11, 115, content=0, comment="a stone that crumbles when landed on")
    a.line("advance block")
    a.spawn(X(33) + 1500, Y(8) + 1500, 87, "", variant=103)
    a.block(36, 11, 5)
    a.line("advance block")

    # a stretch of floor with a hopping eater, a floor that drops, the second clay pipe
    a.ground(38, 57)
    a.put(9, 41, "$$")
    a.put(9, 42, "$$")
    a.spawn(X(45), Y(12), 30, "hops once, when least expected")
    a.clear(13, 14, 49, 51)
    a.fixture(X(49), Y(13), 8700, 5800, 52, "floor over the lava that drops")
    a.fixture(168200, 36500, 6000, 5800, 50, "clay pipe back to the gate (area 12)", variant=6)

    # two floor tiles that bite; a checkpoint; a volley of yellow bars
    a.ground(60, 70)
    a.put(11, 62, "Cp")
    a.fixture(X(65), Y(5), 3000, 24000, 104, "five yellow bars fly in: keep running")
    for i, c in enumerate((60, 61)):
        a.spawn(X(c), Y(13), 82, "floor that bites" if i == 0 else "", variant=0)
        a.put(13, c, 0)

    # lava crossed on a lift that drops, under a cloud that bites
    a.line("set lift 0")
    a.lift(X(72), Y(12), 5800, motion=1, kind=0, comment="drops when stood on")
    a.spawn(X(71), Y(7), 80, "a cloud in the castle")

    # the raised floor: stone faces, a block in the way, the ceiling that comes down
    a.ground(76, 96, top=12)
    a.spawn(X(76), Y(12), 82, "the edge of the floor bites", variant=0)
    a.put(12, 76, 0)
    a.spawn(X(80), Y(4), 86, "stone faces")
    a.spawn(X(84), Y(4), 86, "")
    a.spawn(X(87), Y(11), 82, "a block that bites", variant=1)
    a.fixture(X(89), Y(2), 8700, 8700, 51, "the ceiling comes down", variant=3)
    a.put(10, 93, "Cp")
    a.fixture(X(95), Y(12), 5800, 5800, 52, "the last floor before the bridge drops")
    a.clear(12, 14, 95, 96)

    # the bridge, under fire bars and a stone face; beyond it the switch
    a.spawn(X(100) + 1500, Y(8) + 1500, 87, "fire bars over the bridge", variant=104)
    a.spawn(X(102) + 1500, Y(8) + 1500, 88, "", variant=104)
    a.spawn(X(104) + 1500, Y(8) + 1500, 88, "", variant=104)
    a.spawn(X(106) + 1500, Y(8) + 1500, 88, "", variant=104)
    a.spawn(X(92), Y(8) + 1500, 88, "", variant=103)
    a.spawn(X(103), Y(3), 86, "a face over the bridge")
    a.line("set lift 20")
    a.lift(281300, 33600, 36000, kind=21, comment="the bridge (slot 20): falls when the switch is touched")
    a.fixture(300800, -6000, 3000, 70000, 102, "the camera stops: the bridge and the switch fill the view",
              variant=20)
    a.ground(109, n - 1, top=12)
    a.block(110, 11, 142, comment="the winch post")
    a.line("advance block")
    a.block(108, 10, 141, comment="the chain")
    a.line("advance block")
    a.block(111, 11, 140, comment="the stage-clear switch: the ending")
    a.line("advance block")
    return a


AREAS = [area_2_2_0, area_2_2_1, area_2_2_2, area_2_3_0, area_2_4_0, area_2_4_1, area_2_4_2]


def path_of(a, root):
    return os.path.join(root, "stage", "areas", "%d-%d-%d.inc" % a.key)


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    areas = [f() for f in AREAS]
    if len(argv) > 1 and argv[1] == "--show":
        for a in areas:
            if "%d-%d-%d" % a.key == argv[2]:
                sys.stdout.write(a.text())
        return 0
    bad = 0
    for a in areas:
        if a.last_used_column() + 1 != a.columns:
            print("%d-%d-%d: last used column %d, expected %d" % (a.key + (a.last_used_column(), a.columns - 1)))
            bad = 1
        p = path_of(a, root)
        text = a.text()
        if len(argv) > 1 and argv[1] == "--check":
            with open(p) as f:
                if f.read() != text:
                    print("differs:", p)
                    bad = 1
            continue
        with open(p, "w") as f:
            f.write(text)
    return bad


if __name__ == "__main__":
    sys.exit(main(sys.argv))
