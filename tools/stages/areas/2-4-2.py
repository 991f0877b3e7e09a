"""The last hall: lava, fire bars, stone faces and biting floors on the way to the bridge and the switch to the ending; two clay pipes lead back to the gate."""
from grid import Area, X, Y


def area():
    # the map runs on past the last view of the walk to the ending, which
    # takes the view 505 pixels on from where the camera stopped
    a = Area("2 4 2", "Stage 2-4, area 2: the last hall, its bridge and the switch to the ending.", 131,
             music="castle", theme=4, scroll=316100, start=(4500, 33000))
    a.row("# scripted objects")
    n = a.columns
    a.fill(0, 1, 0, n - 1, "Hd")

    # the way in: a hint, and the first clay pipe back to the gate
    a.ground(0, 9)
    a.block(5, 9, 300, content=9, note="hint 9: the clay pipes lead back")
    a.row("advance block")
    a.fixture(29000, 36500, 6000, 5800, 50, "clay pipe back to the gate (area 12)", variant=6)
    a.ground(12, 16)

    # lava with fire bars on pillars, and floating stones, one of them crumbling
    a.fill(11, 14, 20, 20, "Hd")
    a.fill(11, 14, 25, 25, "Hd")
    a.put(12, 22, "e9")
    a.put(12, 27, "e9")
    a.spawn(X(20) + 1500, Y(10) + 1500, 87, "fire bars on the pillars", variant=104)
    a.spawn(X(25) + 1500, Y(10) + 1500, 88, "", variant=104)
    a.block(29, 11, 5, note="floating stones")
    a.row("advance block")
    a.block(30, 11, 5)
    a.row("advance block")
    a.block(33, 11, 115, content=0, note="a stone that crumbles when landed on")
    a.row("advance block")
    a.spawn(X(33) + 1500, Y(8) + 1500, 87, "", variant=103)
    a.block(36, 11, 5)
    a.row("advance block")

    # a stretch of floor with a hopping eater, a floor that drops, the second clay pipe
    a.ground(38, 57)
    a.put(9, 41, "$$")
    a.put(9, 42, "$$")
    a.spawn(X(45), Y(12), 30, "hops once, when least expected")
    a.clear(13, 14, 49, 51)
    a.fixture(X(49), Y(13), 8700, 5800, 52, "floor over the lava that drops")
    a.fixture(168200, 36500, 6000, 5800, 50, "clay pipe back to the gate (area 12)", variant=6)

    # two floor tiles that bite; a checkpoint; a volley of yellow bars
    a.ground(60, 70)
    a.put(11, 62, "Cp")
    a.fixture(X(65), Y(5), 3000, 24000, 104, "five yellow bars fly in: keep running")
    for i, c in enumerate((60, 61)):
        a.spawn(X(c), Y(13), 82, "floor that bites" if i == 0 else "", variant=0)
        a.put(13, c, "..")

    # lava crossed on a lift that drops, under a cloud that bites
    a.row("set lift 0")
    a.lift(X(72), Y(12), 5800, motion=1, kind=0, note="drops when stood on")
    a.spawn(X(71), Y(7), 80, "a cloud in the castle")
    a.put(12, 74, "e9")

    # the raised floor: stone faces, a block in the way, the ceiling that comes down
    a.ground(76, 96, top=12)
    a.spawn(X(76), Y(12), 82, "the edge of the floor bites", variant=0)
    a.put(12, 76, "..")
    a.spawn(X(80), Y(4), 86, "stone faces")
    a.spawn(X(84), Y(4), 86, "")
    a.spawn(X(87), Y(11), 82, "a block that bites", variant=1)
    a.fixture(X(89), Y(2), 8700, 8700, 51, "the ceiling comes down", variant=3)
    a.put(10, 93, "Cp")
    a.fixture(X(95), Y(12), 5800, 5800, 52, "the last floor before the bridge drops")
    a.clear(12, 14, 95, 96)

    # the bridge, under fire bars and a stone face; beyond it the switch
    a.spawn(X(100) + 1500, Y(8) + 1500, 87, "fire bars over the bridge", variant=104)
    a.spawn(X(102) + 1500, Y(8) + 1500, 88, "", variant=104)
    a.spawn(X(104) + 1500, Y(8) + 1500, 88, "", variant=104)
    a.spawn(X(106) + 1500, Y(8) + 1500, 88, "", variant=104)
    a.spawn(X(92), Y(8) + 1500, 88, "", variant=103)
    a.spawn(X(103), Y(3), 86, "a face over the bridge")
    a.row("set lift 20")
    a.lift(281300, 33600, 36000, kind=21, note="the bridge (slot 20): falls when the switch is touched")
    a.fixture(300800, -6000, 3000, 70000, 102, "the camera stops: the bridge and the switch fill the view",
              variant=20)
    a.ground(109, n - 1, top=12)
    a.block(110, 11, 142, note="the winch post")
    a.row("advance block")
    a.block(108, 10, 141, note="the chain")
    a.row("advance block")
    a.block(111, 11, 140, note="the stage-clear switch: the ending")
    a.row("advance block")
    return a
