#!/bin/sh
# Regenerates the replays of stages 1-2 and 1-3 with the solver, leg by leg,
# and writes their #expect lines. Run from the repository root after
# tools/solve_replay.sh; it works in /tmp/design1_solve and copies the results
# to tests/replays/.
set -e
root=$(pwd)
S="$root/build-release/solve_replay"
E="python3 $root/tools/design1_expect.py"
W=/tmp/design1_solve
A="right,right+z,left,left+z,z,-"
mkdir -p $W
cd "$root/assets"
start() { printf 'pelkin-replay 1\nseed 1\n1 %s\n1 enter\n33 -\n' "$1" > "$2"; }

# 1-2: walk to the hidden block, bump it (a poison mushroom; the pipe is safe
# then), down the pipe, through the underground to the side pipe, to the goal.
start 2 $W/p12
$S --prefix $W/p12 --goal "worldX>=37200,worldX<=38200,player.onGround=1,player.y>=32000" --target-x 37700 \
   --step 3 --actions "$A" --out $W/b12
printf '12 z\n' >> $W/b12
$S --prefix $W/b12 --goal "stageArea=1" --actions "$A,down,right+down" --out $W/c12
$S --prefix $W/c12 --goal "stageArea=2" --target-x 376000 --segments 500 --actions "$A" --out $W/d12
$S --prefix $W/d12 --goal "player.state=300" --segments 300 --actions "$A" --out $W/e12
printf '260 -\n' >> $W/e12
$E $W/e12 $root/tests/replays/1-2.replay \
   "Stage 1-2: the pipe down (after using the hidden block), the underground, the side pipe up, the goal" \
   "stageLevel=2&gameMode=1&stageArea=0&stageReady=1;stageArea=1;stageArea=2;player.state=300" \
   "gameMode,stageWorld,stageLevel,stageArea,lives"

# 1-3: to the goal pole, staying in the main area.
start 3 $W/p13
$S --prefix $W/p13 --goal "player.state=300" --keep-area --segments 400 --actions "$A" --out $W/a13
printf '260 -\n' >> $W/a13
$E $W/a13 $root/tests/replays/1-3.replay "Stage 1-3 from the start to the goal pole and the next intro" \
   "stageLevel=3&gameMode=1&stageArea=0&stageReady=1;player.state=300" \
   "gameMode,stageWorld,stageLevel,stageArea,lives"

# 1-3: the pipe to the room of jumpers, and the death there.
$S --prefix $W/p13 --goal "stageArea=1" --keep-area --target-x 190500 --segments 300 --actions "$A,down" --out $W/b13
printf '400 -\n' >> $W/b13
$E $W/b13 $root/tests/replays/1-3-pipe.replay \
   "Stage 1-3: down the pipe into the room of jumpers; a death there restarts the main area" \
   "stageLevel=3&gameMode=1&stageArea=0&stageReady=1;player.state=100;stageArea=1;stageArea=0&player.y=6000&player.x=6000;player.state=200;lives=1&gameMode=1&stageReady=1" \
   "gameMode,stageLevel,stageArea,lives,scrollX"

# 1-3: the jump pads to the bonus area, and its pipe back.
$S --prefix $W/p13 --goal "stageArea=5" --target-x 55000 --area-bonus 100000000 --segments 100 --actions "$A" --out $W/c13
$S --prefix $W/c13 --goal "stageArea=6" --target-x 41500 --segments 200 --actions "$A,down" --out $W/d13
printf '80 -\n' >> $W/d13
$E $W/d13 $root/tests/replays/1-3-bonus.replay \
   "Stage 1-3: the jump pads in the first pit launch to the bonus area; its pipe returns to the main area's start" \
   "stageLevel=3&gameMode=1&stageArea=0&stageReady=1;player.state=2;stageArea=5;stageArea=5&music=BGM/star4.ogg;stageArea=6;stageArea=0&player.x=4500&player.y=-3000" \
   "gameMode,stageLevel,stageArea,lives,scrollX,player.y,checkpointsPassed"
