"""One screen and two pipes: the side pipe spits you out, and a riser waits in the way down until the hidden block is bumped."""
from grid import Area


def area():
    a = Area("1 2 0", "Stage 1-2, main area: one screen, two pipes.", 146,
             music="field", theme=1, scroll=0, start=(5600, 32000), blank_before_map=False)
    a.rows("""
# scripted objects
#       x       y     type
block   11600   24900  300 content=1   # slot 0: hint 1
block   37700   22000  114             # slot 1: hidden; bumped it lets out a poison
                                       # mushroom and disarms the riser in the pipe
#          x       y    width  height  kind
fixture   20300   30700  7000   5800   40 variant=0   # side pipe: spits the player out
fixture   41100   24900  6000  11700   50 variant=1   # the way down, to area 1
fixture   42100   18000  1000   6000  100 variant=1   # on the pipe top: a riser shoots up
                                                      # the pipe while block 1 is unused
""")
    a.ground(0, 145)
    a.put(10, 0, "~0")
    a.put(2, 2, "~2")
    a.put(1, 11, "~2")
    a.put(12, 12, "~1")
    a.put(9, 4, "**")            # the hint block
    a.hline(12, 5, 6, "$$")      # coins lead into the side pipe
    a.put(8, 9, "P=")            # the side pipe's elbow
    a.vline(9, 9, 10, "P|")
    a.put(8, 13, "**")           # the hidden block
    return a
