#!/usr/bin/env python3
"""Draws the jungle world's levels (assets/levels/W1L01.json ... W1L12.json).

The jungle brings what hangs and gives: lifts on ropes, stones on springs, seesaws, logs that
fall, and a canopy to glide over; leaves that lean with the runner's speed and branches that
swing up as it comes. Each level brings one idea, first where a mistake costs little, then with
what came before; the world's last levels are its hardest.

Run it from anywhere: python3 tools/world1.py [level ...]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import Course  # noqa: E402

LEVELS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "levels")


def jungle(scene, start_color="Blue"):
    return Course(scene, start_color, environment="Jungle")


def leaves(c, x0, x1, height=6.0, every=9.0):
    """Leaf clumps high over the way that lean back as the runner speeds past."""
    x = x0
    while x < x1:
        c.decoration("sphere", "green", x, c.top + height, 2.2, 1.2,
                     tiltBySpeed={"minRotation": 0, "maxRotation": 14, "minSpeed": 0, "maxSpeed": 8})
        x += every


def branch(c, x, height=5.0):
    """A branch over the way that swings up out of it as the runner comes, and stays up."""
    c.decoration("box", "brown", x, c.top + height, 3.0, 0.25, rotation=-20,
                 tiltByDistance={"endRotation": [0, 0, 60], "startDistance": 6, "stopWhenPassed": True})


def vine_lift(c, tag, x0, x1, offset, speed, timing=0.0, rope=6.0):
    """A lift held by a rope from a hook `rope` above it."""
    lift = c.mover(tag, x0, x1, c.top, offset=offset, speed=speed, timing=timing)
    c.hang((x0 + x1) / 2, c.top + rope, lift, attach=(0, 0.25))
    return lift


def w1l01():
    """The canopy: stretches without gravity over the treetops, entered flat or rising."""
    c = jungle("W1L01", "Blue")
    c.run(30, "N", coins=4)
    c.area(c.x - 1, c.x + 18, c.top - 1.5, c.top + 6, ["NoGravity"])
    c.coins(c.x + 4, c.x + 14, c.top + 0.5, 3)
    leaves(c, c.x, c.x + 16, 7.0)
    c.skip(18)
    c.run(16, "B", coins=2)             # 44..60
    c.checkpoint_here(12, "Blue")       # x 48
    c.area(c.x - 1, c.x + 18, c.top - 1.5, c.top + 7, ["NoGravity"])
    c.coins(c.x + 3, c.x + 7, c.top + 2.0, 2)
    c.ceiling("R", c.x + 6, c.x + 14, c.top + 6.5)
    c.skip(18, dy=3)
    c.run(16, "R", coins=2)             # 78..94 (top 4)
    c.skip(1.5, dy=-3)
    c.run(16, "N", coins=2)             # 95.5..111.5 (top 1)
    c.checkpoint_here(12, "Red")        # x 99.5
    c.area(c.x - 1, c.x + 16, c.top - 1.5, c.top + 6, ["NoGravity"])
    c.crystal(c.x + 8, c.top + 0.6)
    c.ceiling("B", c.x + 3, c.x + 13, c.top + 3.0)
    c.skip(16)
    c.run(16, "B", coins=2, coin_margin=(9.0, 2.5))  # 127.5..143.5
    c.checkpoint_here(10, "Blue")       # x 133.5
    c.area(c.x - 1, c.x + 9, c.top - 1.5, c.top + 8, ["NoGravity"], force=(0, 0.05))
    c.crystal(c.x + 5, c.top + 2.5)
    c.coin(c.x + 2, c.top + 0.8)
    c.skip(14)
    c.run(36, "R", coins=2, coin_margin=(11.0, 6.0))
    branch(c, c.x - 12, 6.0)
    c.finish_here(4)
    return c


def w1l02():
    """Gates among the vines: gates switch the runner on the way to lifts of the other colour."""
    c = jungle("W1L02", "Blue")
    c.run(30, "N", coins=4)
    c.gate(c.x - 6, c.top + 3)          # blue to red on safe ground
    c.skip(3)
    vine_lift(c, "R", c.x, c.x + 6, (0, 1.0), 1 / 12.0, timing=1.0)
    c.x += 6
    c.skip(3)
    c.run(16, "R", coins=2)             # 35..51
    c.checkpoint_here(10, "Red")        # x 41
    c.skip(4)
    c.gate(c.x - 2, c.top + 3)          # red to blue over the pit
    vine_lift(c, "B", c.x, c.x + 6, (0, 1.0), 1 / 12.0)
    c.coin(c.x + 3, c.mover_top_at_middle(c.top, (0, 1.0), 0.0) + 0.5)
    c.x += 6
    c.skip(4)
    c.gate(c.x - 2, c.top + 3)          # and back to red
    c.run(16, "R", coins=2)             # 71..87
    branch(c, c.x - 8)
    c.checkpoint_here(10, "Red")        # x 77
    c.skip(4)
    c.gate(c.x - 3, c.top + 3)          # red to blue, but the lift is red: switch back
    vine_lift(c, "R", c.x + 1, c.x + 6, (2.0, 0.5), 1 / 14.0, timing=1.0)
    c.crystal(c.x + 3.5, c.top + 3.5)
    c.x += 8
    c.skip(3)
    c.run(16, "B", coins=2)             # 102..118
    c.checkpoint_here(10, "Blue")       # x 108
    c.skip(4)
    c.gate(c.x - 3, c.top + 3)          # two gates in one pit: blue, red, blue
    c.gate(c.x - 1, c.top + 3)
    c.spring("B", c.x, c.x + 3, c.top)
    c.x += 3
    c.skip(3)
    c.gate(c.x - 1.5, c.top + 3)
    c.run(14, "R", coins=2)             # 128..142
    c.skip(5)
    c.crystal(c.x - 2.5, c.top + 4.5)
    c.run(40, "N", coins=3)
    leaves(c, c.x - 22, c.x - 4)
    c.finish_here(4)
    return c


def w1l03():
    """Vines: lifts hanging on ropes rise and sink with the runner's progress."""
    c = jungle("W1L03", "Blue")
    c.run(30, "N", coins=4)             # -4..26
    leaves(c, 4, 26)
    c.skip(2)
    vine_lift(c, "N", c.x, c.x + 8, (0, 0.8), 1 / 16.0, timing=1.0)
    c.coin(c.x + 4, c.mover_top_at_middle(c.top, (0, 0.8), 1.0) + 0.5)
    c.x += 8
    c.skip(2, dy=1.5)
    c.run(16, "B", coins=2)             # 38..54 (top 2.5)
    c.checkpoint_here(10, "Blue")       # x 44
    c.skip(3, dy=-1.5)
    vine_lift(c, "B", c.x, c.x + 6, (0, 1.0), 1 / 12.0)
    c.coin(c.x + 3, c.mover_top_at_middle(c.top, (0, 1.0), 0.0) + 0.5)
    c.x += 6
    c.skip(5)
    vine_lift(c, "R", c.x, c.x + 6, (0, 1.0), 1 / 12.0, timing=1.0)
    c.crystal(c.x + 3, c.top + 3.5)
    c.x += 6
    c.skip(4)
    c.run(18, "R", coins=3)             # 78..96
    branch(c, c.x - 9)
    c.checkpoint_here(12, "Red")        # x 84
    c.skip(3)
    vine_lift(c, "N", c.x, c.x + 7, (0, 1.2), 1 / 14.0, timing=0.5)
    c.x += 7
    c.skip(4)
    vine_lift(c, "B", c.x, c.x + 7, (0, 1.2), 1 / 14.0, timing=1.5)
    c.coin(c.x + 3.5, c.mover_top_at_middle(c.top, (0, 1.2), 1.5) + 0.5)
    c.x += 7
    c.skip(4)
    c.run(20, "B", coins=3)             # 121..141
    leaves(c, c.x - 18, c.x)
    c.checkpoint_here(12, "Blue")       # x 129
    c.skip(4)
    c.run(12, "R", coins=2)
    c.skip(4)
    c.crystal(c.x - 2, c.top + 4.0)
    c.run(34, "N", coins=3)
    c.finish_here(4)
    return c


def w1l04():
    """Seesaws: logs that tilt as the runner crosses them; ride the slope, not the edge."""
    c = jungle("W1L04", "Blue")
    c.run(30, "N", coins=4)
    c.skip(2)
    c.rotor("N", c.x, c.x + 12, c.top, (0, 0), 1 / 24.0, 8.0, timing=0.5)
    c.coin(c.x + 6, c.top + 0.7)
    c.x += 12
    c.skip(2)
    c.run(16, "B", coins=2)             # 40..56
    c.checkpoint_here(10, "Blue")       # x 46
    c.skip(2)
    c.rotor("B", c.x, c.x + 10, c.top, (0, 0.6), 1 / 20.0, 10.0)
    c.x += 10
    c.skip(3)
    c.rotor("R", c.x, c.x + 10, c.top, (0, 0.6), 1 / 20.0, -10.0, timing=1.0)
    c.crystal(c.x + 5, c.top + 2.6)
    c.x += 10
    c.skip(3)
    c.run(16, "R", coins=2)             # 84..100
    branch(c, c.x - 8)
    c.checkpoint_here(10, "Red")        # x 90
    c.skip(2, dy=1)
    c.rotor("N", c.x, c.x + 8, c.top, (0, 0), 1 / 16.0, 12.0, timing=0.5)
    c.x += 8
    c.skip(2, dy=1)
    c.rotor("B", c.x, c.x + 8, c.top, (0, 0), 1 / 16.0, -12.0, timing=0.5)
    c.coin(c.x + 4, c.top + 0.8)
    c.x += 8
    c.skip(3, dy=-2)
    c.run(16, "B", coins=2)             # 126..142
    c.checkpoint_here(10, "Blue")       # x 132
    c.skip(2)
    for tag, tilt in (("R", 10.0), ("B", -10.0), ("R", 10.0)):
        c.rotor(tag, c.x, c.x + 7, c.top, (0, 0.4), 1 / 14.0, tilt, timing=0.5)
        c.x += 7
        c.skip(2.5)
    c.crystal(c.x - 5, c.top + 4.0)
    c.run(34, "N", coins=3)
    leaves(c, c.x - 22, c.x - 4)
    c.finish_here(4)
    return c


def w1l05():
    """Swinging lifts: lifts on ropes that swing along the way, to meet the runner or flee it."""
    c = jungle("W1L05", "Red")
    c.run(30, "N", coins=4)
    leaves(c, 6, 26)
    c.skip(3)
    vine_lift(c, "N", c.x + 2, c.x + 7, (2.5, 0), 1 / 16.0, timing=0.0)
    c.coin(c.x + 4.5, c.top + 0.5)
    c.x += 9
    c.skip(3)
    c.run(18, "R", coins=3)             # 38..56
    c.checkpoint_here(12, "Red")        # x 44
    c.skip(3)
    vine_lift(c, "R", c.x + 2, c.x + 7, (2.5, 0.6), 1 / 14.0, timing=0.5)
    c.x += 9
    c.skip(3)
    vine_lift(c, "B", c.x + 2, c.x + 7, (2.5, 0.6), 1 / 14.0, timing=1.5)
    c.crystal(c.x + 4.5, c.top + 3.2)
    c.x += 9
    c.skip(3)
    c.run(18, "B", coins=3)             # 83..101
    branch(c, c.x - 8)
    c.checkpoint_here(12, "Blue")       # x 89
    c.skip(3, dy=1)
    vine_lift(c, "N", c.x + 2, c.x + 6, (2.0, 1.0), 1 / 12.0, timing=1.0)
    c.x += 8
    c.skip(3, dy=1)
    c.run(16, "R", coins=2)             # 115..131 (top 3)
    c.checkpoint_here(8, "Red")         # x 123
    c.skip(3, dy=-2)
    vine_lift(c, "B", c.x + 2, c.x + 7, (2.5, 0), 1 / 16.0, timing=0.0)
    c.coin(c.x + 4.5, c.top + 0.5)
    c.x += 9
    c.skip(3)
    vine_lift(c, "R", c.x + 2, c.x + 7, (2.5, 0), 1 / 16.0, timing=1.0)
    c.x += 9
    c.skip(3)
    c.crystal(c.x - 1.5, c.top + 4.5)
    c.run(36, "N", coins=3)
    leaves(c, c.x - 24, c.x - 4)
    c.finish_here(4)
    return c


def w1l06():
    """Springs: stones on springs give under the runner and lift it back."""
    c = jungle("W1L06", "Blue")
    c.run(30, "N", coins=4)
    c.skip(2.5)
    c.spring("N", c.x, c.x + 4, c.top)
    c.coin(c.x + 2, c.top + 0.6)
    c.x += 4
    c.skip(2.5)
    c.run(18, "B", coins=3)             # 35..53
    c.checkpoint_here(12, "Blue")       # x 41
    c.skip(2.5)
    for tag in ("B", "R", "R"):
        c.spring(tag, c.x, c.x + 3, c.top)
        c.coin(c.x + 1.5, c.top + 0.6)
        c.x += 3
        c.skip(2.5)
    c.run(18, "R", coins=3)             # 72..90
    leaves(c, c.x - 16, c.x)
    c.checkpoint_here(12, "Red")        # x 78
    c.skip(2.5, dy=1)
    for tag in ("N", "B"):              # springs up a step
        c.spring(tag, c.x, c.x + 3, c.top)
        c.x += 3
        c.skip(2.5, dy=1)
    c.crystal(c.x - 1.25, c.top + 2.5)
    c.run(16, "B", coins=2)             # 103.5..119.5 (top 4)
    c.checkpoint_here(10, "Blue")       # x 109.5
    c.skip(2.5, dy=-1)
    for tag in ("R", "B", "R", "B"):
        c.spring(tag, c.x, c.x + 2.5, c.top)
        c.x += 2.5
        c.skip(2.5, dy=-0.5)
    c.crystal(c.x - 10, c.top + 3.5)
    c.run(42, "N", coins=3)
    branch(c, c.x - 14)
    c.finish_here(4)
    return c


def w1l07():
    """Falling logs: logs that drop as the runner comes; a held double jump crosses every gap
    they span, so a fall behind a checkpoint never strands it."""
    c = jungle("W1L07", "Red")
    c.run(30, "N", coins=4)
    c.skip(2.5)
    c.falling("N", c.x, c.x + 5, c.top, trigger=1.5, disable=6.0)
    c.coin(c.x + 2.5, c.top + 0.5)
    c.x += 5
    c.skip(2.5)
    c.run(18, "R", coins=3)             # 36..54
    c.checkpoint_here(12, "Red")        # x 42
    c.skip(2)
    for tag in ("R", "B", "B"):
        c.falling(tag, c.x, c.x + 2.5, c.top, trigger=1.5, disable=6.0)
        c.coin(c.x + 1.25, c.top + 0.5)
        c.x += 2.5
        c.skip(2)
    c.run(18, "B", coins=3)             # 69.5..87.5
    c.checkpoint_here(12, "Blue")       # x 75.5
    c.skip(2)
    c.spring("B", c.x, c.x + 3, c.top)
    c.x += 3
    c.skip(2)
    for tag in ("R", "R"):
        c.falling(tag, c.x, c.x + 2.5, c.top + 0.5 * (tag == "R"), trigger=1.0, disable=6.0)
        c.x += 2.5
        c.skip(2)
    c.crystal(c.x - 6, c.top + 4.0)
    c.run(18, "R", coins=3)             # 103..121
    branch(c, c.x - 9)
    c.checkpoint_here(6, "Red")         # x 115: past where a run lands after the logs
    c.skip(2)
    for tag in ("B", "N", "R"):
        c.falling(tag, c.x, c.x + 2.5, c.top, trigger=1.0, disable=6.0)
        c.x += 2.5
        c.skip(2)
    c.crystal(c.x - 7.75, c.top + 4.3)
    c.run(18, "R", coins=3)             # 136.5..154.5
    c.checkpoint_here(10, "Red")        # x 144.5
    c.skip(4)
    c.run(10, "B", coins=2)
    c.skip(4)
    c.run(32, "N", coins=3)
    leaves(c, c.x - 20, c.x - 2)
    c.finish_here(4)
    return c


def w1l08():
    """The jungle's last level: ropes, springs, seesaws, logs, canopy and gates, one after another
    and quickly."""
    c = jungle("W1L08", "Red")
    c.run(26, "N", coins=3)
    c.skip(3)
    vine_lift(c, "R", c.x + 2, c.x + 7, (2.0, 0.6), 1 / 14.0, timing=1.0)
    c.x += 9
    c.skip(3)
    c.spring("B", c.x, c.x + 3, c.top)
    c.x += 3
    c.skip(2.5)
    c.run(14, "B", coins=2)             # 42.5..56.5
    c.checkpoint_here(8, "Blue")        # x 48.5
    c.skip(2)
    c.rotor("R", c.x, c.x + 9, c.top, (0, 0.5), 1 / 18.0, 10.0)
    c.x += 9
    c.skip(2)
    for tag in ("B", "R"):
        c.falling(tag, c.x, c.x + 2.5, c.top, trigger=1.5, disable=6.0)
        c.x += 2.5
        c.skip(2)
    c.crystal(c.x - 4, c.top + 4.0)
    c.run(14, "R", coins=2)             # 80.5..94.5
    c.checkpoint_here(8, "Red")         # x 86.5
    c.area(c.x - 1, c.x + 16, c.top - 1.5, c.top + 7, ["NoGravity"])
    c.coin(c.x + 3, c.top + 1.6)        # on the rise of a jump taken at the floor's end
    c.coin(c.x + 7, c.top + 3.0)
    c.skip(16)
    c.run(18, "R", coins=2, coin_margin=(14.0, 2.5))  # where the flight comes down
    c.skip(1.5, dy=-0.5)
    x0 = c.run(18, "R")                 # 124..142 (top 0.5)
    c.coins(x0 + 6, x0 + 11, c.top + 0.5, 3)
    c.checkpoint(x0 + 13, c.top, "Red")  # x 137
    c.skip(4, dy=0.5)
    c.gate(c.x - 2, c.top + 3)
    vine_lift(c, "B", c.x, c.x + 6, (0, 1.0), 1 / 12.0, timing=1.0)
    c.x += 6
    c.skip(4)
    c.random_color(c.x, c.x + 5, c.top)
    c.x += 5
    c.skip(3)
    c.run(14, "N", coins=2)             # 164..178
    c.checkpoint_here(8, "Blue")        # x 170
    c.skip(3.5)
    for tag in ("R", "B", "R"):         # a tap's length apart: one hop and a switch each
        c.spring(tag, c.x, c.x + 3.5, c.top)
        c.x += 3.5
        c.skip(3.5)
    c.crystal(c.x - 6, c.top + 3.5)
    c.run(12, "R", coins=2)             # 206..218
    c.skip(5, dy=1)
    c.run(32, "B", coins=3)
    leaves(c, c.x - 20, c.x - 2)
    c.finish_here(4)
    return c


def w1l09():
    """Moss: slippery stretches without friction or push, where the runner keeps the speed it came
    in with, a bolt's kick taken just before included."""
    c = jungle("W1L09", "Red")
    c.run(30, "N", coins=4)
    c.skip(1.5, dy=-0.5)
    c.area(c.x, c.x + 20, c.top - 1.5, c.top + 5, ["NoAcceleration", "NoFriction"])
    c.run(20, "R", coins=3)             # 27.5..47.5 (top 0.5)
    c.skip(4, dy=0.5)
    c.run(16, "B", coins=2)             # 51.5..67.5
    c.checkpoint_here(10, "Blue")       # x 57.5
    c.speed_up("Bolt", c.x - 4, c.top + 0.5, 0)
    c.skip(1.5, dy=-0.5)
    c.area(c.x, c.x + 24, c.top - 1.5, c.top + 5, ["NoAcceleration", "NoFriction"])
    x0 = c.run(24, "B")                 # 69..93 (top 0.5)
    c.spike(x0 + 10, c.top)
    c.coins(x0 + 14, x0 + 20, c.top + 0.5, 3)
    c.skip(5, dy=0.5)
    c.crystal(c.x - 2.5, c.top + 4.0)
    c.run(18, "R", coins=3)             # 98..116
    leaves(c, c.x - 16, c.x)
    c.checkpoint_here(12, "Red")        # x 104
    c.skip(3)
    c.area(c.x, c.x + 14, c.top - 1.5, c.top + 5, ["NoAcceleration", "NoFriction"])
    c.run(14, "B", coins=2)             # 119..133
    c.skip(4)
    c.run(14, "R", coins=2)             # 137..151
    c.checkpoint_here(8, "Red")         # x 143
    c.speed_up("Bolt", c.x - 3, c.top + 0.5, 0)
    c.skip(8)
    c.crystal(c.x - 4, c.top + 4.5)
    c.run(36, "B", coins=3)
    c.finish_here(4)
    return c


def w1l10():
    """Random blooms: flowers that are red or blue anew on every attempt, on springs and lifts."""
    c = jungle("W1L10", "Blue")
    c.run(30, "N", coins=4)
    c.skip(3)
    c.random_color(c.x, c.x + 6, c.top)
    c.x += 6
    c.skip(3)
    c.run(14, "N", coins=2)             # 38..52
    c.checkpoint_here(8, "Blue")        # x 44
    c.skip(3)
    for _ in range(3):
        c.random_color(c.x, c.x + 4, c.top)
        c.coin(c.x + 2, c.top + 0.5)
        c.x += 4
        c.skip(3)
    c.spring("N", c.x, c.x + 3, c.top)
    c.x += 3
    c.skip(3)
    c.run(14, "B", coins=2)             # 82..96
    branch(c, c.x - 7)
    c.checkpoint_here(8, "Blue")        # x 88
    c.skip(3, dy=1)
    c.random_color(c.x, c.x + 5, c.top)
    c.crystal(c.x + 2.5, c.top + 3.2)
    c.x += 5
    c.skip(3, dy=1)
    c.random_color(c.x, c.x + 5, c.top)
    c.x += 5
    c.skip(3, dy=-2)
    c.run(14, "R", coins=2)             # 115..129
    c.checkpoint_here(8, "Red")         # x 121
    c.skip(3)
    for _ in range(4):
        c.random_color(c.x, c.x + 3.5, c.top)
        c.x += 3.5
        c.skip(3)
    c.crystal(c.x - 1.5, c.top - 0.3)
    c.run(34, "N", coins=3)
    leaves(c, c.x - 22, c.x - 4)
    c.finish_here(4)
    return c


def w1l11():
    """Canopy steps: tall coloured trunks to land on, switched on the way up."""
    c = jungle("W1L11", "Red")
    c.run(26, "N", coins=4)
    c.skip(1.5, dy=1)
    c.run(10, "R", coins=2)             # 23.5..33.5 (top 2)
    c.skip(1.5, dy=1.5)
    c.run(10, "B", coins=2)             # 35..45 (top 3.5)
    c.skip(1.5, dy=-2.5)
    c.run(16, "N", coins=2)             # 46.5..62.5 (top 1)
    c.checkpoint_here(10, "Blue")       # x 52.5
    c.skip(1.5, dy=2.5)
    c.run(10, "R", coins=1)             # 64..74 (top 3.5)
    c.skip(1.5, dy=1.0)
    c.run(10, "B", coins=1)             # 75.5..85.5 (top 4.5)
    c.skip(1.5, dy=1.0)
    x0 = c.run(10, "R")                 # 87..97 (top 5.5)
    c.crystal(x0 + 6, c.top + 3.5)
    c.skip(4, dy=-4.5)
    c.run(18, "N", coins=3)             # 101..119 (top 1)
    branch(c, c.x - 10, 4.5)
    c.checkpoint_here(12, "Red")        # x 107
    c.skip(2, dy=2)
    c.run(8, "B", coins=1)              # 121..129 (top 3)
    c.skip(2, dy=-1)
    c.run(8, "R", coins=1)              # 131..139 (top 2)
    c.skip(2, dy=1.5)
    c.run(8, "B", coins=1)              # 141..149 (top 3.5)
    c.skip(2, dy=-1.5)
    c.run(12, "R", coins=2)             # 151..163 (top 2)
    c.checkpoint_here(8, "Red")         # x 155
    c.skip(5, dy=-1)
    c.crystal(c.x - 2.5, c.top + 3.5)
    c.run(36, "B", coins=3)
    leaves(c, c.x - 24, c.x - 4)
    c.finish_here(4)
    return c


def w1l12():
    """Slow time: a slow-time flower halves the game's pace for a while, for a stretch that comes
    thick and fast. It is never needed: a sharp runner gets through at full pace, and the flowers
    only grow once one of the level's objectives is earned."""
    c = jungle("W1L12", "Red")
    c.run(30, "N", coins=4)
    c.speed_up("SlowTime", c.x - 6, c.top + 0.5, 1)
    c.skip(3)
    for tag in ("R", "B", "R", "B"):    # short floors of changing colour, close together
        c.run(6, tag, coins=1, coin_margin=(3.0, 1.0))
        c.skip(3)
    c.run(14, "N", coins=2)             # 62..76
    c.checkpoint_here(8, "Blue")        # x 68
    c.skip(3)
    x0 = c.run(24, "B")                 # 79..103
    c.spike(x0 + 5, c.top)
    c.spike(x0 + 11, c.top)
    c.coins(x0 + 8, x0 + 8.5, c.top + 0.5, 1)
    c.coins(x0 + 14, x0 + 14.5, c.top + 0.5, 1)
    c.skip(4)
    c.run(8, "R", coins=1)              # 107..115
    c.skip(4)
    c.run(14, "B", coins=2)             # 117..131
    c.checkpoint_here(8, "Blue")        # x 123
    c.speed_up("SlowTime", c.x - 3, c.top + 0.5, 1)
    c.skip(3)
    for tag in ("R", "B", "N", "R"):
        c.spring(tag, c.x, c.x + 2.5, c.top)
        c.x += 2.5
        c.skip(2.5)
    c.crystal(c.x - 7, c.top + 3.5)
    c.run(14, "R", coins=2)             # 154..168
    c.checkpoint_here(8, "Red")         # x 160
    c.skip(3)
    for tag in ("B", "R", "B"):
        c.run(5, tag, coins=1, coin_margin=(2.5, 1.0))
        c.skip(3)
    c.crystal(c.x - 1.5, c.top + 3.0)
    c.run(32, "N", coins=3)
    leaves(c, c.x - 20, c.x - 2)
    c.finish_here(4)
    return c


LEVELS = {f.__name__.upper(): f for f in (w1l01, w1l02, w1l03, w1l04, w1l05, w1l06, w1l07, w1l08, w1l09, w1l10,
                                          w1l11, w1l12)}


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
