"""The long field: lifts that are not what they look like, hint blocks, a coin switch and a spring to the sky; jump pads in the first pit lead to the bonus area, a pipe to the room of jumpers."""
from grid import Area


def area():
    a = Area("1 3 0 6", "Stage 1-3, main area (also area 6: back from the bonus area).", 152,
             music="field", theme=1, scroll=390000, start=(5600, 32000), blank_before_map=False)
    a.rows("""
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
""")
    for c0, c1 in [(0, 17), (21, 45), (56, 73), (77, 85), (100, 102), (106, 114), (118, 120),
                   (123, 124), (129, 151)]:   # the last ground runs on to the last view's right edge
        a.ground(c0, c1)
    for c in (18, 19, 20):
        a.put(14, c, "**")       # jump pads
    a.put(10, 1, "~0")
    a.put(2, 4, "~2")
    a.put(12, 10, "~1")
    a.put(1, 15, "~2")
    a.put(9, 7, "Br")
    a.put(9, 8, "**")
    a.put(9, 9, "Br")
    a.put(12, 13, "e0")
    a.put(3, 21, "Br")
    a.put(3, 22, "**")
    a.put(3, 23, "Br")
    a.put(9, 28, "**")           # hint 2
    a.hline(9, 31, 33, "Br")     # the gem's ledge
    a.put(12, 36, "e0")
    a.put(10, 37, "~0")
    a.put(9, 40, "Br")
    a.put(9, 41, "?c")
    a.put(9, 42, "**")
    a.put(9, 43, "?c")
    a.put(9, 44, "Br")
    a.put(2, 50, "~2")
    a.put(12, 58, "~1")
    a.put(11, 60, "Cp")
    a.put(9, 62, "**")
    a.put(8, 70, "**")           # hint 4
    a.put(9, 74, "*7")           # the hidden block
    a.put(12, 80, "e1")
    a.put(3, 78, "~2")
    a.put(2, 95, "~2")
    a.put(12, 101, "~1")
    a.put(9, 108, "**")          # the coin switch's block
    a.put(12, 112, "**")         # the spring
    a.vline(112, 4, 8, "$$")
    a.put(12, 110, "e0")
    a.put(1, 120, "~2")
    a.stairs_up(131, 8)
    a.put(2, 142, "GP")
    a.put(12, 142, "Hd")
    a.put(10, 144, "~3")
    a.put(12, 146, "~1")
    return a
