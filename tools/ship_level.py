#!/usr/bin/env python3
"""Measures levels and makes what ships with them: the replay (`quillibar-search`), the plain
run without late-switch kicks (`--plain`), the checkpoint replays (tools/checkpoint_runs.py), the
no-switch replay (tools/noswitch_runs.py), and the medal times from those runs, written into the
catalogue for levels it lists.

    python3 tools/ship_level.py [--build DIR] [--jobs N] [--keep] LEVEL ...   (LEVEL: W0L06, ...)

--keep starts the search from the level's shipped replay instead of from no presses.
Prints one line per level for the table in assets/levels/README.md.

Medals: gold is the replay's time plus at least 0.25 s, rounded up to the next 0.05 s; silver the
plain run's time plus about 1.2 s, rounded to the nearest 0.5 s, and at least 0.5 s over gold.
"""

import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CATALOGUE = os.path.join(ROOT, "assets", "GameStaticData.json")


def medals(replay_time, plain_time):
    gold = math.ceil(round((replay_time + 0.25) / 0.05, 6)) * 0.05
    silver = max(round((plain_time + 1.2) / 0.5) * 0.5, math.ceil((gold + 0.5) / 0.5) * 0.5)
    return round(gold, 2), round(silver, 2)


def actions(path):
    return sum(1 for line in open(path) if line.strip() and line.split()[0].isdigit() and "up" not in line)


def search(tool, level, out, jobs, extra):
    done = subprocess.run([tool, "--level", level, "--out", out, "--jobs", str(jobs), "--quiet"] + extra,
                          capture_output=True, text=True)
    if done.returncode != 0:
        return None
    return json.loads(done.stdout)


def set_medals(scene, gold, silver):
    with open(CATALOGUE) as f:
        text = f.read()
    catalogue = json.loads(text)
    for world in catalogue["worlds"]:
        for level in world["levels"]:
            if level["sceneName"] == scene:
                level["timeForGoldMedal"] = gold
                level["timeForSilverMedal"] = silver
                with open(CATALOGUE, "w") as f:
                    f.write(json.dumps(catalogue, indent=2, ensure_ascii=False) + "\n")
                return True
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("levels", nargs="+")
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "test"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    tool = os.path.join(args.build, "app", "quillibar-search", "quillibar-search")
    failed = False
    for name in args.levels:
        level = os.path.join(ROOT, "assets", "levels", name + ".json")
        replay = os.path.join(ROOT, "assets", "replays", name + ".replay")
        start = ["--start", replay] if args.keep and os.path.exists(replay) else []
        fast = search(tool, level, replay + ".new", args.jobs, start)
        if not fast:
            partial = os.path.join("/tmp", name + ".replay.partial")
            if os.path.exists(replay + ".new.partial"):
                os.replace(replay + ".new.partial", partial)
            print("%s: no complete run found (best try in %s)" % (name, partial))
            failed = True
            continue
        os.replace(replay + ".new", replay)
        with tempfile.TemporaryDirectory() as folder:
            plain = search(tool, level, os.path.join(folder, "plain.replay"), args.jobs, ["--plain", "--start", replay])
        plain_time = plain["time"] if plain else float("nan")
        doc = json.load(open(level))
        length = doc["finish"]["pos"][0] - doc["playerStart"][0]
        gold, silver = medals(fast["time"], plain_time if plain else fast["time"] + 0.5)
        listed = set_medals(name, gold, silver)
        presses = actions(replay)
        print("| %s | %.1f | %.2f | %.2f | %.2f | %.1f | %d presses, %.1f per 10 s |%s" %
              (name, length, fast["time"], plain_time, gold, silver, presses, presses * 10.0 / fast["time"],
               "" if listed else " (not in the catalogue)"))
        cp = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "checkpoint_runs.py"), "--build", args.build,
                             "--jobs", str(args.jobs), name], capture_output=True, text=True)
        for line in cp.stdout.splitlines():
            print("   " + line)
        ns = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "noswitch_runs.py"), "--build", args.build,
                             "--jobs", str(args.jobs), name], capture_output=True, text=True)
        for line in ns.stdout.splitlines():
            print("   " + line)
        failed = failed or cp.returncode != 0 or ns.returncode != 0 or not plain
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
