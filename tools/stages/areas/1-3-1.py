"""A closed brick room full of jumpers: a dead end, where a death restarts the main area."""
from grid import Area


def area():
    a = Area("1 3 1", "Stage 1-3, area 1 (the brick-walled room).", 21,
             music="dungeon", theme=2, scroll=0, start=(6000, 6000), blank_before_map=False)
    a.rows("""
# scripted objects: none; eight jumpers wait in the map

# extra steps
area 0                    # a death here restarts the main area
""")
    a.ground(0, 20)
    a.hline(1, 0, 20, "Br")
    a.vline(0, 2, 12, "Br")
    a.fill(2, 12, 16, 20, "Br")
    for r in (4, 6):
        a.hline(r, 4, 13, "$$")
    for c in (6, 7, 8, 9, 11, 12, 13, 14):
        a.put(12, c, "e4")
    return a
