#!/usr/bin/env python3
"""Draws the special world's levels (assets/levels/W3L01.json ... W3L05.json).

Tavrin's world is open from the start and asks the most: five challenges for a good player, each
built on one skill taken further than anywhere else, in the order of their presses per 10 s:
flight between roofs, ground that never stands still, held double jumps, a gauntlet of
everything, and last the fast colour rhythm.

Run it from anywhere: python3 tools/world3.py [level ...]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import Course  # noqa: E402

LEVELS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "levels")


def tavrin(scene, start_color="Blue"):
    return Course(scene, start_color, environment="Tavrin")


def pillar(c, x):
    """A pillar over the way that leans with the runner's speed."""
    c.decoration("pillar", "purple", x, c.top + 6.0, 0.6, 2.0,
                 tiltBySpeed={"minRotation": -4, "maxRotation": 8, "minSpeed": 0, "maxSpeed": 9})



def w3l01():
    """Flight: long stretches without gravity between roofs of both colours."""
    c = tavrin("W3L01", "Blue")
    c.run(26, "N", coins=4)
    c.area(c.x - 1, c.x + 20, c.top - 1.5, c.top + 7, ["NoGravity"])
    c.coins(c.x + 3, c.x + 3, c.top + 2.0, 1)
    c.ceiling("R", c.x + 6, c.x + 16, c.top + 6.0)
    c.skip(20, dy=3)
    c.run(12, "R", coins=2)             # 42..54 (top 4)
    c.skip(1.5, dy=-3)
    c.run(12, "N", coins=2)             # 55.5..67.5
    c.checkpoint_here(8, "Blue")        # x 59.5
    c.area(c.x - 1, c.x + 18, c.top - 1.5, c.top + 6, ["NoGravity"])
    c.crystal(c.x + 9, c.top + 0.6)
    c.ceiling("B", c.x + 3, c.x + 15, c.top + 2.8)
    c.skip(18)
    c.run(14, "N", coins=2, coin_margin=(9.0, 2.5))  # 85.5..99.5
    pillar(c, c.x - 5)
    c.checkpoint_here(6, "Blue")        # x 93.5
    c.area(c.x - 1, c.x + 10, c.top - 1.5, c.top + 8, ["NoGravity"], force=(0, 0.05))
    c.crystal(c.x + 5, c.top + 1.8)
    c.skip(14)
    c.run(18, "R", coins=2, coin_margin=(11.0, 2.5))  # 113.5..131.5
    c.checkpoint_here(6, "Red", height=24)  # x 125.5
    c.area(c.x - 1, c.x + 20, c.top - 1.5, c.top + 7, ["NoGravity"])
    c.coins(c.x + 4, c.x + 16, c.top + 0.5, 3)
    c.skip(20)
    c.run(14, "R", coins=2)
    c.skip(1.5)
    c.run(30, "N", coins=3)
    c.finish_here(4)
    return c


def w3l02():
    """Nothing stands still: lifts, seesaws and springs only, one after another."""
    c = tavrin("W3L02", "Red")
    c.run(26, "N", coins=4)
    c.skip(3)
    c.mover("R", c.x, c.x + 5, c.top, offset=(0, 1.2), speed=1 / 10.0, timing=1.0)
    c.x += 5
    c.skip(3)
    c.rotor("B", c.x, c.x + 7, c.top, (0, 0.4), 1 / 14.0, 10.0, timing=0.5)
    c.x += 7
    c.skip(2.5)
    c.spring("R", c.x, c.x + 3, c.top)
    c.x += 3
    c.skip(3)
    c.run(12, "R", coins=2)             # 52.5..64.5
    c.checkpoint_here(6, "Red")         # x 58.5
    c.skip(3)
    c.mover("B", c.x + 1, c.x + 6, c.top, offset=(2.0, 0.8), speed=1 / 12.0, timing=1.0)
    c.crystal(c.x + 3.5, c.top + 3.4)
    c.x += 8
    c.skip(3)
    c.rotor("R", c.x, c.x + 7, c.top, (0, 0.5), 1 / 14.0, -10.0)
    c.x += 7
    c.skip(3)
    c.mover("N", c.x, c.x + 5, c.top, offset=(0, 1.5), speed=1 / 10.0, timing=0.5)
    c.x += 5
    c.skip(3)
    c.run(12, "B", coins=2)             # 96.5..108.5
    pillar(c, c.x - 6)
    c.checkpoint_here(6, "Blue")        # x 102.5
    c.skip(2.5)
    for tag in ("B", "R", "B", "R"):
        c.spring(tag, c.x, c.x + 2.5, c.top)
        c.x += 2.5
        c.skip(2.5)
    c.crystal(c.x - 5, c.top + 3.5)
    c.rotor("N", c.x, c.x + 8, c.top, (0, 0.6), 1 / 16.0, 12.0, timing=0.5)
    c.x += 8
    c.skip(3)
    c.run(12, "R", coins=2)             # 141..153
    c.checkpoint_here(6, "Red")         # x 147
    c.skip(3)
    c.mover("B", c.x, c.x + 5, c.top, offset=(0, 1.2), speed=1 / 10.0)
    c.x += 5
    c.skip(4)
    c.mover("R", c.x, c.x + 5, c.top, offset=(0, 1.2), speed=1 / 10.0, timing=1.0)
    c.x += 5
    c.skip(4)
    c.run(28, "N", coins=3)
    c.finish_here(4)
    return c


def w3l03():
    """Long jumps: pits that only a held double jump clears, onto ground of the other colour."""
    c = tavrin("W3L03", "Blue")
    c.run(26, "N", coins=4)
    pillar(c, 10)
    c.skip(10)
    c.crystal(c.x - 5, c.top + 5.0)
    c.run(14, "B", coins=2)             # 32..46
    c.skip(12)
    c.run(14, "R", coins=2)             # 58..72
    c.checkpoint_here(8, "Red")         # x 64
    c.skip(13, dy=1)
    c.run(12, "B", coins=2)             # 85..97 (top 2)
    c.skip(12, dy=-1)
    c.run(12, "R", coins=2)             # 109..121
    pillar(c, c.x - 6)
    c.checkpoint_here(6, "Red")         # x 115
    c.skip(14, dy=2)
    c.crystal(c.x - 7, c.top + 4.0)
    c.run(12, "B", coins=2)             # 135..147 (top 3)
    c.skip(14, dy=-2)
    c.run(12, "R", coins=2)             # 161..173
    c.checkpoint_here(6, "Red")         # x 167
    c.skip(15)
    c.run(12, "B", coins=2)             # 188..200
    c.skip(12)
    c.run(24, "N", coins=3)
    c.finish_here(4)
    return c


def w3l04():
    """The gauntlet: every idea of the game at its hardest, and a long way to go."""
    c = tavrin("W3L04", "Blue")
    c.run(24, "N", coins=3)
    c.skip(10)
    c.run(10, "B", coins=2)             # 30..40
    for tag in ("R", "B", "R"):
        c.skip(3)
        c.run(4, tag, coins=1, coin_margin=(2.0, 1.0))
    c.skip(3)
    c.run(10, "N", coins=2)             # 64..74
    c.checkpoint_here(5, "Red")         # x 69
    c.skip(2)
    for tag in ("R", "B", "R"):
        c.falling(tag, c.x, c.x + 2.5, c.top, trigger=1.0, disable=6.0)
        c.x += 2.5
        c.skip(2)
    c.crystal(c.x - 7.75, c.top + 4.5)
    c.run(12, "R", coins=2)             # 89.5..101.5
    c.checkpoint_here(6, "Red")         # x 95.5
    c.area(c.x - 1, c.x + 18, c.top - 1.5, c.top + 7, ["NoGravity"])
    c.coins(c.x + 3, c.x + 7, c.top + 2.0, 2)
    c.ceiling("B", c.x + 6, c.x + 14, c.top + 6.5)
    c.skip(18, dy=3)
    c.run(10, "R", coins=2, coin_margin=(8.0, 1.0))  # 119.5..129.5 (top 4), where the flight lands
    c.skip(1.5, dy=-3)
    x0 = c.run(18, "R")                 # 131..149
    c.coins(x0 + 6, x0 + 12, c.top + 0.5, 3)
    c.checkpoint(x0 + 12, c.top, "Red")  # x 143: a run-up to the jump onto the lift
    c.skip(3)
    c.mover("B", c.x + 1, c.x + 6, c.top, offset=(0, 1.0), speed=1 / 12.0, timing=1.0)
    c.x += 8
    c.skip(3)
    c.random_color(c.x, c.x + 4, c.top)
    c.x += 4
    c.skip(3)
    c.spring("N", c.x, c.x + 3, c.top)
    c.x += 3
    c.skip(3)
    c.run(12, "B", coins=2)             # 173..185
    c.checkpoint_here(6, "Blue")        # x 179
    c.skip(12, dy=1)
    c.crystal(c.x - 6, c.top + 4.5)
    c.run(10, "R", coins=2)             # 197..207 (top 2)
    c.skip(2.5)
    c.rotor("B", c.x, c.x + 7, c.top, (0, 0.5), 1 / 14.0, 10.0)
    c.x += 7
    c.skip(3, dy=-1)
    c.lock("N", "R", c.x, c.x + 10, c.top - 1, c.top)
    c.coins(c.x + 4, c.x + 8, c.top + 0.5, 2)
    c.x += 10
    c.skip(4)
    x0 = c.run(26, "N", coins=3)
    c.spike(x0 + 9, c.top)              # one more jump after the lock
    pillar(c, c.x - 14)
    c.finish_here(4)
    return c


def w3l05():
    """The rhythm: short floors of changing colour with short pits, a switch every half second."""
    c = tavrin("W3L05", "Red")
    c.run(26, "N", coins=4)
    c.skip(3)
    for tag in ("R", "B", "R", "B", "R", "B"):
        c.run(5, tag, coins=1, coin_margin=(2.5, 1.0))
        c.skip(3)
    c.run(12, "N", coins=2)             # 70..82
    c.checkpoint_here(6, "Blue")        # x 76
    c.skip(3)
    for i, tag in enumerate(("B", "R", "B", "R", "B", "R", "B")):
        c.run(4, tag, coins=1 if i < 6 else 0, coin_margin=(2.0, 1.0))
        c.skip(3)
    c.crystal(c.x - 10, c.top + 3.5)
    c.coin(c.x - 5.5, c.top + 4.0)      # at the top of the double jump that takes the crystal
    c.run(12, "N", coins=2)             # 134..146
    pillar(c, c.x - 6)
    c.checkpoint_here(6, "Red")         # x 140
    c.skip(3)
    for tag in ("R", "B", "R", "B"):
        c.run(5, tag, coins=1, coin_margin=(2.5, 1.0))
        c.skip(3)
    c.crystal(c.x - 2, c.top + 3.0)
    c.run(26, "N", coins=3)
    c.finish_here(4)
    return c

LEVELS = {f.__name__.upper(): f for f in (w3l01, w3l02, w3l03, w3l04, w3l05)}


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
