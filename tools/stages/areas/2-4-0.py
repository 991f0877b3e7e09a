"""The castle gate: steps up to the high pipe on to area 1; a pipe in the floor and the clay pipes of area 2 lead back here (areas 10 and 12)."""
from grid import Area, X, Y


def area():
    a = Area("2 4 0 10 12", "Stage 2-4, main area (also areas 10 and 12: entered from its exit).", 38,
             music="castle", theme=4, scroll=60900, start=(7500, 12000),
             start_in_area=[(10, 19500, 33000), (12, 19500, 33000)])
    a.row("# scripted objects")
    n = a.columns
    a.fill(0, 1, 0, n - 1, "Hd")
    a.ground(0, 3, top=6)
    a.ground(4, n - 1)
    a.clear(13, 14, 10, 12)
    a.clear(13, 14, 19, 20)
    a.clear(13, 14, 27, 28)
    a.fill(10, 12, 15, 15, "Hd")
    a.put(12, 19, "e9")
    for i, c in enumerate(range(29, 34)):
        a.block(c, 12 - i, 5, note="steps up to the high pipe" if i == 0 else "")
        a.row("advance block")
    a.fixture(98600, 13300, 6000, 23200, 50, "the way on, to area 1", variant=1)
    a.fixture(78300, 36500, 6000, 5800, 50, "a pipe in the floor: back to the gate (area 10)", variant=6)
    a.fixture(X(10), Y(13), 8700, 5800, 52, "floor over the lava gives way")
    a.spawn(X(15) + 1500, Y(10) + 1500, 87, "a fire bar over the floor", variant=104)
    a.spawn(X(23), Y(4), 86, "a stone face")
    a.row()
    a.row("# extra steps")
    a.row("area 0                    # areas 10 and 12 are this area")
    return a
