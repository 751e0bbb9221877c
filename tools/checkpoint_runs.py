#!/usr/bin/env python3
"""Makes the checkpoint replays of levels: for every checkpoint with one-shot pieces (falling
platforms, speed-up pickups) between it and the next checkpoint, a run that dies after
passing them and still finishes from the checkpoint.

The run takes the level's shipped replay up to where the runner stands past those pieces on
ground of its own colour, switches there (switching on ground of the old colour kills), and lets
`quillibar-search --checkpoint-run` find the way on from the checkpoint. The replays are written
to assets/replays/<level>.checkpoint-<n>.replay, n counting the level's checkpoints from 1 by x.

    python3 tools/checkpoint_runs.py [--build DIR] [--jobs N] LEVEL ...   (LEVEL: W0L06, ...)
"""

import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ONE_SHOT = ("falling", "speedUp")  # a lock is open or shut for a whole attempt


def right_edge(obj):
    return obj["pos"][0] + obj.get("size", [0.6, 0.6])[0] / 2.0


def sections(level):
    """(checkpoint number, checkpoint x, next checkpoint or finish x, x past the last one-shot)"""
    checkpoints = sorted(o["pos"][0] for o in level["objects"] if o["type"] == "checkpoint")
    ends = checkpoints[1:] + [level["finish"]["pos"][0]]
    result = []
    for n, (x0, x1) in enumerate(zip(checkpoints, ends), start=1):
        inside = [right_edge(o) for o in level["objects"] if o["type"] in ONE_SHOT and x0 < o["pos"][0] < x1]
        if inside:
            result.append((n, x0, x1, max(inside)))
    return result


def read_replay(path):
    seed, actions = 0, []
    for line in open(path):
        line = line.strip()
        if not line or line.startswith("#") or line.startswith("quillibar-replay"):
            continue
        if line.startswith("seed"):
            seed = int(line.split()[1])
            continue
        frame, action = line.split(None, 1)
        actions.append((int(frame), action))
    return seed, actions


def write_replay(path, seed, actions):
    with open(path, "w") as out:
        out.write("quillibar-replay 1\nseed %d\n" % seed)
        for frame, action in actions:
            out.write("%d %s\n" % (frame, action))


def trace(search, level_path, replay_path):
    """Frames of the replay: (frame, x, ground tag or None, colour)."""
    text = subprocess.run([search, "--level", level_path, "--trace", replay_path, "--every", "1"],
                          capture_output=True, text=True, check=True).stdout
    rows, ground, colour = [], None, None
    for line in text.splitlines():
        parts = line.split()
        if len(parts) < 3 or parts[1] != "x":
            continue
        for word in parts:
            if word.startswith("ground:"):
                ground = None if word == "ground:-" else word[7:]
            if word.startswith("colour:"):
                colour = word[7:]
        rows.append((int(parts[0]), float(parts[2]), ground, colour))
    return rows


def death_prefix(actions, rows, past, before):
    """The replay's presses up to a frame where the runner stands past `past` (and well before
    `before`) on ground of its own colour, and a switch there."""
    for i, (frame, x, ground, colour) in enumerate(rows):
        ahead = rows[i:i + 25]
        # On its own colour, and still on that ground half a second on, so that the switch
        # cannot be saved by running off the edge.
        if past + 0.5 < x < before - 3.0 and ground == colour + "Ground" and len(ahead) == 25 and \
                all(g == ground for _, _, g, _ in ahead):
            kept = [(f, a) for f, a in actions if f <= frame]
            if kept and (kept[-1][1] == "jump down" or kept[-1][0] > frame - 15):
                continue  # a jump still held, or a switch of the run's own just made
            return kept + [(frame, "switch")]
    # No such ground: stop pressing where the runner stands past them, and let what comes next
    # (a pit, a spike) end the run.
    for frame, x, ground, colour in rows:
        kept = [(f, a) for f, a in actions if f <= frame]
        if past + 0.5 < x < before - 3.0 and ground and not (kept and (kept[-1][1] == "jump down" or
                                                                       kept[-1][0] > frame - 15)):
            return kept
    return None


def died_inside(sim, level_path, replay_path, past, before):
    result = json.loads(subprocess.run([sim, "--level", level_path, "--replay", replay_path],
                                       capture_output=True, text=True).stdout)
    places = result.get("deathsAt", [])
    return result["result"] == "finished" and len(places) == 1 and past < places[0] < before, result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("levels", nargs="+")
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "test"))
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    search = os.path.join(args.build, "app", "quillibar-search", "quillibar-search")
    sim = os.path.join(args.build, "app", "quillibar-sim", "quillibar-sim")
    failed = False
    for name in args.levels:
        level_path = os.path.join(ROOT, "assets", "levels", name + ".json")
        replay_path = os.path.join(ROOT, "assets", "replays", name + ".replay")
        level = json.load(open(level_path))
        seed, actions = read_replay(replay_path)
        rows = trace(search, level_path, replay_path)
        for n, x0, x1, past in sections(level):
            out = os.path.join(ROOT, "assets", "replays", "%s.checkpoint-%d.replay" % (name, n))
            prefix = death_prefix(actions, rows, past, x1)
            if prefix is None:
                print("%s checkpoint %d (x %.1f): the replay never stands on its own colour past x %.1f" %
                      (name, n, x0, past))
                failed = True
                continue
            start = out + ".start"
            write_replay(start, seed, prefix)
            done = subprocess.run([search, "--level", level_path, "--start", start, "--checkpoint-run", "--out", out,
                                   "--jobs", str(args.jobs), "--quiet"], capture_output=True, text=True)
            os.remove(start)
            if os.path.exists(out + ".partial"):  # the best try of a failed search: in /tmp, for --trace
                os.replace(out + ".partial", os.path.join("/tmp", os.path.basename(out) + ".partial"))
            print("%s checkpoint %d (x %.1f): %s" % (name, n, x0,
                                                     done.stdout.strip() or done.stderr.strip().splitlines()[-1]))
            failed = failed or done.returncode != 0
            if done.returncode == 0:
                inside, result = died_inside(sim, level_path, out, past, x1)
                if not inside:
                    print("  but it does not die once between x %.1f and %.1f: %s" % (past, x1, json.dumps(result)))
                    os.remove(out)
                    failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
