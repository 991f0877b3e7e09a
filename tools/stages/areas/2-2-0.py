"""One screen with the way down in plain sight, and a trap on each way to it."""
from grid import Area, X, Y


def area():
    a = Area("2 2 0", "Stage 2-2, main area: one screen, and the pipe down is right there.", 17,
             music="field", theme=1, scroll=0, start=(5600, 32000))
    a.row("# scripted objects")
    a.ground(0, 6)
    a.ground(10, 16)
    # decoration
    a.put(10, 0, "~0")
    a.put(2, 3, "~2")
    a.put(3, 11, "~2")
    a.put(12, 10, "~1")
    # a row of bricks with a coin block; something hides above it
    a.row_of(9, 2, "Br ?c Br")
    a.block(3, 5, 110, note="hidden above the coin block: bumped, it pours out poison")
    a.row("advance block")
    a.note()
    a.fixture(40600, 24900, 6000, 11800, 50, "the way down, to area 1", variant=1)
    a.fixture(X(7), Y(13), 8700, 5800, 52, "the ground over the pit gives way")
    a.fixture(35800, 34000, 3000, 3000, 100, "walk up to the pipe: something rises in front of you")
    a.fixture(23200, -6000, 5800, 28000, 101, "jump the pit high: something drops on the far side")
    return a
