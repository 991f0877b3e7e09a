#!/usr/bin/env python3
"""Writes the replays of stages 2-2, 2-3 and 2-4 (tests/replays/2-*.replay).

Each replay starts at the title, picks its stage with the digit key and plays
on through a chain of goals; every stretch of keys between two goals is found
by the search tool (tools/design3_solve, built by tools/design3_build.sh). The
finished replay is then played by the game itself with a trace, and its
#expect lines are taken from that trace: the frames where the area changes,
and the outcome at the end.

    tools/design3_replays.py [BUILD_DIR] [NAME...]
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# name: (stage digit, what it proves, [(goals, avoid, frames of plain keys after it)], end expectations)
# A goal entry may also be ("keys", "KEYS", frames): keys held as they are, no search.
REPLAYS = {
    "2-2": ("6", "Stage 2-2 from the title: down the pipe, through the dungeon and its side pipe, to the goal "
            "and the intro of 2-3.",
            [(["area=1"], [], 0), (["x>=377000", "y>=27000"], [], 0), (["area=2"], [], 0),
             (["state=300"], [], 0), ("keys", "-", 260)],
            ["gameMode=10", "stageWorld=2", "stageLevel=3", "stageArea=0", "lives=2"]),
    "2-3": ("7", "Stage 2-3 from the title: over the mushrooms and the wall to the goal and the intro of 2-4.",
            [(["state=300"], [], 0), ("keys", "-", 260)],
            ["gameMode=10", "stageWorld=2", "stageLevel=4", "stageArea=0", "lives=2"]),
    "2-4": ("8", "Stage 2-4 from the title: the high pipe to area 1, the side pipe to area 2, the bridge and "
            "the switch, the last castle walk and the ending.",
            [(["area=1"], ["area=10"], 0), (["area=2"], [], 0), (["state=301"], ["area=12"], 0),
             ("keys", "-", 450)],
            ["gameMode=2", "stageWorld=2", "stageLevel=4", "stageArea=2"]),
    "2-4-10": ("8", "Stage 2-4: the pipe in the floor of the gate leads to area 10, which is the gate again, "
               "entered at its exit; then on to area 1.",
               [(["area=10"], [], 0), ("keys", "-", 45), (["area=1"], ["area=10"], 0), ("keys", "-", 45)],
               ["gameMode=1", "stageArea=1", "player.x=4500", "player.y=33000", "lives=2"]),
    "2-4-12a": ("8", "Stage 2-4: in area 2 the first clay pipe leads back to the gate (area 12, built as area 0 "
                "at its exit).",
                [(["area=1"], ["area=10"], 0), (["area=2"], [], 0), (["area=12"], [], 0), ("keys", "-", 45)],
                ["gameMode=1", "stageArea=0", "player.x=19500", "lives=2"]),
    "2-4-12b": ("8", "Stage 2-4: in area 2, past the first clay pipe and the fire bars, the second clay pipe "
                "also leads back to the gate.",
                [(["area=1"], ["area=10"], 0), (["area=2"], [], 0), (["x>=150000"], ["area=12"], 0),
                 (["area=12"], [], 0), ("keys", "-", 45)],
                ["gameMode=1", "stageArea=0", "player.x=19500", "lives=2"]),
    "2-2-traps": ("6", "Stage 2-2, two traps: the ground over the pit gives way (a death in area 0), then in the "
                  "dungeon the first side pipe spits the player out (a death in area 1, which restarts at the "
                  "second checkpoint of area 1).",
                  [("keys", "right", 60), ("keys", "-", 160), (["area=1"], [], 0), (["checkpoints=1"], [], 0),
                   (["checkpoints=2"], [], 0), (["state=100", "x>=320000", "x<=330000"], [], 0),
                   ("keys", "-", 240)],
                  ["gameMode=1", "stageArea=1", "lives=0", "checkpointsPassed=2", "player.x=21000",
                   "scrollX=263200"]),
    "2-3-spring": ("7", "Stage 2-3: past the checkpoint, the spring at the foot of the wall throws the player out "
                   "of the top of the screen; he starts again at the checkpoint.",
                   [(["checkpoints=1"], [], 0), (["state=3"], [], 0), ("keys", "-", 240)],
                   ["gameMode=1", "stageArea=0", "lives=1", "checkpointsPassed=1", "player.x=21000",
                    "scrollX=121100"]),
    "2-4-lava": ("8", "Stage 2-4: the floor of the gate gives way over the lava; the lava line takes the player "
                 "with his last word, and the gate is built again.",
                 [("keys", "right", 90), ("keys", "-", 150)],
                 ["gameMode=1", "stageArea=0", "lives=1", "player.x=7500"]),
}


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def play_trace(game, replay_text):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "r.replay")
        trace = os.path.join(tmp, "t.jsonl")
        with open(path, "w") as f:
            f.write(replay_text)
        run([game, "--headless", "--seed", "1", "--replay", path, "--trace", trace],
            cwd=os.path.join(HERE, "assets"), stdout=subprocess.DEVNULL)
        with open(trace) as f:
            return [json.loads(line) for line in f]


def build(name, build_dir):
    digit, about, steps, end = REPLAYS[name]
    solver = os.path.join(build_dir, "design3_solve")
    game = os.path.join(build_dir, "pelkin")
    text = "pelkin-replay 1\nseed 1\n1 %s+enter\n31 -\n" % digit
    with tempfile.TemporaryDirectory() as tmp:
        for step in steps:
            if step[0] == "keys":
                text += "%d %s\n" % (step[2], step[1])
                continue
            goals, avoid, _ = step
            prefix = os.path.join(tmp, "prefix.replay")
            out = os.path.join(tmp, "out.replay")
            with open(prefix, "w") as f:
                f.write(text)
            cmd = [solver, "--prefix", prefix, "--out", out, "--beam", "500", "--steps", "400"]
            for g in goals:
                cmd += ["--goal", g]
            for a in avoid:
                cmd += ["--avoid", a]
            run(cmd, cwd=os.path.join(HERE, "assets"), stderr=subprocess.DEVNULL)
            with open(out) as f:
                text = f.read()
    trace = play_trace(game, text)
    lines = [l for l in text.splitlines() if l and not l.startswith("#")]
    body = "\n".join(lines[:2] + ["# " + about, "# frames  keys held during them"] + lines[2:]) + "\n"
    # the frames where the area changes, and the outcome at the end
    expects = []
    for prev, cur in zip(trace, trace[1:]):
        f = cur["frame"]
        if cur["stageArea"] != prev["stageArea"] and cur["gameMode"] == 1:
            expects.append("#expect %d stageArea=%d" % (f, cur["stageArea"]))
        if cur["stageReady"] == 1 and prev["stageReady"] == 0 and cur["gameMode"] == 1:
            expects.append("#expect %d player.x=%d player.y=%d scrollX=%d" %
                           (f, cur["player.x"], cur["player.y"], cur["scrollX"]))
        st = cur["player.state"]
        if st != prev["player.state"] and st in (3, 100, 200, 300, 301) and cur["gameMode"] == 1:
            speech = " player.speechId=%d" % cur["player.speechId"] if st == 200 and cur["player.speechTimer"] > 0 else ""
            expects.append("#expect %d player.state=%d%s" % (f, st, speech))
        if cur["gameMode"] != prev["gameMode"] and cur["gameMode"] in (2, 10) and prev["gameMode"] == 1:
            expects.append("#expect %d gameMode=%d" % (cur["frame"], cur["gameMode"]))
    last = trace[-1]
    for e in end:
        k, v = e.split("=")
        if str(last[k]) != v:
            raise SystemExit("%s: at the end %s is %s, not %s" % (name, k, last[k], v))
    expects.append("#expect end " + " ".join(end))
    return body + "\n".join(expects) + "\n"


def main(argv):
    build_dir = argv[1] if len(argv) > 1 else os.path.join(HERE, "build")
    names = argv[2:] or list(REPLAYS)
    for name in names:
        text = build(name, build_dir)
        with open(os.path.join(HERE, "tests", "replays", name + ".replay"), "w") as f:
            f.write(text)
        print("wrote", name)


if __name__ == "__main__":
    main(sys.argv)
