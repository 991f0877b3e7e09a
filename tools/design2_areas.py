#!/usr/bin/env python3
"""Writes the area files of stages 1-4, 2-1 and 3-1 (stage/areas/*.inc).

Each area is drawn here with a few helpers instead of by hand in the
346-character grid rows: ground runs, pits, single tiles, and the scripted
object rows with positions given in columns and rows. Run it from anywhere:

    python3 tools/design2_areas.py            # rewrite the three files
    python3 tools/design2_areas.py --check    # exit 1 if a file is stale

Cell geometry: column c starts at x = 2900 c, row r at y = 2900 r - 1200.
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROWS = 17


def X(c):
    """World x of the left edge of column c (c may be fractional)."""
    return int(round(2900 * c))


def Y(r):
    """World y of the top of row r."""
    return int(round(2900 * r - 1200))


def PX(c):
    """Centre x of column c, for fire-bar pivots."""
    return 2900 * c + 1450


def PY(r):
    """Centre y of row r."""
    return 2900 * r + 250


class Area:
    def __init__(self, key, title, columns):
        self.key = key
        self.title = title
        self.columns = columns
        self.grid = [['..'] * columns for _ in range(ROWS)]
        self.lines = []

    # ---- the grid ----
    def put(self, c, r, tok):
        assert 0 <= c < self.columns and 0 <= r < ROWS, (c, r)
        assert len(tok) == 2
        self.grid[r][c] = tok

    def run(self, c0, c1, r, tok):
        """Cells c0..c1 (inclusive) of row r."""
        for c in range(c0, c1 + 1):
            self.put(c, r, tok)

    def box(self, c0, c1, r0, r1, tok):
        for r in range(r0, r1 + 1):
            self.run(c0, c1, r, tok)

    def ground(self, c0, c1, surface='##', below='%%'):
        self.run(c0, c1, 13, surface)
        if below:
            self.run(c0, c1, 14, below)

    def clear(self, c0, c1, r0=13, r1=14):
        self.box(c0, c1, r0, r1, '..')

    # ---- the rows ----
    def row(self, text=''):
        self.lines.append(text)

    def text(self):
        out = [f'// {self.title}', 'R"AREA(']
        out += self.lines
        out.append('')
        out.append(f'map {self.columns}')
        ruler = '#   ' + ''.join(f'{c:<10d}' for c in range(0, self.columns, 5))
        out.append(ruler.rstrip())
        out.append('#   ' + ''.join('|         ' for _ in range(0, self.columns, 5)).rstrip())
        for r in range(ROWS):
            out.append(f'{r:2d} |' + ''.join(self.grid[r]) + '|')
        out.append(')AREA",')
        return '\n'.join(out) + '\n'


# =============================================================================
# Stage 1-4: the castle.
#
# Left to right: the entrance hall with the hint and a short fire bar; the
# switch that shortens the long bar ahead (and lengthens any short one in
# sight); the ? block whose grabber throws you towards the lava; the pit with
# the stepping stone that splits under a falling player; the long bar (a
# hidden block after it turns the switch back); a brick floor that shatters;
# the hall of crushing ceilings; a gap with a hidden block over it; two stone
# faces that smash the floor; the open rampart with a false hint block, a
# dropping lift and a mean cloud; a used block that wakes a tiny fire bar; the
# eater that likes poison mushrooms; the crystal hall: touch the crystal and
# the bridge beyond falls (the game is "cleared"); hop over it, cross the
# bridge past the tall silent figure and the lava spirits, jump the last pit
# (a jumper leaps out of its lava; a hidden pad in it bounces you out) and
# walk on to world 2.
# =============================================================================
def stage_1_4():
    a = Area('1 4 0', 'Stage 1-4, the castle.', 173)
    r = a.row
    r('key 1 4 0')
    r()
    r('# settings')
    r('music castle')
    r('theme 4')
    r('scroll 440000')
    r('start 12000 6000')
    r()
    r('# scripted blocks: the switch in slot 0, the splitting stone in slots 1 and 2')
    r(f'block {X(22)} {Y(9)} 130 content=1      # switch: shortens the long bar ahead, lengthens short ones in sight')
    r(f'block {X(34)} {Y(9)} 5                  # the stepping stone over the lava, left half')
    r(f'block {X(35)} {Y(9)} 5                  # right half')
    r(f'block {X(8)} {Y(9)} 300 content=5       # hint: the difficulty has been lowered')
    r(f'block {X(28)} {Y(9)} 101 content=4      # a grabber that throws you to the right')
    r(f'block {X(25)} {Y(12)} 120               # a spring under the coins: shoots you out of the castle')
    r(f'block {X(51)} {Y(9)} 114 content=10     # hidden: turns the switch back, the bar grows again')
    r(f'block {X(43)} {Y(9)} 101 content=3      # the burning flower')
    for c in (53, 54, 55):
        r(f'block {X(c)} {Y(13)} 115 content=1      # brick floor that shatters when stood on')
    r(f'block {X(68)} {Y(10)} 7                 # hidden block over the gap')
    r(f'block {X(90)} {Y(9)} 124                # looks used; bumped, the tiny bar grows huge')
    r(f'block {X(94)} {Y(9)} 102 content=3      # a poison mushroom, the eater\'s favourite')
    r(f'block {X(104)} {Y(12)} 140              # the crystal: clears the stage, drops the bridge')
    r(f'block {X(118)} {Y(9)} 141               # the chain')
    r(f'block {X(118)} {Y(10)} 142              # the winch post at the bridge')
    r(f'block {X(140)} {Y(13)} 117 content=2    # hidden pad in the lava: bounces you out')
    r()
    r('# scripted fixtures')
    r('#          x        y    width  height  kind')
    r(f'fixture {X(58)} {Y(2)} 8700 17400 51 variant=3     # crushing ceiling')
    r(f'fixture {X(64)} {Y(2)} 8700 17400 51 variant=4     # crushing ceiling, quicker')
    r(f'fixture {X(34)} -6000 5800 28000 105          # splits the stone under a falling player')
    r(f'fixture {X(99)} {Y(2)} 5800 23200 200            # gate of the crystal hall')
    r(f'fixture {X(108)} {Y(2)} 5800 23200 200')
    r(f'fixture {X(120.6)} -6000 3000 70000 102 variant=12  # lava spirits under the bridge')
    r(f'fixture {X(141)} -6000 3000 70000 102 variant=1     # a jumper leaps out of the lava')
    r(f'fixture {X(148)} -6000 3000 70000 102 variant=30    # on to world 2')
    r(f'fixture {X(136)} {Y(13)} 5800 3000 52            # floor that drops into the lava')
    r()
    r('# lifts')
    r('set lift 0')
    r(f'lift {X(84)} {Y(11)} 8700 motion=1               # drops once stood on')
    r(f'lift@20 345400 27800 37000 kind=21               # the bridge: falls when the crystal is touched')
    r()
    r('# spawn points: slot 3 is the long bar the switch shortens')
    r(f'spawn {PX(14)} {PY(9)} 87 variant=105             # short bar in the entrance hall')
    r(f'spawn {X(80)} {Y(9)} 82 variant=2                # a hint block that is not one')
    r(f'spawn {X(85)} 15000 80                           # a cloud that is not one')
    r('spawn 137800 26400 87 variant=110                  # the long bar')
    r(f'spawn {X(71)} {Y(2)} 86                          # stone faces over the floor')
    r(f'spawn {X(75)} {Y(2)} 86')
    r(f'spawn {PX(92) + 1} {PY(5)} 87 variant=101         # tiny bar, woken by the used block')
    r(f'spawn {X(96)} 32900 30                           # the eater')
    r(f'spawn {X(126)} 19900 31                          # the tall silent figure on the bridge')
    r(f'spawn {PX(124)} {PY(5)} 87 variant=104            # over the bridge')
    r(f'spawn {PX(145) + 1} {PY(10)} 87 variant=103       # last gate before world 2')
    r()
    r('# backdrops')
    r(f'backdrop {X(2)} 11600 100                        # the number of the hall')
    r(f'backdrop {X(77)} 32500 6                         # railings of the rampart')
    r(f'backdrop {X(89)} 32500 6')
    r()
    r('# extra steps')
    r('area 0')

    # --- map ---
    a.ground(0, 30)
    a.ground(38, 52)
    a.ground(56, 67)
    a.ground(70, 81)
    a.ground(89, 118)
    a.ground(132, 135)
    a.ground(143, 172)
    # ceilings of the halls
    a.box(0, 19, 0, 1, 'Hd')
    a.box(56, 69, 0, 1, 'Hd')
    a.box(94, 117, 0, 1, 'Hd')
    # entrance: anchor of the short bar, coins over the spring
    a.put(14, 9, 'Hd')
    a.run(24, 26, 6, '$$')
    a.put(8, 9, '**')
    a.put(22, 9, '**')
    a.put(28, 9, '**')
    # the long bar's anchor and the step
    a.put(47, 9, 'Hd')
    a.box(52, 52, 11, 12, 'Hd')
    # checkpoints
    a.put(40, 11, 'Cp')
    a.put(79, 11, 'Cp')
    a.put(92, 11, 'Cp')
    # rampart: used blocks with the one that is not, anchor of the tiny bar
    a.put(89, 9, '?c')
    a.put(90, 9, '**')
    a.put(91, 9, '?c')
    a.put(92, 5, 'Hd')
    a.put(85, 3, '~2')
    a.put(80, 2, '~2')
    # crystal hall: step that keeps walkers from the crystal
    a.put(94, 9, '**')
    a.put(100, 12, 'Hd')
    a.box(118, 118, 11, 12, 'Hd')
    # far side of the bridge
    a.box(132, 132, 10, 12, 'Hd')
    a.put(124, 5, 'Hd')
    a.put(145, 10, 'Hd')
    a.put(160, 10, '~3')
    return a


# =============================================================================
# Stage 2-1: the field with the hollow ground.
# =============================================================================
def stage_2_1():
    a = Area('2 1 0', 'Stage 2-1.', 113)
    r = a.row
    r('key 2 1 0')
    r()
    r('# settings')
    r('music field')
    r('theme 1')
    r('scroll 272600')
    r('start 5600 32000')
    r()
    r('# scripted blocks, in every second slot')
    blocks = [
        (X(6), Y(9), 300, 6, 'hint: an enemy that jumps with you'),
        (X(18), Y(12), 4, None, 'the stair'),
        (X(19), Y(12), 4, None, ''),
        (X(19), Y(11), 4, None, ''),
        (X(20), Y(12), 4, None, ''),
        (X(20), Y(11), 4, None, ''),
        (X(20), Y(10), 4, None, ''),
        (X(27), Y(9), 300, 7, 'hint: dive into the pit'),
        (X(44), Y(9), 102, 0, 'a mushroom, harmless'),
        (X(83), Y(9), 110, None, 'hidden: poison mushrooms without end'),
        (X(91), Y(9), 114, 2, 'hidden coin; then a block that breaks when stood on'),
    ]
    for x, y, t, content, note in blocks:
        extra = f' content={content}' if content is not None else ''
        comment = f'   # {note}' if note else ''
        r(f'block {x} {y} {t}{extra}{comment}')
        r('advance block')
    r()
    r('# scripted fixtures')
    r(f'fixture {X(54)} {Y(5)} 8700 3000 51               # bricks that drop on you')
    r(f'fixture {X(75)} {Y(13)} 5800 3000 52              # ground that falls')
    r(f'fixture {X(84)} {Y(13)} 5800 3000 52')
    r(f'fixture {X(95)} {Y(13)} 5800 3000 52')
    r()
    r('# spawn points')
    r(f'spawn {X(14)} 33000 4 variant=1                   # the jumper')
    r(f'spawn {X(39)} 18000 80                            # clouds that are not')
    r(f'spawn {X(47)} 16000 80')
    r(f'spawn {X(58)} 17000 80')
    r(f'spawn {X(65)} 15000 80')
    r(f'spawn {X(21)} {Y(10)} 82 variant=1                # the top of the pyramid is not a block')

    a.ground(0, 29)
    a.ground(33, 68, below=None)     # hollow ground over the tunnel
    a.ground(72, 74)
    a.ground(77, 83)
    a.ground(86, 94)
    a.ground(97, 112)
    a.run(30, 71, 15, 'Hd')          # the floor of the tunnel, below the window
    a.put(6, 9, '**')
    a.put(27, 9, '**')
    a.put(21, 10, '**')
    a.put(11, 9, '?c')
    a.put(1, 10, '~0')
    a.put(9, 3, '~2')
    a.put(24, 2, '~2')
    # pipes on the surface route, clouds near them
    for c, h in ((38, 2), (46, 3), (57, 3), (64, 2)):
        top = 13 - h
        a.put(c, top, 'P=')
        for rr in range(top + 1, 13):
            a.put(c, rr, 'P|')
    a.put(42, 3, '~2')
    a.put(52, 2, '~2')
    a.put(61, 4, '~2')
    a.put(44, 9, '**')
    a.put(83, 9, '**')
    a.put(91, 9, '**')
    a.put(92, 9, '?c')
    # right half of the pyramid; its top block is the false one
    a.box(21, 21, 11, 12, 'Hd')
    a.box(22, 22, 11, 12, 'Hd')
    a.put(23, 12, 'Hd')
    # goal
    # after the tunnel: walkers, coins
    a.put(80, 12, 'e0')
    a.put(89, 12, 'e0')
    a.run(78, 81, 6, '$$')
    a.put(99, 9, '?c')
    a.put(100, 9, 'Br')
    a.put(101, 12, '~4')
    a.put(74, 12, '~1')
    a.put(73, 3, '~2')
    a.put(88, 2, '~2')
    a.put(97, 4, '~2')
    a.put(103, 2, 'GP')
    a.put(103, 12, 'Hd')
    a.put(106, 10, '~3')
    return a


# =============================================================================
# Stage 3-1: the frozen field. Everything slides: stopping takes a long way,
# and turning round takes longer.
#
# Two hint blocks, of which the second is not one; a grabber that throws you
# towards a pit you will not stop before; two fire bars turning against each
# other; ice that gives way; the conveyor on the tower that flings you over the
# chasm if you jump on it (and into it if you do not), with the one cloud in
# the sky waiting over the chasm; a snow tile that is not snow; bricks over
# the last pit that break under your feet.
# =============================================================================
def stage_3_1():
    a = Area('3 1 0', 'Stage 3-1, frozen and slippery.', 115)
    r = a.row
    r('key 3 1 0')
    r()
    r('# settings')
    r('music field')
    r('theme 5')
    r('scroll 269700')
    r('start 5600 32000')
    r()
    r('# scripted blocks, in every second slot')
    r(f'block {X(5)} {Y(9)} 300 content=10    # hint: the floor is frozen')
    r('advance block')
    r(f'block {X(97)} {Y(10)} 115 content=1   # stepping stones that break')
    r('advance block')
    r(f'block {X(100)} {Y(10)} 115 content=1')
    r('advance block')
    r()
    r('# scripted fixtures')
    r(f'fixture {X(51)} {Y(13)} 5800 3000 52    # ice that falls')
    r(f'fixture {X(91)} {Y(13)} 5800 3000 52')
    r()
    r('# the conveyor on the tower: flings you to the right')
    r('set lift 0')
    r(f'lift {X(65)} {Y(8)} 11600 kind=3')
    r('set lift 0')
    r()
    r('# spawn points')
    r(f'spawn {X(10)} {Y(9)} 82 variant=2                 # a hint block that is not one')
    r(f'spawn {X(29)} 31000 6                              # the grabber')
    r(f'spawn {X(72)} 12000 80                             # the only cloud in sight')
    r(f'spawn {X(86)} {Y(13)} 82                           # snow that is not')
    r(f'spawn {PX(41)} {PY(9)} 87 variant=105')
    r(f'spawn {PX(46)} {PY(9)} 88 variant=105')

    a.ground(0, 14)
    a.ground(17, 30)
    a.ground(36, 50)
    a.ground(55, 64)
    a.ground(79, 95)
    a.ground(102, 114)
    a.clear(86, 86, 13, 13)
    a.clear(91, 92)                  # the falling ice lies here
    # start: the hint, and the one that is not
    a.put(5, 9, '**')
    a.put(10, 9, '**')
    a.run(8, 12, 5, '$$')
    a.put(2, 12, '~1')
    a.put(13, 12, '~1')
    # first field: blocks and walkers
    a.put(20, 9, '?c')
    a.put(21, 9, 'Br')
    a.put(22, 9, '?c')
    a.put(21, 5, '?i')
    a.put(24, 12, 'e0')
    a.put(27, 12, 'e0')
    a.put(19, 12, '~1')
    # the bars
    a.put(41, 9, 'Hd')
    a.put(46, 9, 'Hd')
    a.run(40, 47, 5, '$$')
    a.put(38, 12, '~1')
    # the tower and its stairs
    a.put(59, 12, 'Hd')
    a.box(60, 60, 11, 12, 'Hd')
    a.box(61, 61, 10, 12, 'Hd')
    a.box(62, 62, 9, 12, 'Hd')
    a.box(63, 64, 8, 12, 'Hd')
    a.put(57, 12, 'e0')
    # after the chasm
    a.put(82, 9, '?c')
    a.put(83, 9, 'Br')
    a.put(84, 9, '?c')
    a.put(89, 12, 'e1')
    a.put(80, 12, '~1')
    # the last pit: 96-101, stones at 97 and 100 (scripted)
    a.put(97, 10, '**')
    a.put(100, 10, '**')
    # goal
    a.put(103, 2, 'GP')
    a.put(103, 12, 'Hd')
    a.put(106, 10, '~3')
    a.put(110, 12, '~1')
    return a


def main():
    check = '--check' in sys.argv[1:]
    stale = False
    for make, name in ((stage_1_4, '1-4-0'), (stage_2_1, '2-1-0'), (stage_3_1, '3-1-0')):
        text = make().text()
        path = os.path.join(ROOT, 'stage', 'areas', name + '.inc')
        old = open(path).read() if os.path.exists(path) else ''
        if old != text:
            stale = True
            if not check:
                with open(path, 'w') as f:
                    f.write(text)
                print('wrote', path)
    if check and stale:
        print('stale area files: run tools/design2_areas.py')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
