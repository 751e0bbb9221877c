#!/usr/bin/env python3
"""Makes the world thumbnails (assets/ui/thumb_<world>.png) from frames of the game: each world's
chosen level is played with its shipped replay in a window under Xvfb, one frame is saved at
1920x1080, and `quillibar-uiart --thumbnail` scales its middle into the 640x360 thumbnail.

    python3 tools/world_thumbnails.py [--build DIR] [world ...]   (world: ocean, jungle, ...)

Needs xvfb-run. Look at the pictures after a change of the levels or of the look.
"""

import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# world name: (world number, level number, level scene, frame of the replay)
SHOTS = {
    "ocean": (0, 4, "W0L05", 330),
    "jungle": (1, 4, "W1L05", 420),
    "halloween": (2, 1, "W2L02", 400),
    "tavrin": (3, 1, "W3L02", 380),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("worlds", nargs="*", default=sorted(SHOTS))
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "test"))
    args = parser.parse_args()
    game = os.path.join(args.build, "app", "quillibar", "quillibar")
    uiart = os.path.join(args.build, "app", "quillibar-uiart", "quillibar-uiart")
    failed = False
    for world in args.worlds:
        world_num, level_num, scene, frame_num = SHOTS[world]
        with tempfile.TemporaryDirectory() as folder:
            frame = os.path.join(folder, "frame.png")
            shot = subprocess.run(
                ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", game, "--data-dir", os.path.join(folder, "data"),
                 "--world", str(world_num), "--level-num", str(level_num), "--seed", "0",
                 "--replay", os.path.join(ROOT, "assets", "replays", scene + ".replay"), "--screen", "1920x1080",
                 "--screenshot", frame, "--screenshot-frame", str(frame_num)],
                capture_output=True, text=True)
            out = os.path.join(ROOT, "assets", "ui", "thumb_%s.png" % world)
            if shot.returncode != 0 or not os.path.exists(frame) or \
                    subprocess.run([uiart, "--thumbnail", frame, out]).returncode != 0:
                print("%s: no thumbnail (%s)" % (world, shot.stderr.strip().splitlines()[-1:]))
                failed = True
                continue
            print("%s: %s from frame %d of %s" % (world, os.path.relpath(out, ROOT), frame_num, scene))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
