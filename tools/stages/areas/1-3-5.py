"""The bonus area above the sky: a hint, a block of twenty coins and the pipe back down to the start of the main area."""
from grid import Area


def area():
    a = Area("1 3 5", "Stage 1-3, area 5 (the bonus area above the sky).", 21,
             music="star4", theme=3, scroll=0, start=(3000, 33000), blank_before_map=False)
    a.rows("""
# scripted objects
#       x       y     type
block   11600   24900  300 content=3   # hint 3
block   23200   24900  112             # twenty coins
#          x       y    width  height  kind
fixture   40595   30700  6000   5900   50 variant=1   # back down, to the main area's start

# extra steps
bonus 1                   # the main area then starts at the bonus exit
""")
    a.ground(0, 20)
    a.put(1, 2, "~2")
    a.put(2, 11, "~2")
    a.put(9, 4, "**")
    a.put(9, 8, "**")
    for r in (5, 6):
        a.hline(r, 6, 11, "$$")
    a.put(12, 10, "~1")
    return a
