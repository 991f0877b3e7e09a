"""The underground run: a ceiling that falls, elevators, floors that drop between stepping stones, stinging blocks and a bat around the giant mushroom, leapers in the pits; the side pipe up on the bridge is the way on, the three pipes past it are traps."""
from grid import Area


def area():
    a = Area("1 2 1", "Stage 1-2, area 1: underground.", 158,
             music="dungeon", theme=2, scroll=408000, start=(6000, 3000), blank_before_map=False)
    a.rows("""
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
""")
    a.hline(1, 6, 157, "Hd")         # ceiling
    # ground and pits
    for c0, c1 in [(0, 26), (39, 53), (57, 58), (62, 63), (67, 104), (109, 112), (119, 157)]:
        a.ground(c0, c1)
    # scripted blocks sit on markers
    for c in (6, 7, 8, 9, 10, 12, 15, 16, 17, 18, 19, 20, 75):
        a.put(9, c, "**")
    # pyramid with a biting block on top
    a.vline(43, 12, 12, "Hd")
    a.vline(44, 11, 12, "Hd")
    a.vline(45, 10, 12, "Hd")
    a.vline(46, 10, 12, "Hd")
    a.vline(47, 11, 12, "Hd")
    a.vline(48, 12, 12, "Hd")
    a.put(12, 40, "e0")
    # the floors that drop: between them two stepping stones of hard blocks, the only
    # floor here that looks different, and a coin over each floor at the top of a hop
    for c in (57, 58, 62, 63):
        a.vline(c, 13, 14, "Hd")
    for c in (55, 60, 65):
        a.put(10, c, "$$")
    a.put(11, 70, "Cp")
    # the giant mushroom's bricks between two stinging blocks, a bat that flies in at
    # head height while the player looks up at them, and a walker the mushroom can find
    a.put(9, 72, "10")
    a.put(9, 74, "Br")
    a.put(9, 76, "Br")
    a.put(9, 78, "10")
    a.put(10, 83, "e7")
    a.put(12, 84, "e0")
    a.put(12, 92, "e1")
    # a fork before the spitter's pipe: two steps up to a road of bricks with coins on
    # it, over the knight, that ends high above the pipe and its yellow gem; or the
    # floor below, where the knight comes on under the bricks
    a.put(12, 86, "Hd")
    a.vline(87, 11, 12, "Hd")
    a.hline(9, 88, 98, "Br")
    a.put(9, 91, "?c")
    a.hline(8, 93, 96, "$$")
    a.put(12, 111, "e0")
    # the way out: stairs, a bridge of hard blocks with the side pipe, its elbow up to
    # the ceiling; under the bridge the floor runs on to the three pipes
    a.vline(120, 12, 12, "Hd")
    a.vline(121, 11, 12, "Hd")
    a.vline(122, 10, 12, "Hd")
    a.vline(123, 10, 12, "Hd")
    a.hline(9, 125, 134, "Hd")
    a.vline(130, 2, 6, "P|")
    a.put(12, 137, "e0")
    return a
