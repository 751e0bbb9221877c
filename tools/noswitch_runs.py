#!/usr/bin/env python3
"""Makes the no-switch replays of levels: a finish without the colour switch in the attempt after
the shipped replay's finish with every coin and crystal, when the level's locks are open.

The search starts from the shipped replay without its switches (`quillibar-search --after
<shipped replay> --no-switch`) and repairs it where the runner no longer gets through. The replays
are written to assets/replays/<level>.noswitch.replay.

    python3 tools/noswitch_runs.py [--build DIR] [--jobs N] LEVEL ...   (LEVEL: W0L03, ...)
"""

import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("levels", nargs="+")
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "test"))
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--budget", type=int, default=6000)
    args = parser.parse_args()
    search = os.path.join(args.build, "app", "quillibar-search", "quillibar-search")
    failed = False
    for name in args.levels:
        level = os.path.join(ROOT, "assets", "levels", name + ".json")
        shipped = os.path.join(ROOT, "assets", "replays", name + ".replay")
        out = os.path.join(ROOT, "assets", "replays", name + ".noswitch.replay")
        start = out if os.path.exists(out) else shipped
        done = subprocess.run([search, "--level", level, "--after", shipped, "--no-switch", "--start", start,
                               "--out", out + ".new", "--jobs", str(args.jobs), "--budget", str(args.budget),
                               "--quiet"], capture_output=True, text=True)
        if done.returncode == 0:
            os.replace(out + ".new", out)
            result = json.loads(done.stdout)
            print("%s: no-switch run of %.2f s, %d presses, %d tries" %
                  (name, result["time"], result["presses"], result["tries"]))
        else:
            if os.path.exists(out + ".new.partial"):  # the best try, in /tmp for --trace
                os.replace(out + ".new.partial", os.path.join("/tmp", name + ".noswitch.replay.partial"))
            lines = done.stderr.strip().splitlines()
            print("%s: %s" % (name, lines[-1] if lines else "the search failed"))
            failed = True
        if os.path.exists(out + ".new"):
            os.remove(out + ".new")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
