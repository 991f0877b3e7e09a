"""The frozen field, the hardest run: everything slides, leapers guard every pit, and the conveyor on the tower flings you over the chasm.

Stopping takes a long way, and turning round takes longer. Two hint blocks, of
which the second is not one; a grabber that throws you towards a pit you will
not stop before; two fire bars turning against each other; ice that gives way;
a flyer guarding the top of the tower; the conveyor on the tower that flings
you over the chasm if you jump on it (and into it if you do not), with the one
cloud in the sky waiting over the chasm and a leaper in it; a long landing
with a bump of ice blocks, a knight and a snow tile that is not snow; bricks over
the last pit that break under your feet, and a leaper below them.
"""
from grid import Area, PX, PY, X, Y


def area():
    a = Area("3 1 0", "Stage 3-1, frozen and slippery.", 115,
             music="field", theme=5, scroll=269700, start=(5600, 32000))
    a.row("# scripted blocks, in every second slot")
    a.row(f"block {X(5)} {Y(9)} 300 content=10    # hint: the floor is frozen")
    a.row("advance block")
    a.row(f"block {X(97)} {Y(10)} 115 content=1   # stepping stones that break")
    a.row("advance block")
    a.row(f"block {X(100)} {Y(10)} 115 content=1")
    a.row("advance block")
    a.row()
    a.row("# scripted fixtures")
    a.row(f"fixture {X(51)} {Y(13)} 5800 3000 52    # ice that falls")
    a.row(f"fixture {X(91)} {Y(13)} 5800 3000 52")
    a.row()
    a.row("# the conveyor on the tower: flings you to the right")
    a.row("set lift 0")
    a.row(f"lift {X(65)} {Y(8)} 11600 kind=3")
    a.row("set lift 0")
    a.row()
    a.row("# spawn points")
    a.row(f"spawn {X(10)} {Y(9)} 82 variant=2                 # a hint block that is not one")
    a.row(f"spawn {X(29)} 31000 6                              # the grabber")
    a.row(f"spawn {X(72)} 12000 80                             # the only cloud in sight")
    a.row(f"spawn {X(86)} {Y(13)} 82                           # snow that is not")
    a.row(f"spawn {PX(41)} {PY(9)} 87 variant=105")
    a.row(f"spawn {PX(46)} {PY(9)} 88 variant=105")

    # ---- the start: the hint, the one that is not, a leaper in the first pit
    a.ground(0, 14)
    a.put(9, 5, "**")
    a.put(9, 9, "Br")
    a.put(9, 10, "**")
    a.put(9, 11, "Br")
    a.hline(6, 9, 11, "$$")
    a.put(12, 2, "~1")
    a.put(12, 13, "~1")
    a.put(12, 15, "e9")                 # leaps out of the first pit
    # ---- a field with a mound: blocks, walkers, and the grabber before a wide pit
    a.ground(17, 30)
    a.row_of(9, 17, "?c Br ?c")
    a.put(5, 18, "?i")
    a.ground(22, 25, top=11)            # an icy mound
    a.put(12, 21, "e0")
    a.put(10, 24, "e0")
    a.put(12, 27, "~1")
    a.hline(8, 22, 25, "$$")
    # the pit 31-35: the grabber throws you towards it, the ice will not let you stop
    # ---- the bars: two fire bars turning against each other over the ice
    a.ground(36, 50)
    a.put(9, 41, "Hd")
    a.put(9, 46, "Hd")
    a.hline(5, 40, 47, "$$")
    a.put(12, 38, "~1")
    # ---- ice that falls, a leaper in the gap after it, the stairs and the tower
    a.put(12, 53, "e9")
    a.ground(55, 64)
    a.put(12, 57, "e0")
    a.stairs_up(59, 4)
    a.fill(8, 12, 63, 64, "Hd")
    a.put(7, 71, "e7")                  # a flyer that guards the top of the tower
    # ---- the chasm under the only cloud in sight; the conveyor flings you over
    a.put(12, 76, "e9")
    # ---- a long landing: a bump of ice blocks, a knight, snow that is not, ice that falls
    a.ground(79, 95)
    a.clear(13, 13, 86, 86)             # the snow tile that bites stands here
    a.row_of(9, 82, "?c Br ?c")
    a.put(12, 80, "~1")
    a.fill(11, 12, 88, 88, "Hd")
    a.put(12, 89, "Hd")
    a.put(12, 90, "e1")
    a.pit(91, 92)                       # the falling ice lies here
    # ---- the last pit: 96-101, stones at 97 and 100 (scripted) that break underfoot
    a.put(10, 97, "**")
    a.put(10, 100, "**")
    a.put(12, 99, "e9")
    # ---- the goal
    a.ground(102, 114)
    a.put(2, 103, "GP")
    a.put(12, 103, "Hd")
    a.put(10, 106, "~3")
    a.put(12, 110, "~1")
    return a
