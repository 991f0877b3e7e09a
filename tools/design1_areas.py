#!/usr/bin/env python3
"""The areas of stages 1-2 and 1-3, composed with design1_grid and written to
stage/areas/. Run from the repository root: python3 tools/design1_areas.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from design1_grid import Grid, X, Y, write_area  # noqa: E402

AREAS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "stage", "areas")


def out(name):
    return os.path.join(AREAS, name)


# ---------------------------------------------------------------- 1-2-0 ----
def area_1_2_0():
    rows = """
key 1 2 0

# settings
music field
theme 1
scroll 0
start 5600 32000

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
"""
    g = Grid(146)
    g.ground(0, 145)
    g.put(10, 0, "~0")
    g.put(2, 2, "~2")
    g.put(1, 11, "~2")
    g.put(12, 12, "~1")
    g.put(9, 4, "**")            # the hint block
    g.hline(12, 5, 6, "$$")      # coins lead into the side pipe
    g.put(8, 9, "P=")            # the side pipe's elbow
    g.vline(9, 9, 10, "P|")
    g.put(8, 13, "**")           # the hidden block
    write_area(out("1-2-0.inc"), "// Stage 1-2, main area: one screen, two pipes.", rows, g,
               {"block": 2, "fixture": 3})


# ---------------------------------------------------------------- 1-2-1 ----
def area_1_2_1():
    rows = """
key 1 2 1

# settings
music dungeon
theme 2
scroll 408000
start 6000 3000

# scripted objects
# blocks at the entrance, then under the ceiling that falls
#       x       y     type
block   17400   24900    1
block   20300   24900    1
block   23200   24900  102 content=0   # a true mushroom
block   26100   24900    1
block   29000   24900    1
block   34800   24900  114 content=1   # a question block with nothing in it, and no top
block   43500   24900    1
block   46400   24900  104 content=1   # the stinging star
block   49300   24900    1
block   52200   24900    1
block   55100   24900  101 content=4   # a grabber
block   58000   24900    1
block  217500   24900  102 content=2   # the giant mushroom

# fixtures: the fixed slots first (the counter moves on to 4, slots 0-3 stay empty)
#            x       y    width  height  kind
fixture@26 297200   22900  3000   3000  180 state=48 counter=0   # spitter out of the green pipe
fixture@27  43500    4600  8700   3000   51 variant=0   # the ceiling falls on a player under it,
fixture@28  52200    4600  8700   3000   51 variant=1   # then the next part,
fixture@29  60900    4600  8700   3000   51 variant=2   # then the last
fixture    145000   27800  6000   8800   50 variant=2   # pipe by the pyramid: a trap
fixture    156600   36500  8700   5900   52             # three floors that drop
fixture    171100   36500  8700   5900   52
fixture    185600   36500  8700   5900   52
fixture    296200   30000  6000   6600    1             # the spitter's pipe
fixture     92800   -6000  1000  70000  102 variant=1   # a jumper leaps out of the elevator pit
fixture    327700   -6000  1000  70000  102 variant=12  # three leapers in the wide pit
fixture    374100   19100  6000   5800   40 variant=2   # the way on, to area 2
fixture    405000   -6000  3000  70000  102 variant=7   # the greeting of the three pipes
fixture    414600   27800  6000   8800   50 variant=5
fixture    428900   27800  6000   8800   50 variant=0
fixture    443200   27800  6000   8800   50 variant=2

# lifts
set lift 0
#          x       y    width
lift     307400   30700  5800                       # still, over the pit after the spitter
lift     333500   30700  5800 motion=1              # drops once stood on
lift@10   81200   24900  9000 motion=5 vy=300 special=1   # elevators: standing on one
lift@11   95700   14900  9000 motion=5 vy=300 special=1   # sends both down faster

# spawn points
#         x       y    type
spawn   90000    6000   80             # a cloud under the ceiling over the elevators
spawn  130500   24900   82 variant=1   # a hard block that bites, on the pyramid
spawn  297700   25000  105             # a yellow gem on the spitter's pipe: touched,
                                       # the spitter throws every 6 frames
"""
    g = Grid(158)
    g.hline(1, 6, 157, "Hd")         # ceiling
    # ground and pits
    for c0, c1 in [(0, 26), (39, 53), (57, 58), (62, 63), (67, 104), (109, 112), (119, 157)]:
        g.ground(c0, c1)
    # scripted blocks sit on markers
    for c in (6, 7, 8, 9, 10, 12, 15, 16, 17, 18, 19, 20, 75):
        g.put(9, c, "**")
    # pyramid with a biting block on top
    g.vline(43, 12, 12, "Hd")
    g.vline(44, 11, 12, "Hd")
    g.vline(45, 10, 12, "Hd")
    g.vline(46, 10, 12, "Hd")
    g.vline(47, 11, 12, "Hd")
    g.vline(48, 12, 12, "Hd")
    g.put(12, 40, "e0")
    g.put(11, 70, "Cp")
    # the giant mushroom's bricks, and a walker it can find
    g.put(9, 74, "Br")
    g.put(9, 76, "Br")
    g.put(12, 84, "e0")
    g.put(12, 92, "e1")
    g.put(12, 111, "e0")
    # the way out: stairs, a bridge of hard blocks with the side pipe, its elbow up to
    # the ceiling; under the bridge the floor runs on to the three pipes
    g.vline(120, 12, 12, "Hd")
    g.vline(121, 11, 12, "Hd")
    g.vline(122, 10, 12, "Hd")
    g.vline(123, 10, 12, "Hd")
    g.hline(9, 125, 134, "Hd")
    g.vline(130, 2, 6, "P|")
    g.put(12, 137, "e0")
    write_area(out("1-2-1.inc"), "// Stage 1-2, area 1: underground.", rows, g,
               {"block": 13, "fixture": 16, "lift": 4, "spawn": 3},
               {"fixture": [26, 27, 28, 29], "lift": [10, 11]})


# ---------------------------------------------------------------- 1-2-2 ----
def area_1_2_2():
    rows = """
key 1 2 2

# settings
music field
theme 1
scroll 90000
start 7500 27000

# scripted objects
#          x       y    width  height  kind
fixture    5800   30700  6000   5900   50 variant=2   # the pipe the player came out of: a trap
fixture   40600   -6000  1000  70000  102 variant=8   # a bear jumps up behind the player
#         x       y    type
spawn   92800    6400   85             # a goal pole that is not one
"""
    g = Grid(146)
    g.ground(0, 145)
    g.put(10, 7, "~0")
    g.put(1, 5, "~2")
    g.put(3, 16, "~2")
    g.put(12, 14, "~1")
    g.put(12, 36, "~4")
    g.stairs_up(20, 8)
    g.put(2, 43, "GP")
    g.put(12, 43, "Hd")
    g.put(10, 45, "~3")
    write_area(out("1-2-2.inc"), "// Stage 1-2, area 2: back above ground, and the goal.", rows, g,
               {"fixture": 2, "spawn": 1})


# ---------------------------------------------------------------- 1-3-0 ----
def area_1_3_0():
    rows = """
key 1 3 0 6

# settings
music field
theme 1
scroll 390000
start 5600 32000

# scripted objects
#       x       y     type
block   63800    7500    1             # slot 0: lowered by the yellow gem
block   52200   39400  117             # slots 1-3: invisible jump pads at the bottom
block   55100   39400  117             # of the first pit: up to the bonus area
block   58000   39400  117
block   23200   24900  101 content=3   # a fire flower that burns
block  121800   24900  101 content=1   # a jumper
block  214600   24900    7             # slot 6: hidden block over the pit
block   81200   24900  300 content=2   # slot 7: hint 2
block  179800   24900  301             # a hint block that breaks
block  203000   22000  300 content=4   # slot 9: hint 4, slides away once the zone fires
block  313200   24900  116             # the switch that turns the floor into coins
block  324800   33600  120             # a spring to the sky
block  333500   36500  115 content=1   # a bridge of bricks that break
block  336400   36500  115 content=1
block  339300   36500  115 content=1
#          x       y    width  height  kind
fixture  189000   27800  6000   8800   50 variant=1   # to area 1, the room of jumpers
fixture  350900   36500  5800   5900   52             # a floor that drops
fixture  332000   -6000  1000  70000  102 variant=12  # leapers out of the bridge's pit
fixture  214600   16000  2900   8000  103 variant=1   # on the revealed hidden block:
                                                      # a beam, and hint 4 slides away
fixture  374100    7000  1000  33000  104             # five beams, above a player who waits on the ground
set lift 0
#          x       y    width
lift     136300   27800  8700 kind=15               # looks like bricks
lift     150800   27800  5800 kind=1                # crumbles
lift     252300   27800  8700 kind=10               # mushrooms
lift     263900   24900  8700 kind=12               # ...one of them bouncy
lift     278400   27800  8700 kind=10
lift     298700   36500  8700 kind=2                # a belt that runs back
lift     365400   30700  5800 motion=1              # drops once stood on
#         x       y    type
spawn   92800   22000  105 variant=1   # a yellow gem: stinging stars rain down
spawn  110200   33600    4 variant=1   # a jumper that jumps with the player
spawn  124700   12000   80             # a cloud over the question blocks
spawn  234900   24900   82 variant=2   # a hint block that bites
spawn  397300    7500    6 variant=1   # the pole thief on the stairs

# extra steps
bonus-return 4500 -3000   # back from the bonus area: start at its exit
area 0                    # area 6 is this area
"""
    g = Grid(147)
    for c0, c1 in [(0, 17), (21, 45), (56, 73), (77, 85), (100, 102), (106, 114), (118, 120),
                   (123, 124), (129, 146)]:
        g.ground(c0, c1)
    for c in (18, 19, 20):
        g.put(14, c, "**")       # jump pads
    g.put(10, 1, "~0")
    g.put(2, 4, "~2")
    g.put(12, 10, "~1")
    g.put(1, 15, "~2")
    g.put(9, 7, "Br")
    g.put(9, 8, "**")
    g.put(9, 9, "Br")
    g.put(12, 13, "e0")
    g.put(3, 21, "Br")
    g.put(3, 22, "**")
    g.put(3, 23, "Br")
    g.put(9, 28, "**")           # hint 2
    g.hline(9, 31, 33, "Br")     # the gem's ledge
    g.put(12, 36, "e0")
    g.put(10, 37, "~0")
    g.put(9, 40, "Br")
    g.put(9, 41, "?c")
    g.put(9, 42, "**")
    g.put(9, 43, "?c")
    g.put(9, 44, "Br")
    g.put(2, 50, "~2")
    g.put(12, 58, "~1")
    g.put(11, 60, "Cp")
    g.put(9, 62, "**")
    g.put(8, 70, "**")           # hint 4
    g.put(9, 74, "*7")           # the hidden block
    g.put(12, 80, "e1")
    g.put(3, 78, "~2")
    g.put(2, 95, "~2")
    g.put(12, 101, "~1")
    g.put(9, 108, "**")          # the coin switch's block
    g.put(12, 112, "**")         # the spring
    g.vline(112, 4, 8, "$$")
    g.put(12, 110, "e0")
    g.put(1, 120, "~2")
    g.stairs_up(131, 8)
    g.put(2, 142, "GP")
    g.put(12, 142, "Hd")
    g.put(10, 144, "~3")
    g.put(12, 146, "~1")
    write_area(out("1-3-0.inc"), "// Stage 1-3, main area (also area 6: back from the bonus area).", rows, g,
               {"block": 15, "fixture": 5, "lift": 7, "spawn": 5})


# ---------------------------------------------------------------- 1-3-1 ----
def area_1_3_1():
    rows = """
key 1 3 1

# settings
music dungeon
theme 2
scroll 0
start 6000 6000

# scripted objects: none; eight jumpers wait in the map

# extra steps
area 0                    # a death here restarts the main area
"""
    g = Grid(21)
    g.ground(0, 20)
    g.hline(1, 0, 20, "Br")
    g.vline(0, 2, 12, "Br")
    g.rect(2, 16, 12, 20, "Br")
    for r in (4, 6):
        g.hline(r, 4, 13, "$$")
    for c in (6, 7, 8, 9, 11, 12, 13, 14):
        g.put(12, c, "e4")
    write_area(out("1-3-1.inc"), "// Stage 1-3, area 1 (the brick-walled room).", rows, g, {})


# ---------------------------------------------------------------- 1-3-5 ----
def area_1_3_5():
    rows = """
key 1 3 5

# settings
music star4
theme 3
scroll 0
start 3000 33000

# scripted objects
#       x       y     type
block   11600   24900  300 content=3   # hint 3
block   23200   24900  112             # twenty coins
#          x       y    width  height  kind
fixture   40595   30700  6000   5900   50 variant=1   # back down, to the main area's start

# extra steps
bonus 1                   # the main area then starts at the bonus exit
"""
    g = Grid(21)
    g.ground(0, 20)
    g.put(1, 2, "~2")
    g.put(2, 11, "~2")
    g.put(9, 4, "**")
    g.put(9, 8, "**")
    for r in (5, 6):
        g.hline(r, 6, 11, "$$")
    g.put(12, 10, "~1")
    write_area(out("1-3-5.inc"), "// Stage 1-3, area 5 (the bonus area above the sky).", rows, g,
               {"block": 2, "fixture": 1})


if __name__ == "__main__":
    for f in (area_1_2_0, area_1_2_1, area_1_2_2, area_1_3_0, area_1_3_1, area_1_3_5):
        f()
    print("written")
