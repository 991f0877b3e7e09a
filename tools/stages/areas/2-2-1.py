"""The dungeon under the field: floors that part, fire bars, stone faces, crumbling walls and biting steps, to the side pipe up a step at the end."""
from grid import Area, X, Y


def area():
    a = Area("2 2 1", "Stage 2-2, area 1: the dungeon under the field.", 136,
             music="dungeon", theme=2, scroll=342200, start=(7500, 9000))
    a.row("# scripted objects")
    n = a.columns
    a.fill(0, 1, 0, n - 1, "Hd")               # ceiling
    a.clear(0, 1, 2, 3)
    a.put(0, 2, "P|")                          # the pipe the player drops out of
    a.put(1, 2, "P=")
    a.fill(2, 12, 0, 0, "Hd")                  # left wall
    a.ground(0, n - 1)
    a.fill(2, 14, n - 1, n - 1, "Hd")          # right wall

    # -- arrival: the two hard blocks under the pipe part as the player falls on them
    a.block(8, 10, 4, note="a hard block")
    a.block(2, 9, 4, note="slot 1: parts to the left")
    a.block(3, 9, 4, note="slot 2: parts to the right")
    a.fixture(5800, 10000, 5800, 14000, 105, "the floor under the pipe parts")
    a.fill(11, 11, 5, 7, "$$")

    # -- first fire bar over a short step
    a.fill(10, 12, 16, 16, "Hd")
    a.spawn(X(16) + 1500, Y(10) - 1500, 87, "a fire bar on the step", variant=103)

    # -- a wide pit with a platform that sinks when landed on
    a.clear(13, 14, 21, 28)
    a.fixture(X(24), Y(11), 5800, 2900, 52, "sinks as soon as it is stood on: jump on at once", variant=0)
    a.spawn(X(36), Y(11), 7, "a flyer coming down the corridor")

    # -- low ceiling with two stone faces
    a.fill(2, 3, 38, 52, "Hd")
    a.spawn(X(41), Y(4) + 100, 86, "drops when the player is below: breaks the floor")
    a.clear(13, 14, 47, 50)
    a.fixture(X(47), Y(13), 11600, 5800, 0, "a green floor the second face lands on")
    a.spawn(X(48), Y(4) + 100, 86, "drops onto the green floor and stays there")

    # -- checkpoint, then fire bars over stepping pillars
    a.put(11, 55, "Cp")
    a.clear(13, 14, 58, 71)
    a.fill(11, 14, 61, 61, "Hd")
    a.fixture(X(65), Y(11), 2900, 11600, 52, "a pillar that sinks when landed on", variant=2)
    a.fill(11, 14, 69, 69, "Hd")
    a.spawn(X(61) + 1500, Y(8) + 1500, 88, "", variant=104)
    a.spawn(X(69) + 1500, Y(8) + 1500, 88, "", variant=104)
    a.spawn(X(75) + 1500, Y(10) + 1500, 87, "sweeps the floor before the wall", variant=103)

    # -- a wall that crumbles under the feet of whoever climbs it
    a.put(12, 76, "Hd")
    for r in range(8, 13):
        a.block(78, r, 115, content=0, note="crumbling wall" if r == 8 else "")
    # -- stairs with one step that bites, then a brick bridge that breaks
    a.fill(12, 12, 84, 87, "Hd")
    a.fill(11, 11, 85, 87, "Hd")
    a.fill(10, 10, 86, 87, "Hd")
    a.spawn(X(86), Y(10), 82, "a step that bites", variant=1)
    a.clear(13, 14, 88, 94)
    for c in range(88, 91):
        a.block(c, 10, 115, content=1, note="a brick bridge that breaks" if c == 88 else "")
    # (ten crumbling blocks: five in the wall, three in the bridge, two before the last step)
    a.fill(10, 12, 91, 92, "Hd")
    a.spawn(X(96), Y(13), 82, "a floor tile that bites", variant=0)
    a.put(13, 96, "..")

    # -- fire bars for jumpers, the trap pipe, the real pipe up a step
    a.spawn(X(104) + 1500, Y(8) + 1500, 87, "only jumpers meet these", variant=104)
    a.spawn(X(108) + 1500, Y(8) + 1500, 88, "", variant=104)
    a.put(12, 106, "Hd")
    a.put(11, 98, "Cp")
    a.fixture(X(112), Y(11), 6000, 5800, 40, "a side pipe that spits the player out", variant=0)
    a.fill(11, 11, 114, 116, "P#")
    a.clear(13, 14, 119, 124)
    a.fixture(X(119), Y(13), 8700, 5800, 52, "the floor before the step gives way", variant=0)
    a.block(122, 13, 115, content=0, note="")
    a.block(123, 13, 115, content=0, note="")
    a.ground(125, n - 2, top=11)
    a.fixture(379900, 24900, 6000, 5800, 40, "the way on, to area 2", variant=2)
    a.fixture(X(133), Y(2), 5800, 26100, 0, "the pipe's riser")
    return a
