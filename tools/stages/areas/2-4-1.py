"""A small room over lava where only the green pillar is safe, and the side pipe on to the last hall."""
from grid import Area, X, Y


def area():
    a = Area("2 4 1", "Stage 2-4, area 1: a small room over lava; only the green is safe.", 19,
             music="castle", theme=4, scroll=5800, start=(4500, 33000))
    a.row("# scripted objects")
    n = a.columns
    a.fill(0, 2, 0, n - 1, "Hd")
    a.fill(3, 14, n - 1, n - 1, "Hd")
    a.ground(0, 2)
    a.ground(14, n - 2)
    for c in (8, 9, 10):
        a.block(c, 11, 115, content=0, note="a walkway that crumbles" if c == 8 else "")
    a.fixture(X(3), Y(13), 8700, 5800, 52, "the floor gives way")
    a.fixture(X(6), Y(11), 5800, 15000, 0, "a green pillar: safe")
    a.fixture(X(11), Y(11), 8700, 2900, 52, "a ledge that drops")
    a.fixture(43500, 30700, 6000, 5800, 40, "the way on, to area 2", variant=2)
    return a
