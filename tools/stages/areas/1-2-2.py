"""Out of the pipe and up the stairs to the goal: a bear jumps up behind the player just as blocks tempt him to stop, and the first goal pole is not one."""
from grid import Area


def area():
    # the view follows far enough to show the castle whole, with ground beyond it
    a = Area("1 2 2", "Stage 1-2, area 2: back above ground, and the goal.", 146,
             music="field", theme=1, scroll=100000, start=(7500, 27000), blank_before_map=False)
    a.rows("""
# scripted objects
#          x       y    width  height  kind
fixture    5800   30700  6000   5900   50 variant=2   # the pipe the player came out of: a trap
fixture   40600   -6000  1000  70000  102 variant=8   # a bear jumps up behind the player
#         x       y    type
spawn   92800    6400   85             # a goal pole that is not one
""")
    a.ground(0, 145)
    a.put(10, 7, "~0")
    a.put(1, 5, "~2")
    a.put(3, 16, "~2")
    a.put(12, 14, "~1")
    a.put(12, 36, "~4")
    # blocks to bump while the bear comes on from behind: greed or the stairs
    a.row_of(9, 16, "Br ?c Br")
    a.stairs_up(20, 8)
    a.put(2, 43, "GP")
    a.put(12, 43, "Hd")
    a.put(10, 45, "~3")
    return a
