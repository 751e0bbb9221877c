#!/usr/bin/env python3
"""Measures how hard levels are by how little room their shipped replays leave: every press of
the replay (a jump with its release, or a switch) is moved 3 frames (0.06 s) earlier and later, one
at a time, and the share of those runs that no longer finish without a death is the level's
precision figure (0 to 1; higher is harder). Also prints presses per 10 s of the replay.

    python3 tools/difficulty.py [--build DIR] [--shift N] LEVEL ...   (LEVEL: W0L06, ...)
"""

import argparse
import json
import os
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def read(path):
    header, actions = [], []
    for line in open(path):
        text = line.strip()
        if text and text.split()[0].isdigit():
            frame, action = text.split(None, 1)
            actions.append([int(frame), action])
        elif text:
            header.append(text)
    return header, actions


def presses(actions):
    """Index groups that move together: a jump's down and up, or one switch."""
    groups, open_jump = [], None
    for i, (_, action) in enumerate(actions):
        if action == "jump down":
            open_jump = i
        elif action == "jump up" and open_jump is not None:
            groups.append([open_jump, i])
            open_jump = None
        elif action == "switch":
            groups.append([i])
    return groups


def finishes(sim, level, header, actions):
    with tempfile.NamedTemporaryFile("w", suffix=".replay", delete=False) as out:
        out.write("\n".join(header) + "\n")
        for frame, action in sorted(actions, key=lambda a: a[0]):
            out.write("%d %s\n" % (frame, action))
        path = out.name
    try:
        done = subprocess.run([sim, "--level", level, "--replay", path], capture_output=True, text=True)
        if done.returncode != 0:
            return False
        result = json.loads(done.stdout)
        return result["result"] == "finished" and result["deaths"] == 0
    finally:
        os.remove(path)


def measure(sim, name, shift):
    level = os.path.join(ROOT, "assets", "levels", name + ".json")
    header, actions = read(os.path.join(ROOT, "assets", "replays", name + ".replay"))
    groups = presses(actions)
    failed = tried = 0
    for group in groups:
        for delta in (-shift, shift):
            moved = [list(a) for a in actions]
            for i in group:
                moved[i][0] += delta
            if min(a[0] for a in moved) < 0:
                continue
            tried += 1
            failed += 0 if finishes(sim, level, header, moved) else 1
    done = subprocess.run([sim, "--level", level, "--replay", os.path.join(ROOT, "assets", "replays", name + ".replay")],
                          capture_output=True, text=True)
    time = json.loads(done.stdout)["time"]
    return failed / max(1, tried), len(groups) * 10.0 / time


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("levels", nargs="+")
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "test"))
    parser.add_argument("--shift", type=int, default=3)
    args = parser.parse_args()
    sim = os.path.join(args.build, "app", "quillibar-sim", "quillibar-sim")
    for name in args.levels:
        precision, rate = measure(sim, name, args.shift)
        print("%s precision %.2f, %.1f presses per 10 s" % (name, precision, rate))


if __name__ == "__main__":
    main()
