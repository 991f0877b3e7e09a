"""Out of the pipe and on to the goal, past blocks, floor tiles and steps that bite."""
from grid import Area, X, Y


def area():
    # the view follows far enough to show the castle whole, with ground beyond it
    a = Area("2 2 2", "Stage 2-2, area 2: out of the pipe and on to the goal; some blocks bite.", 38,
             music="field", theme=1, scroll=60000, start=(7500, 27000))
    a.row("# scripted objects")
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
        a.put(13, c, "..")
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
    a.put(11, 23, "..")
    a.spawn(X(25), Y(9), 82, "", variant=1)
    a.put(9, 25, "..")
    a.spawn(X(27), Y(5), 82, "a false block in the leap to the pole", variant=1)
    a.put(2, 29, "GP")
    a.put(12, 29, "Hd")
    return a
