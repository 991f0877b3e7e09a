"""Mushroom tops and clouds over the void, a wall with a spring that throws too hard, a brick bridge that breaks, then a gauntlet of spikes, a leaper, the grabber and a flyer over the steps to the pole."""
from grid import Area, X, Y


def area():
    a = Area("2 3 0", "Stage 2-3: mushroom tops and clouds over the void.", 124,
             music="field", theme=1, scroll=310300, start=(7500, 24000))
    a.row("# scripted objects")
    n = a.columns
    # the start on a high shelf, a hint that tells nothing, a first stretch of ground
    a.ground(0, 5, top=10)
    a.ground(6, 24)
    a.put(1, 3, "~2")
    a.put(3, 15, "~2")
    a.put(12, 12, "~1")
    a.block(4, 6, 300, content=8, note="hint 8")
    a.row("advance block")
    a.row_of(9, 10, "Br ?c Br ?c Br")
    a.put(12, 15, "e0")
    a.put(12, 17, "e0")
    for (c, r) in ((20, 12), (21, 12), (21, 11), (22, 12), (22, 11), (22, 10)):
        a.block(c, r, 4, note="hard blocks: a climb to the first gap" if (c, r) == (20, 12) else "")
        a.row("advance block")

    # the void, crossed on mushroom tops
    a.row("set lift 0")
    a.lift(X(26), Y(11), 8700, kind=10, note="a mushroom")
    a.lift(X(31), Y(9), 8700, kind=10, note="a mushroom")
    a.lift(X(36), Y(10), 8700, kind=10, motion=1, note="a mushroom that sinks when stood on")
    a.lift(X(39), Y(12), 5800, kind=1, note="a bar below the last gap: it crumbles")
    a.lift(X(42), Y(8), 8700, kind=10, note="a mushroom")
    a.put(12, 29, "e9")
    a.put(12, 40, "e9")
    a.note("The old data wrote a pipe's values (kind 50, variant 1, at 294600 27800) into the")
    a.note("spawn slot named by the fixture counter: an enemy of a kind that has no picture and")
    a.note("no behaviour, which would stand unseen and hurt whoever walks into it. Nothing is")
    a.note("placed; the fixture counter moves on as it did, so fixture slot 0 stays empty.")
    a.row("set fixture 0")
    a.row("advance fixture")
    a.spawn(X(34), Y(3), 80, "a cloud that is not a cloud, in the leap between mushrooms")
    a.put(1, 27, "~2")
    a.put(4, 45, "~2")

    # ground again: a checkpoint, and a wall with a spring at its foot
    a.ground(47, 75)
    a.put(11, 49, "Cp")
    a.put(12, 56, "e0")
    a.row_of(10, 56, "Br Br Br")
    a.fill(7, 12, 62, 63, "Hd")
    a.block(60, 12, 120, note="a spring at the foot of the wall: it throws too hard")
    a.row("advance block")
    a.put(12, 68, "e0")
    a.put(12, 71, "e1")
    a.put(2, 58, "~2")

    # a short gap with a brick bridge that breaks and one pillar that holds
    for c in (76, 77, 78):
        a.block(c, 12, 115, content=1, note="a brick bridge that breaks underfoot" if c == 76 else "")
        a.row("advance block")
    a.fill(11, 14, 80, 80, "Hd")
    a.ground(82, n - 1)
    # the last stretch: a spiked block among coin blocks, a pit with a leaper
    # under a bobbing jelly, the grabber, then steps with a hole between them
    # under a flyer, down to the pole
    a.row_of(9, 83, "?c 10 ?c")
    a.put(12, 86, "e0")
    a.clear(13, 14, 88, 89)
    a.put(12, 88, "e9")
    a.put(7, 89, "e8")
    a.put(11, 91, "Cp")
    a.hline(8, 92, 94, "$$")
    a.put(12, 96, "e6")
    a.put(9, 97, "?i")
    a.put(3, 92, "~2")
    a.stairs_up(100, 4)                  # up to row 9
    a.clear(13, 14, 104, 105)            # the hole between the steps
    a.fill(9, 12, 106, 108, "Hd")
    a.fill(10, 12, 109, 109, "Hd")
    a.fill(11, 12, 110, 110, "Hd")
    a.hline(6, 104, 105, "$$")
    a.put(6, 111, "e7")
    a.put(2, 112, "GP")
    a.put(12, 112, "Hd")
    a.put(10, 116, "~3")
    a.put(12, 113, "~1")
    return a
