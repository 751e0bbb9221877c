#!/usr/bin/env python3
"""Draws the Halloween world's levels (assets/levels/W2L01.json ... W2L04.json).

Four levels for a runner who has been through the ocean and the jungle, in the order of their
presses per 10 s: the witch's flight without gravity, lanterns on ropes with ghosts of random
colour, tombstones that fall, and a last level that asks for all of it.

Run it from anywhere: python3 tools/world2.py [level ...]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import Course  # noqa: E402

LEVELS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "levels")


def halloween(scene, start_color="Blue"):
    return Course(scene, start_color, environment="Halloween")


def gravestone(c, x):
    """A gravestone beside the way that tips back as the runner passes, and stays tipped."""
    c.decoration("box", "stone", x, c.top + 0.9, 0.7, 1.2,
                 tiltByDistance={"endRotation": [0, 0, 25], "startDistance": 3, "stopWhenPassed": True})


def lantern(c, tag, x0, x1, offset, speed, timing=0.0, rope=5.0):
    lift = c.mover(tag, x0, x1, c.top, offset=offset, speed=speed, timing=timing)
    c.hang((x0 + x1) / 2, c.top + rope, lift, attach=(0, 0.25), color="black")
    return lift



def w2l01():
    """The witch's flight: stretches without gravity between red and blue roofs, and slow time
    for the thickest of them."""
    c = halloween("W2L01", "Red")
    c.run(28, "N", coins=4)
    c.area(c.x - 1, c.x + 16, c.top - 1.5, c.top + 6, ["NoGravity"])
    c.coins(c.x + 4, c.x + 12, c.top + 0.5, 3)
    c.skip(16)
    c.run(14, "R", coins=2)             # 40..54
    c.checkpoint_here(10, "Red")        # x 44
    c.area(c.x - 1, c.x + 18, c.top - 1.5, c.top + 7, ["NoGravity"])
    c.coin(c.x + 3, c.top + 2.0)        # on the rise of a jump taken at the floor's end
    c.coin(c.x + 6.5, c.top + 3.5)
    c.ceiling("R", c.x + 6, c.x + 14, c.top + 6.5)
    c.skip(18, dy=3)
    c.run(14, "R", coins=2)             # 72..86 (top 4)
    c.skip(1.5, dy=-3)
    c.run(14, "N", coins=2)             # 87.5..101.5
    gravestone(c, c.x - 4)
    c.checkpoint_here(10, "Blue")       # x 91.5
    c.speed_up("SlowTime", c.x - 4, c.top + 0.5, 0)
    c.area(c.x - 1, c.x + 16, c.top - 1.5, c.top + 6, ["NoGravity"])
    c.crystal(c.x + 8, c.top + 0.6)
    c.ceiling("R", c.x + 3, c.x + 13, c.top + 3.0)
    c.skip(16)
    c.run(16, "R", coins=2, coin_margin=(9.0, 2.5))  # 117.5..133.5
    c.checkpoint_here(8, "Red")         # x 125.5
    c.skip(1.5, dy=-0.5)
    x0 = c.run(20, "R")                 # 135..155 (top 0.5)
    c.coins(x0 + 6, x0 + 14, c.top + 0.5, 3)
    c.skip(4.5)
    c.area(c.x - 1, c.x + 9, c.top - 1.5, c.top + 8, ["NoGravity"], force=(0, 0.05))
    c.crystal(c.x + 5, c.top + 3.5)
    c.skip(14)
    c.run(30, "R", coins=2, coin_margin=(11.0, 6.0))
    c.finish_here(4)
    return c


def w2l02():
    """Lanterns and ghosts: lifts on ropes, and ghostly stones red or blue anew on every
    attempt."""
    c = halloween("W2L02", "Blue")
    c.run(28, "N", coins=4)
    c.skip(3)
    lantern(c, "N", c.x, c.x + 6, (0, 1.0), 1 / 12.0, timing=1.0)
    c.x += 6
    c.skip(3)
    c.random_color(c.x, c.x + 5, c.top)
    c.x += 5
    c.skip(3)
    c.run(14, "N", coins=2)             # 44..58
    c.checkpoint_here(8, "Blue")        # x 50
    c.skip(3)
    lantern(c, "R", c.x + 1, c.x + 6, (2.0, 0.6), 1 / 14.0, timing=1.0)
    c.crystal(c.x + 3.5, c.top + 3.4)
    c.x += 8
    c.skip(3)
    for _ in range(2):
        c.random_color(c.x, c.x + 4, c.top)
        c.coin(c.x + 2, c.top + 0.5)
        c.x += 4
        c.skip(3)
    c.run(14, "B", coins=2)             # 83..97
    gravestone(c, c.x - 7)
    c.checkpoint_here(8, "Blue")        # x 89
    c.skip(3, dy=1)
    lantern(c, "B", c.x, c.x + 6, (0, 1.2), 1 / 12.0)
    c.x += 6
    c.skip(3, dy=1)
    c.random_color(c.x, c.x + 5, c.top)
    c.x += 5
    c.skip(3, dy=-2)
    c.run(14, "R", coins=2)             # 114..128
    c.checkpoint_here(8, "Red")         # x 120
    c.skip(3)
    c.gate(c.x - 1.5, c.top + 3)
    lantern(c, "B", c.x + 1, c.x + 6, (2.0, 0), 1 / 16.0)
    c.x += 8
    c.skip(3)
    c.random_color(c.x, c.x + 4, c.top)
    c.x += 4
    c.skip(4)
    c.crystal(c.x - 2, c.top - 0.3)
    c.run(32, "N", coins=4)
    gravestone(c, c.x - 22)
    c.finish_here(4)
    return c


def w2l03():
    """Tombstones: slabs that fall under the runner, in groups that a held double jump spans."""
    c = halloween("W2L03", "Red")
    c.run(28, "N", coins=4)
    gravestone(c, 8)
    gravestone(c, 18)
    c.skip(2)
    for tag in ("N", "R"):
        c.falling(tag, c.x, c.x + 3, c.top, trigger=1.5, disable=6.0)
        c.coin(c.x + 1.5, c.top + 0.5)
        c.x += 3
        c.skip(2)
    c.run(16, "R", coins=2)             # 34..50
    c.checkpoint_here(10, "Red")        # x 40
    c.skip(2)
    for tag in ("B", "R", "B"):
        c.falling(tag, c.x, c.x + 2.5, c.top, trigger=1.0, disable=6.0)
        c.coin(c.x + 1.25, c.top + 0.5)
        c.x += 2.5
        c.skip(2)
    c.gate(c.x - 1, c.top + 3)          # blue to red before the floor
    c.run(16, "R", coins=2)             # 65.5..81.5
    gravestone(c, c.x - 6)
    c.checkpoint_here(4, "Red")         # x 77.5: past where a run lands after the slabs
    c.skip(2, dy=1)
    for dy, tag in ((0.0, "B"), (1.0, "N"), (1.0, "B")):
        c.top += dy
        c.falling(tag, c.x, c.x + 2.5, c.top, trigger=1.0, disable=6.0)
        c.x += 2.5
        c.skip(2)
    c.crystal(c.x - 7, c.top + 3.5)
    c.run(16, "B", coins=2)             # 97..113 (top 4)
    c.checkpoint_here(10, "Blue")       # x 103
    c.skip(2, dy=-1)
    for tag in ("R", "B", "R"):
        c.falling(tag, c.x, c.x + 2.5, c.top, trigger=1.0, disable=6.0)
        c.x += 2.5
        c.skip(2)
    c.crystal(c.x - 7.75, c.top + 4.5)
    c.run(16, "R", coins=2)             # 128.5..144.5 (top 3)
    c.checkpoint_here(8, "Red")         # x 136.5
    c.skip(5, dy=-2)
    c.run(12, "B", coins=2)
    c.skip(5)
    c.run(30, "N", coins=4)
    gravestone(c, c.x - 20)
    c.finish_here(4)
    return c


def w2l04():
    """The graveyard's last stretch: everything of the night, quickly, with few rests."""
    c = halloween("W2L04", "Blue")
    c.run(24, "N", coins=3)
    gravestone(c, 10)
    c.skip(3)
    c.random_color(c.x, c.x + 4, c.top)
    c.x += 4
    c.skip(3)
    lantern(c, "R", c.x + 1, c.x + 6, (2.0, 0.6), 1 / 14.0, timing=1.0)
    c.x += 8
    c.skip(3)
    c.run(12, "R", coins=2)             # 42..54
    c.checkpoint_here(8, "Red")         # x 46
    c.skip(2)
    for tag in ("B", "R", "B"):
        c.falling(tag, c.x, c.x + 2.5, c.top, trigger=1.0, disable=6.0)
        c.x += 2.5
        c.skip(2)
    c.crystal(c.x - 7.75, c.top + 4.3)
    c.run(12, "B", coins=2)             # 69.5..81.5
    c.checkpoint_here(2, "Blue")        # x 79.5: past where a run lands after the slabs
    c.skip(2)
    c.rotor("R", c.x, c.x + 8, c.top, (0, 0.5), 1 / 16.0, 10.0)
    c.x += 8
    c.skip(2)
    c.spring("B", c.x, c.x + 3, c.top)
    c.x += 3
    c.skip(3)
    x0 = c.run(20, "N")                 # 98.5..118.5
    c.ceiling("B", x0 + 4, x0 + 14, c.top + 1.6)
    c.coin(x0 + 6, c.top + 0.5)
    c.spike(x0 + 9, c.top)
    c.coin(x0 + 12, c.top + 0.5)
    c.checkpoint(x0 + 17, c.top, "Blue")  # x 115.5
    c.area(c.x - 1, c.x + 14, c.top - 1.5, c.top + 6, ["NoGravity"])
    c.crystal(c.x + 7, c.top + 0.6)
    c.skip(14)
    c.gate(c.x - 1.5, c.top + 3)
    c.run(14, "R", coins=2, coin_margin=(8.0, 2.5))  # 132.5..146.5
    c.skip(1.5, dy=-0.5)
    c.area(c.x, c.x + 16, c.top - 1.5, c.top + 5, ["NoAcceleration", "NoFriction"])
    x0 = c.run(16, "B")                 # 148..164 (top 0.5)
    c.spike(x0 + 7, c.top)
    c.coins(x0 + 10, x0 + 13, c.top + 0.5, 2)
    c.checkpoint(x0 + 12, c.top, "Blue")  # x 160
    c.skip(4, dy=0.5)
    c.run(12, "N", coins=2, coin_margin=(5.0, 3.0))
    c.skip(4)
    c.random_color(c.x, c.x + 4, c.top)
    c.x += 4
    c.skip(4)
    x0 = c.run(26, "N", coins=3)
    c.spike(x0 + 9, c.top)              # a last jump among the graves
    gravestone(c, c.x - 16)
    c.finish_here(4)
    return c

LEVELS = {f.__name__.upper(): f for f in (w2l01, w2l02, w2l03, w2l04)}


def main(names):
    for name in names or sorted(LEVELS):
        level = LEVELS[name]()
        if not level.tutorial:
            level.open_colours()  # the way without the switch, once coins and crystals are won
        path = os.path.join(LEVELS_DIR, name + ".json")
        level.write(path)
        print("%s: finish at x %.1f, %d objects" % (path, level.finish["pos"][0], len(level.objects)))


if __name__ == "__main__":
    main(sys.argv[1:])
