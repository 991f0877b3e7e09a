"""The castle: fire bars and the switch that changes their length, crushing ceilings, and the crystal that ends the game unless you hop over it and cross the bridge to world 2.

Left to right: the entrance hall with the hint and a short fire bar; the
switch that shortens the long bar ahead (and lengthens any short one in
sight); the ? block whose grabber throws you towards the lava; the pit with
the stepping stone that splits under a falling player; the long bar (a
hidden block after it turns the switch back); a brick floor that shatters;
the hall of crushing ceilings; a gap with a hidden block over it; two stone
faces that smash the floor; the open rampart with a false hint block, a
dropping lift and a mean cloud; a used block that wakes a tiny fire bar; the
eater that likes poison mushrooms; the crystal hall: touch the crystal and
the bridge beyond falls (the game is "cleared"); hop over it, cross the
bridge past the tall silent figure and the lava spirits, jump the last pit
(a jumper leaps out of its lava; a hidden pad in it bounces you out) and
walk on to world 2."""
from grid import Area, PX, PY, X, Y


def area():
    a = Area("1 4 0", "Stage 1-4, the castle.", 173,
             music="castle", theme=4, scroll=440000, start=(12000, 6000))
    a.row("# scripted blocks: the switch in slot 0, the splitting stone in slots 1 and 2")
    a.row(f"block {X(22)} {Y(9)} 130 content=1      # switch: shortens the long bar ahead, lengthens short ones in sight")
    a.row(f"block {X(34)} {Y(9)} 5                  # the stepping stone over the lava, left half")
    a.row(f"block {X(35)} {Y(9)} 5                  # right half")
    a.row(f"block {X(8)} {Y(9)} 300 content=5       # hint: the difficulty has been lowered")
    a.row(f"block {X(28)} {Y(9)} 101 content=4      # a grabber that throws you to the right")
    a.row(f"block {X(25)} {Y(12)} 120               # a spring under the coins: shoots you out of the castle")
    a.row(f"block {X(51)} {Y(9)} 114 content=10     # hidden: turns the switch back, the bar grows again")
    a.row(f"block {X(43)} {Y(9)} 101 content=3      # the burning flower")
    for c in (53, 54, 55):
        a.row(f"block {X(c)} {Y(13)} 115 content=1      # brick floor that shatters when stood on")
    a.row(f"block {X(68)} {Y(10)} 7                 # hidden block over the gap")
    a.row(f"block {X(90)} {Y(9)} 124                # looks used; bumped, the tiny bar grows huge")
    a.row(f"block {X(94)} {Y(9)} 102 content=3      # a poison mushroom, the eater's favourite")
    a.row(f"block {X(104)} {Y(12)} 140              # the crystal: clears the stage, drops the bridge")
    a.row(f"block {X(118)} {Y(9)} 141               # the chain")
    a.row(f"block {X(118)} {Y(10)} 142              # the winch post at the bridge")
    a.row(f"block {X(140)} {Y(13)} 117 content=2    # hidden pad in the lava: bounces you out")
    a.row()
    a.row("# scripted fixtures")
    a.row("#          x        y    width  height  kind")
    a.row(f"fixture {X(58)} {Y(2)} 8700 17400 51 variant=3     # crushing ceiling")
    a.row(f"fixture {X(64)} {Y(2)} 8700 17400 51 variant=4     # crushing ceiling, quicker")
    a.row(f"fixture {X(34)} -6000 5800 28000 105          # splits the stone under a falling player")
    a.row(f"fixture {X(99)} {Y(2)} 5800 23200 200            # gate of the crystal hall")
    a.row(f"fixture {X(108)} {Y(2)} 5800 23200 200")
    a.row(f"fixture {X(120.6)} -6000 3000 70000 102 variant=12  # lava spirits under the bridge")
    a.row(f"fixture {X(141)} -6000 3000 70000 102 variant=1     # a jumper leaps out of the lava")
    a.row(f"fixture {X(148)} -6000 3000 70000 102 variant=30    # on to world 2")
    a.row(f"fixture {X(136)} {Y(13)} 5800 3000 52            # floor that drops into the lava")
    a.row()
    a.row("# lifts")
    a.row("set lift 0")
    a.row(f"lift {X(84)} {Y(11)} 8700 motion=1               # drops once stood on")
    a.row(f"lift@20 345400 27800 37000 kind=21               # the bridge: falls when the crystal is touched")
    a.row()
    a.row("# spawn points: slot 3 is the long bar the switch shortens")
    a.row(f"spawn {PX(14)} {PY(9)} 87 variant=105             # short bar in the entrance hall")
    a.row(f"spawn {X(80)} {Y(9)} 82 variant=2                # a hint block that is not one")
    a.row(f"spawn {X(85)} 15000 80                           # a cloud that is not one")
    a.row("spawn 137800 26400 87 variant=110                  # the long bar")
    a.row(f"spawn {X(71)} {Y(2)} 86                          # stone faces over the floor")
    a.row(f"spawn {X(75)} {Y(2)} 86")
    a.row(f"spawn {PX(92) + 1} {PY(5)} 87 variant=101         # tiny bar, woken by the used block")
    a.row(f"spawn {X(96)} 32900 30                           # the eater")
    a.row(f"spawn {X(126)} 19900 31                          # the tall silent figure on the bridge")
    a.row(f"spawn {PX(124)} {PY(5)} 87 variant=104            # over the bridge")
    a.row(f"spawn {PX(145) + 1} {PY(10)} 87 variant=103       # last gate before world 2")
    a.row()
    a.row("# backdrops")
    a.row(f"backdrop {X(2)} 11600 100                        # the number of the hall")
    a.row(f"backdrop {X(77)} 32500 6                         # railings of the rampart")
    a.row(f"backdrop {X(89)} 32500 6")
    a.row()
    a.row("# extra steps")
    a.row("area 0")

    # --- map ---
    a.ground(0, 30)
    a.ground(38, 52)
    a.ground(56, 67)
    a.ground(70, 81)
    a.ground(89, 118)
    a.ground(132, 135)
    a.ground(143, 172)
    # ceilings of the halls
    a.fill(0, 1, 0, 19, "Hd")
    a.fill(0, 1, 56, 69, "Hd")
    a.fill(0, 1, 94, 117, "Hd")
    # entrance: anchor of the short bar, coins over the spring
    a.put(9, 14, "Hd")
    a.hline(6, 24, 26, "$$")
    a.put(9, 8, "**")
    a.put(9, 22, "**")
    a.put(9, 28, "**")
    # the long bar"s anchor and the step
    a.put(9, 47, "Hd")
    a.fill(11, 12, 52, 52, "Hd")
    # checkpoints
    a.put(11, 40, "Cp")
    a.put(11, 79, "Cp")
    a.put(11, 92, "Cp")
    # rampart: used blocks with the one that is not, anchor of the tiny bar
    a.put(9, 89, "?c")
    a.put(9, 90, "**")
    a.put(9, 91, "?c")
    a.put(5, 92, "Hd")
    a.put(3, 85, "~2")
    a.put(2, 80, "~2")
    # crystal hall: step that keeps walkers from the crystal
    a.put(9, 94, "**")
    a.put(12, 100, "Hd")
    a.fill(11, 12, 118, 118, "Hd")
    # far side of the bridge
    a.fill(10, 12, 132, 132, "Hd")
    a.put(5, 124, "Hd")
    a.put(10, 145, "Hd")
    a.put(10, 160, "~3")
    return a
