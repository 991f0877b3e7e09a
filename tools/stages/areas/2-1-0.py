"""The field with hollow ground: dive into the pit and run the tunnel under it (or brave the clouds that are not clouds on top), then over falling ground and hidden blocks to the goal."""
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

    # ---- the field: the start, the jumper, the pyramid (its left half and top are scripted)
    a.ground(0, 22)
    a.put(10, 1, "~0")
    a.put(3, 9, "~2")
    a.put(2, 24, "~2")
    a.put(9, 6, "**")
    # a brick beside the coin block: a running jump at the jumper meets the row, drops short
    # and runs on under the jumper's leap (a wide window, not a few frames)
    a.row_of(9, 11, "?c Br")
    a.hline(6, 10, 12, "$$")
    a.put(10, 21, "**")
    a.fill(11, 12, 21, 22, "Hd")        # the right half of the pyramid
    # ---- down the pyramid onto a raised field, under the second hint
    a.ground(23, 29, top=12)
    a.put(9, 27, "**")
    # ---- the hollow ground: thin ground over a tunnel two rows high, its floor
    # in row 14 in plain view. The pit before it is the way in; its bottom lies a
    # row deeper, below the window, so from above it looks like any pit (a dare:
    # only the hint says to dive); a step up at its far side leads into the tunnel.
    # The ground has two holes, one under the mushroom block, one under the bricks
    # that drop.
    a.hline(15, 30, 33, "##")           # the bottom of the pit, out of sight
    a.hline(14, 34, 71, "##")           # the floor of the tunnel
    for c0, c1 in ((33, 42), (46, 53), (57, 68)):
        a.hline(11, c0, c1, "##")       # the hollow ground, one tile thick
    a.put(11, 38, "?c")                 # coin blocks in the tunnel's ceiling
    a.put(11, 61, "?c")
    for c in (35, 37, 40, 48, 50, 52, 59, 63, 65, 67):
        a.put(13, c, "$$")              # coins along the tunnel
    a.put(9, 44, "**")
    # a walker on the hollow ground heads for the first hole and drops into the
    # tunnel: run under the hole before it falls, or jump out of the hole (the only
    # head room there is) and take it from above
    a.put(10, 47, "e0")
    # on top: pipes to jump between clouds that are not clouds
    for c, h in ((36, 2), (50, 2), (62, 2)):
        top = 11 - h
        a.put(top, c, "P=")
        for rr in range(top + 1, 11):
            a.put(rr, c, "P|")
    a.put(3, 42, "~2")
    a.put(2, 52, "~2")
    a.put(4, 61, "~2")
    # ---- out of the tunnel: ground that falls, hidden blocks, walkers, to the goal
    a.ground(72, 74)
    a.ground(77, 83)
    a.ground(86, 94)
    a.ground(97, 112)
    a.put(12, 74, "~1")
    a.put(3, 73, "~2")
    a.row_of(9, 78, "Br ?c Br")
    a.hline(6, 78, 80, "$$")
    a.put(12, 80, "e0")
    a.put(9, 83, "**")                  # the hidden block the jump over the falling ground meets
    a.put(8, 84, "$$")                  # ...and the coin that asks for that jump
    a.put(8, 85, "$$")
    a.put(12, 88, "e1")                 # a knight: its shell clears the walkers ahead
    a.row_of(9, 90, "Br ** ?c Br")      # a gap in the row: a hidden coin, and then a trap
    a.put(12, 93, "e0")
    a.put(2, 88, "~2")
    a.put(4, 97, "~2")
    a.stairs_up(98, 3)                  # steps up to the pole
    a.put(12, 101, "~4")
    a.put(2, 103, "GP")
    a.put(12, 103, "Hd")
    a.put(10, 106, "~3")
    return a
