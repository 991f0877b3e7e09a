"""The field with hollow ground: dive into the pit and run the tunnel under the surface, past pipes and clouds that are not clouds, then over falling ground to the goal."""
from grid import Area, PX, PY, X, Y


def area():
    a = Area("2 1 0", "Stage 2-1.", 113,
             music="field", theme=1, scroll=272600, start=(5600, 32000))
    a.row("# scripted blocks, in every second slot")
    blocks = [
        (X(6), Y(9), 300, 6, "hint: an enemy that jumps with you"),
        (X(18), Y(12), 4, None, "the stair"),
        (X(19), Y(12), 4, None, ""),
        (X(19), Y(11), 4, None, ""),
        (X(20), Y(12), 4, None, ""),
        (X(20), Y(11), 4, None, ""),
        (X(20), Y(10), 4, None, ""),
        (X(27), Y(9), 300, 7, "hint: dive into the pit"),
        (X(44), Y(9), 102, 0, "a mushroom, harmless"),
        (X(83), Y(9), 110, None, "hidden: poison mushrooms without end"),
        (X(91), Y(9), 114, 2, "hidden coin; then a block that breaks when stood on"),
    ]
    for x, y, t, content, note in blocks:
        extra = f" content={content}" if content is not None else ""
        comment = f"   # {note}" if note else ""
        a.row(f"block {x} {y} {t}{extra}{comment}")
        a.row("advance block")
    a.row()
    a.row("# scripted fixtures")
    a.row(f"fixture {X(54)} {Y(5)} 8700 3000 51               # bricks that drop on you")
    a.row(f"fixture {X(75)} {Y(13)} 5800 3000 52              # ground that falls")
    a.row(f"fixture {X(84)} {Y(13)} 5800 3000 52")
    a.row(f"fixture {X(95)} {Y(13)} 5800 3000 52")
    a.row()
    a.row("# spawn points")
    a.row(f"spawn {X(14)} 33000 4 variant=1                   # the jumper")
    a.row(f"spawn {X(39)} 18000 80                            # clouds that are not")
    a.row(f"spawn {X(47)} 16000 80")
    a.row(f"spawn {X(58)} 17000 80")
    a.row(f"spawn {X(65)} 15000 80")
    a.row(f"spawn {X(21)} {Y(10)} 82 variant=1                # the top of the pyramid is not a block")

    a.ground(0, 29)
    a.ground(33, 68, below=False)     # hollow ground over the tunnel
    a.ground(72, 74)
    a.ground(77, 83)
    a.ground(86, 94)
    a.ground(97, 112)
    a.hline(15, 30, 71, "Hd")          # the floor of the tunnel, below the window
    a.put(9, 6, "**")
    a.put(9, 27, "**")
    a.put(10, 21, "**")
    a.put(9, 11, "?c")
    a.put(10, 1, "~0")
    a.put(3, 9, "~2")
    a.put(2, 24, "~2")
    # pipes on the surface route, clouds near them
    for c, h in ((38, 2), (46, 3), (57, 3), (64, 2)):
        top = 13 - h
        a.put(top, c, "P=")
        for rr in range(top + 1, 13):
            a.put(rr, c, "P|")
    a.put(3, 42, "~2")
    a.put(2, 52, "~2")
    a.put(4, 61, "~2")
    a.put(9, 44, "**")
    a.put(9, 83, "**")
    a.put(9, 91, "**")
    a.put(9, 92, "?c")
    # right half of the pyramid; its top block is the false one
    a.fill(11, 12, 21, 21, "Hd")
    a.fill(11, 12, 22, 22, "Hd")
    a.put(12, 23, "Hd")
    # goal
    # after the tunnel: walkers, coins
    a.put(12, 80, "e0")
    a.put(12, 89, "e0")
    a.hline(6, 78, 81, "$$")
    a.put(9, 99, "?c")
    a.put(9, 100, "Br")
    a.put(12, 101, "~4")
    a.put(12, 74, "~1")
    a.put(3, 73, "~2")
    a.put(2, 88, "~2")
    a.put(4, 97, "~2")
    a.put(2, 103, "GP")
    a.put(12, 103, "Hd")
    a.put(10, 106, "~3")
    return a
