#!/usr/bin/env python3
"""Draws the first world's levels (assets/levels/W0L01.json ... W0L08.json).

Each level brings one new idea, first where a mistake costs little (a checkpoint just before,
room to read it), then mixed with what came before. Floors are 1 deep with their top at 1 unless
a step says otherwise; pits are 4 or more wide so that a fall leaves the level. Coins sit at
running height (floor top + 0.5) or on the arc of the jump that a good run makes; crystals ask
for a higher jump or a riskier line.

Run it from anywhere: python3 tools/world0.py [level ...]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import Course  # noqa: E402

LEVELS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "levels")


def w0l01():
    """Jumping: pits, steps and spikes on neutral ground. Only the jump is needed."""
    c = Course("W0L01", "Blue")
    c.tutorial_kind("Intro")
    c.region(16, 26, "TapToJump", 0.4, "TutorialTapToJump")      # before the first pit
    c.region(100, 109.5, "HoldToJump", 0.4, "TutorialHoldToJump")  # before the two-unit step
    c.region(147, 155.5, "DoubleJump", 0.5, "TutorialDoubleJump")  # before the widest pit
    c.run(30, coins=5)                  # -4..26: room to start
    c.skip(4)                           # first pit, a tap clears it
    c.run(16, coins=3)                  # 30..46
    c.step(1, length=14, coins=3)       # a one-unit step at 46
    c.skip(1.5, dy=-1)
    x0 = c.run(16)                      # 61.5..77.5, a spike in the middle
    c.spike(x0 + 7.5, c.top)
    c.coins(x0 + 2, x0 + 4, c.top + 0.5, 2)
    c.coin(x0 + 7.5, c.top + 1.9)       # over the spike
    c.coins(x0 + 11, x0 + 14, c.top + 0.5, 2)
    c.skip(6)                           # a wider pit: hold the jump
    x0 = c.run(26)                      # 83.5..109.5, two spikes
    c.coins(x0 + 2, x0 + 5, c.top + 0.5, 2)
    c.spike(x0 + 8.5, c.top)
    c.spike(x0 + 11.5, c.top)
    c.crystal(x0 + 10, c.top + 5.2)     # above the spikes: hold, then jump again in the air
    c.coins(x0 + 21, x0 + 23, c.top + 0.5, 2)
    c.step(2, length=20, coins=3)       # a two-unit step: only a held jump gets up
    c.skip(8, dy=-1)                    # a long pit down to top 2
    x0 = c.run(18)                      # 133.5..151.5, a double spike
    c.coins(x0 + 2, x0 + 4, c.top + 0.5, 2)
    c.spike(x0 + 8, c.top)
    c.spike(x0 + 8.6, c.top)
    c.coins(x0 + 12, x0 + 15, c.top + 0.5, 2)
    c.skip(10)                          # the widest pit: a held jump, or two jumps
    c.crystal(c.x - 5, c.top + 4.5)
    c.run(28, coins=4)
    c.finish_here(4)
    return c


def w0l02():
    """Colour floors: blue and red ground, switched over pits and drops. Neutral is safe."""
    c = Course("W0L02", "Blue")
    c.tutorial_kind("Tutorial1")
    c.region(49.0, 56.0, time_scale=0.5, key="TutorialJumpAndSwitch")  # the blue floor before the first pit
    c.region(78.0, 84.0, time_scale=0.5, key="TutorialTapToSwitch")    # before the drop onto blue
    c.run(34, "N", coins=5)             # -4..30
    c.skip(4)
    c.run(22, "B", coins=4)             # 34..56: blue, as the runner is
    c.skip(4)                           # the first switch, over a pit
    c.run(24, "R", coins=4)             # 60..84
    c.checkpoint_here(12, "Red")        # x 72
    c.skip(1.5, dy=-0.5)                # a drop: switch while falling
    c.run(18, "B", coins=3)             # 85.5..103.5 (top 0.5)
    c.skip(4)
    c.run(14, "N", coins=2)             # 107.5..121.5: a rest
    c.skip(1.5, dy=1)                   # up onto red
    x0 = c.run(18, "R")                 # 123..141 (top 1.5)
    c.coins(x0 + 6, x0 + 7.5, c.top + 0.5, 2)
    c.spike(x0 + 11, c.top)
    c.skip(5)
    c.crystal(c.x - 2.5, c.top + 4.0)   # high over the pit
    c.run(16, "B", coins=2)             # 146..162
    c.checkpoint_here(11, "Blue")       # x 151
    c.skip(1.5, dy=-1)
    c.run(16, "R", coins=2)             # 163.5..179.5 (top 0.5)
    c.skip(4.5)
    c.crystal(c.x - 2.0, c.top - 0.4)   # low in the pit: jump late, switch late
    c.run(16, "B", coins=2, coin_margin=(9.5, 2.5))  # 184..200: coins past that late jump's landing
    c.skip(4)
    c.run(16, "R", coins=2)
    c.finish_here(4)
    return c


def w0l03():
    """Areas: stretches without gravity where the runner glides on the line it came in on."""
    c = Course("W0L03", "Blue")
    c.run(30, "N", coins=4)             # -4..26
    # A first glide: run in flat over a pit, no gravity, so the height holds.
    c.area(c.x - 1, c.x + 16, c.top - 1.5, c.top + 6, ["NoGravity"])
    c.coins(c.x + 4, c.x + 12, c.top + 0.5, 3)
    c.skip(16)
    c.run(16, "B", coins=2)             # 42..58
    c.checkpoint_here(12, "Blue")       # x 46
    # A jump into the area keeps rising: coins up the slope, a red roof to keep off.
    c.area(c.x - 1, c.x + 18, c.top - 1.5, c.top + 7, ["NoGravity"])
    c.coins(c.x + 3, c.x + 7, c.top + 2.0, 2)
    c.ceiling("R", c.x + 6, c.x + 14, c.top + 6.5)
    c.skip(18, dy=3)
    c.run(16, "R", coins=2)             # 76..92 (top 4)
    c.skip(1.5, dy=-3)
    c.run(18, "N", coins=2)             # 93.5..111.5 (top 1)
    c.checkpoint_here(12, "Red")        # x 99.5
    # Slippery stretch: no friction and no push, so the speed the runner comes in with (a kick
    # included) is kept to the end; with the push left on, the speed would grow without limit.
    c.skip(1.5, dy=-0.5)
    c.area(c.x, c.x + 24, c.top - 1.5, c.top + 5, ["NoAcceleration", "NoFriction"])
    c.run(24, "B", coins=3)             # 113..137 (top 0.5)
    c.skip(4.5)
    # A short glide that ends over the pit: only a jump into it carries the runner across, rising
    # on a straight line through the crystal, then falling once out of the area.
    c.area(c.x - 1, c.x + 9, c.top - 1.5, c.top + 8, ["NoGravity"], force=(0, 0.05))
    c.crystal(c.x + 5, c.top + 2.5)
    c.coin(c.x + 2, c.top + 0.8)
    c.skip(14)
    c.run(18, "R")                      # 155.5..173.5
    c.checkpoint_here(12, "Red", height=24)  # x 161.5, tall: a jump out of the glide comes down from high
    c.skip(4)
    c.area(c.x - 1, c.x + 14, c.top - 1.5, c.top + 6, ["NoGravity"])
    c.crystal(c.x + 7, c.top - 0.3)
    c.skip(14)
    # The low crystal leaves the runner sinking: a jump in the area climbs out, so the coins wait
    # past where that jump comes down.
    c.run(24, "B", coins=2, coin_margin=(11.0, 6.0))
    c.finish_here(4)
    return c


def w0l04():
    """Falling platforms: stones that drop once the runner comes near. Land and go at once.

    A stone that has fallen stays down after a death, so every group of stones spans a gap that a
    held double jump clears without them (at most 16 units, where such a jump carries about 20):
    from the checkpoint before it the way goes on, only harder."""
    c = Course("W0L04", "Red")
    c.run(30, "N", coins=4)             # -4..26
    c.skip(3)
    # One stone first, over a pit a single jump would nearly clear anyway.
    c.falling("N", c.x, c.x + 4, c.top, trigger=1.5, disable=6.0)
    c.coin(c.x + 2, c.top + 0.5)
    c.x += 4
    c.skip(3)
    c.run(22, "R", coins=3)             # 36..58
    c.checkpoint_here(14, "Red")        # x 44
    c.skip(2)
    for tag in ("R", "B", "B"):         # three stones: the middle one asks for a switch
        c.falling(tag, c.x, c.x + 2.5, c.top, trigger=1.5, disable=6.0)
        c.coin(c.x + 1.25, c.top + 0.5)
        c.x += 2.5
        c.skip(2)
    c.run(24, "B", coins=3)             # 73.5..97.5
    c.checkpoint_here(16, "Blue")       # x 81.5
    c.skip(2)
    # Stones going up a staircase.
    for dy, tag in ((1.0, "N"), (1.0, "R"), (1.0, "R")):
        c.top += dy
        c.falling(tag, c.x, c.x + 2.5, c.top, trigger=1.0, disable=6.0)
        c.x += 2.5
        c.skip(2)
    c.crystal(c.x - 1.0, c.top + 1.5)
    c.run(22, "R", coins=3)             # 113..135 (top 4)
    c.checkpoint_here(14, "Red")        # x 121
    c.skip(2)
    for tag in ("B", "R", "N"):
        c.falling(tag, c.x, c.x + 2.5, c.top, trigger=1.0, disable=6.0)
        c.x += 2.5
        c.skip(2)
    # High over the last gap: a long double jump from the red floor clears every stone and takes
    # it; the stones are the way for a runner who leaves it.
    c.crystal(c.x - 7.75, c.top + 4.3)
    c.run(40, "R", coins=5)             # 150.5..190.5: red again, so that a runner who jumps the gap lands in its colour
    c.finish_here(4)
    return c


def w0l05():
    """Moving platforms: ground that rises and sinks with the runner's progress, over pits too
    wide to jump."""
    c = Course("W0L05", "Blue")
    c.run(30, "N", coins=4)             # -4..26
    c.skip(2)
    # A lift over a short pit first: low where the runner steps on, high where it steps off.
    c.mover("N", c.x, c.x + 10, c.top, offset=(0, 1.0), speed=1 / 20.0, timing=1.0)
    c.coin(c.x + 5, c.mover_top_at_middle(c.top, (0, 1.0), 1.0) + 0.5)
    c.x += 10
    c.skip(2, dy=2)
    c.run(16, "N", coins=2)             # 40..56 (top 3)
    c.skip(2, dy=-2)
    c.run(18, "B", coins=2)             # 58..76 (top 1)
    c.checkpoint_here(12, "Blue")       # x 64
    c.skip(3)
    # A pit too wide to jump, with two platforms bobbing in it.
    c.mover("B", c.x, c.x + 6, c.top, offset=(0, 1.2), speed=1 / 12.0)
    c.coin(c.x + 3, c.mover_top_at_middle(c.top, (0, 1.2), 0.0) + 0.5)
    c.x += 6
    c.skip(6)
    c.mover("R", c.x, c.x + 6, c.top, offset=(0, 1.2), speed=1 / 12.0, timing=1.0)
    c.x += 6
    c.skip(4)
    c.run(20, "R", coins=3)             # 104..124
    c.checkpoint_here(14, "Red")        # x 110
    c.skip(3)
    # A sideways swinging platform: it comes to meet the runner.
    c.mover("N", c.x + 3, c.x + 8, c.top, offset=(3.0, 0), speed=1 / 18.0, timing=0.0)
    c.crystal(c.x + 5.5, c.top + 3.5)
    c.x += 11
    c.skip(6)
    c.run(18, "B", coins=3)             # 144..162
    c.skip(3)
    c.mover("B", c.x, c.x + 6, c.top, offset=(0, 1.5), speed=1 / 14.0, timing=0.5)
    c.x += 6
    c.skip(5)
    c.mover("R", c.x, c.x + 6, c.top, offset=(0, 1.5), speed=1 / 14.0, timing=1.5)
    c.crystal(c.x + 3, c.top + 3.2)
    c.x += 6
    c.skip(4)
    c.run(22, "R", coins=3)             # 186..208
    c.finish_here(4)
    return c


def w0l06():
    """Seesaws and springs: ground that tilts as the runner crosses it, and stones on springs
    that give under it."""
    c = Course("W0L06", "Red")
    c.run(30, "N", coins=4)             # -4..26
    c.skip(2)
    c.rotor("N", c.x, c.x + 10, c.top, (0, 0), 1 / 20.0, 8.0, timing=0.5)  # a gentle seesaw
    c.coin(c.x + 5, c.top + 0.7)
    c.x += 10
    c.skip(2)
    c.run(18, "R", coins=3)             # 40..58
    c.checkpoint_here(12, "Red")        # x 46
    c.skip(2.5)
    for tag in ("R", "B", "R"):         # springs: land, let it give, go
        c.spring(tag, c.x, c.x + 3, c.top)
        c.coin(c.x + 1.5, c.top + 0.6)
        c.x += 3
        c.skip(2.5)
    c.run(18, "R", coins=3)             # 76..94
    c.checkpoint_here(12, "Red")        # x 82
    c.skip(2)
    c.rotor("B", c.x, c.x + 10, c.top + 0.5, (0, 0.5), 1 / 20.0, 10.0)  # a seesaw that lifts
    c.crystal(c.x + 5, c.top + 3.8)
    c.x += 10
    c.skip(2)
    c.run(16, "B", coins=2)             # 110..126
    c.skip(2.5, dy=1)
    for tag in ("B", "N"):
        c.spring(tag, c.x, c.x + 3, c.top)
        c.x += 3
        c.skip(2.5)
    c.top -= 1
    c.run(18, "R", coins=3)             # 137.5..155.5
    c.checkpoint_here(10, "Red")        # x 145.5
    c.skip(2)
    c.rotor("R", c.x, c.x + 8, c.top, (0, 0), 1 / 16.0, -10.0, timing=0.5)
    c.x += 8
    c.skip(2)
    c.rotor("B", c.x, c.x + 8, c.top, (0, 0), 1 / 16.0, 10.0, timing=0.5)
    c.crystal(c.x + 4, c.top + 2.0)
    c.x += 8
    c.skip(3)
    c.run(24, "N", coins=3)
    c.finish_here(4)
    return c


def w0l07():
    """Skates: a skate kicks the runner and takes the friction away for three seconds, so that it
    speeds up to many times its pace: two dashes down long open stretches, where a pit is crossed
    on speed alone and a spike needs only a tap."""
    c = Course("W0L07", "Red")
    c.run(30, "N", coins=4)             # -4..26
    c.skip(4)
    c.run(20, "R", coins=3)             # 30..50
    c.skip(4)
    c.crystal(c.x - 2, c.top + 3.5)
    c.run(22, "B", coins=3)             # 54..76
    c.checkpoint_here(14, "Blue")       # x 62
    c.speed_up("Skate", c.x - 8, c.top + 0.5, 0)
    # The dash goes on in the floor's colour without a seam: at its speed the smallest edge
    # throws the runner high over everything.
    x0 = c.run(150, "B")                # 76..226: the first dash, straight and open
    # Coins only where the dash is still slow: at full speed the runner covers a coin's width
    # and more in every physics step.
    c.coins(x0 + 4, x0 + 16, c.top + 0.5, 4)
    c.checkpoint(x0 + 142, c.top, "Blue")  # x 219.5
    c.skip(4)
    c.run(12, "R", coins=2)             # 230..242
    c.skip(1.5, dy=1)
    c.run(14, "B", coins=2)             # 247.5..261.5 (top 2)
    c.skip(5, dy=-1)
    c.crystal(c.x - 2.5, c.top + 4.5)   # high over the pit: a held double jump
    c.run(16, "R", coins=2)             # 265.5..281.5
    c.checkpoint_here(10, "Red")        # x 271.5
    c.speed_up("Skate", c.x - 4, c.top + 0.5, 0)
    x0 = c.run(110, "R")                # the second dash
    c.coins(x0 + 4, x0 + 14, c.top + 0.5, 3)
    c.skip(4)
    c.run(20, "B", coins=3)
    c.finish_here(4)
    return c


def w0l08():
    """Gates: passing a gate switches the colour for you; a switch of your own undoes it."""
    c = Course("W0L08", "Blue")
    x0 = c.run(34, "N", coins=3)        # -4..30
    c.gate(x0 + 24, c.top + 3)          # the first gate, on safe ground: blue to red
    c.skip(4)
    c.run(22, "R", coins=3)             # 34..56: red, without a press
    c.skip(5)
    c.gate(c.x - 2.5, c.top + 3)        # a gate over a pit: red to blue on the way
    c.run(20, "B", coins=3)             # 61..81
    c.checkpoint_here(13, "Blue")       # x 68
    c.skip(5)
    c.gate(c.x - 2.5, c.top + 3)        # blue to red over the pit, but blue comes next:
    c.run(18, "B", coins=3)             # 86..104, so switch back after the gate
    c.skip(1.5, dy=1)
    c.run(16, "R", coins=2)             # 105.5..121.5 (top 2): a switch of your own
    c.skip(5, dy=-1)
    c.gate(c.x - 2.5, c.top + 3)        # red to blue
    x0 = c.run(30, "B")                 # 126.5..156.5
    c.checkpoint(x0 + 5, c.top, "Blue")  # x 131.5
    c.coins(x0 + 7, x0 + 8.5, c.top + 0.5, 2)
    c.spike(x0 + 14, c.top)
    c.crystal(x0 + 14, c.top + 5.0)
    c.coins(x0 + 26, x0 + 27.5, c.top + 0.5, 2)
    c.skip(5)
    c.gate(c.x - 3.5, c.top + 3)        # blue to red early in the pit...
    c.gate(c.x - 1.5, c.top + 3)        # ...and back to blue before landing
    c.run(14, "B", coins=2)             # 155.5..169.5
    c.skip(5)
    c.crystal(c.x - 2.5, c.top + 4.5)
    c.gate(c.x - 1.0, c.top + 3)
    c.run(24, "R", coins=4)             # 174.5..198.5
    c.finish_here(4)
    return c


def w0l09():
    """Bolts: a bolt kicks the runner forward, so the next jump carries further. Every pit is
    crossed without one; the bolts reach the far crystals."""
    c = Course("W0L09", "Blue")
    c.run(30, "N", coins=4)             # -4..26
    c.speed_up("Bolt", c.x - 8, c.top + 0.5, 0)
    c.skip(6)
    c.crystal(c.x - 1.0, c.top + 2.6)   # far over the pit: the bolt's long jump passes it
    c.run(22, "B", coins=3)             # 32..54
    c.skip(5)
    c.run(16, "R", coins=2)             # 59..75
    c.checkpoint_here(12, "Red")        # x 63
    c.speed_up("Bolt", c.x - 6, c.top + 0.5, 0)
    c.skip(9)                           # a held jump crosses; a bolted one flies over the spike
    x0 = c.run(24, "R")                 # 84..108
    c.spike(x0 + 9, c.top)
    c.coins(x0 + 13, x0 + 20, c.top + 0.5, 3)
    c.checkpoint(x0 + 16, c.top, "Red")  # x 100
    c.skip(4, dy=1)
    c.run(14, "B", coins=2)             # 110..124 (top 2)
    c.skip(4, dy=-1)
    c.run(14, "R", coins=2)             # 128..142
    c.speed_up("Bolt", c.x - 5, c.top + 0.5, 0)
    c.skip(10)
    c.crystal(c.x - 3.0, c.top + 5.5)   # high and far: the bolt and a double jump
    x0 = c.run(24, "B", coins=3)        # 152..176
    c.checkpoint(x0 + 12, c.top, "Blue")  # x 164
    c.skip(5)
    c.run(12, "N", coins=2)             # 181..193
    c.skip(5)
    c.run(24, "R", coins=3)
    c.finish_here(4)
    return c


def w0l10():
    """Locked platforms and the whole world at once. Locked ground is red until the level's
    coins, crystals and a finish are earned; then it turns neutral, so that a run without a
    single switch becomes possible."""
    c = Course("W0L10", "Blue")
    c.run(30, "N", coins=4)             # -4..26
    c.skip(4)
    c.lock("N", "R", c.x, c.x + 18, c.top - 1, c.top)
    c.coins(c.x + 6, c.x + 14, c.top + 0.5, 3)
    c.x += 18                           # 30..48: locked, so red for now
    c.skip(4)
    c.run(18, "B", coins=2)             # 52..70
    c.checkpoint_here(12, "Blue")       # x 58
    c.skip(3, dy=1)
    x0 = c.run(16, "R")                 # 73..89 (top 2)
    c.coin(x0 + 7, c.top + 0.5)
    c.spike(x0 + 11, c.top)
    c.skip(4)
    c.gate(c.x - 2, c.top + 3)          # red to blue, onto a blue lift
    c.mover("B", c.x, c.x + 6, c.top, offset=(0, 1.2), speed=1 / 12.0, timing=1.0)
    c.coin(c.x + 3, c.mover_top_at_middle(c.top, (0, 1.2), 1.0) + 0.5)
    c.x += 6
    c.skip(5)
    c.run(16, "B", coins=2)             # 104..120 (top 2)
    c.checkpoint_here(11, "Blue")       # x 109
    c.skip(3)
    c.lock("N", "R", c.x, c.x + 3, c.top - 0.5, c.top)
    c.x += 3
    c.skip(3.5)
    c.falling("B", c.x, c.x + 3, c.top, trigger=1.5, disable=6.0)
    c.coin(c.x + 1.5, c.top + 0.5)
    c.x += 3
    c.skip(3.5)
    x0 = c.run(24, "N")                 # 136..160
    c.ceiling("B", x0 + 7, x0 + 17, c.top + 1.6)
    c.coin(x0 + 9, c.top + 0.5)
    c.spike(x0 + 12, c.top)
    c.coin(x0 + 15, c.top + 0.5)
    c.crystal(x0 + 19, c.top + 1.5)     # a hop out of the tunnel, back down before the glide
    c.checkpoint(x0 + 19, c.top, "Blue")  # x 155
    c.area(c.x - 1, c.x + 16, c.top - 1.5, c.top + 6, ["NoGravity"])
    c.crystal(c.x + 8, c.top + 0.6)
    c.skip(16)
    c.lock("N", "B", c.x, c.x + 14, c.top - 1, c.top)
    c.coins(c.x + 6, c.x + 11, c.top + 0.5, 2)
    c.x += 14
    c.skip(4)
    c.run(22, "R", coins=3)
    c.finish_here(4)
    return c


def w0l11():
    """Random colours: some stones take red or blue anew on every attempt. Look, then switch."""
    c = Course("W0L11", "Blue")
    c.run(30, "N", coins=4)             # -4..26
    c.skip(3)
    c.random_color(c.x, c.x + 8, c.top)  # a long one first, over a short pit
    c.coin(c.x + 4, c.top + 0.5)
    c.x += 8
    c.skip(3)
    c.run(18, "N", coins=3)             # 40..58
    c.checkpoint_here(12, "Blue")       # x 46
    c.skip(3)
    for _ in range(3):                  # three in a row, each its own colour
        c.random_color(c.x, c.x + 5, c.top)
        c.coin(c.x + 2.5, c.top + 0.5)
        c.x += 5
        c.skip(3)
    c.run(16, "R", coins=2)             # 85..101
    c.checkpoint_here(10, "Red")        # x 91
    c.skip(3, dy=1)
    c.random_color(c.x, c.x + 6, c.top)  # up and down again
    c.x += 6
    c.skip(3, dy=1)
    c.random_color(c.x, c.x + 6, c.top)
    c.crystal(c.x + 3, c.top + 3.0)
    c.x += 6
    c.skip(3, dy=-2)
    c.run(18, "B", coins=3)             # 122..140
    c.checkpoint_here(10, "Blue")       # x 130
    c.skip(3)
    for _ in range(2):
        c.random_color(c.x, c.x + 4, c.top)
        c.coin(c.x + 2, c.top + 0.5)
        c.x += 4
        c.skip(4)
    c.crystal(c.x - 2, c.top - 0.3)     # low in the last pit
    c.run(28, "N", coins=4)
    c.finish_here(4)
    return c


def w0l12():
    """Walls and ceilings: coloured steps to land on, and low ceilings that a jump touches."""
    c = Course("W0L12", "Red")
    c.run(24, "N", coins=4)             # -4..20
    c.skip(1.5, dy=1)                   # onto a red step
    c.run(14, "R", coins=2)             # 21.5..35.5 (top 2)
    c.skip(1.5, dy=1)                   # onto a blue step: switch on the way up
    c.run(14, "B", coins=2)             # 37..51 (top 3)
    c.skip(1.5, dy=-2)
    c.run(18, "N", coins=2)             # 52.5..70.5 (top 1)
    c.checkpoint_here(11, "Blue")       # x 59.5
    c.skip(1.5, dy=2.5)                 # a tall red wall: held jump, switch in the air
    c.run(14, "R", coins=2)             # 72..86 (top 3.5)
    c.skip(1.5, dy=-2.5)
    # First tunnel: a red ceiling over neutral floor; the spike inside needs a jump that touches
    # the ceiling, so the runner must be red there.
    x0 = c.run(44, "N")                 # 87.5..131.5 (top 1)
    c.coins(x0 + 7, x0 + 9, c.top + 0.5, 2)
    c.ceiling("R", x0 + 12, x0 + 22, c.top + 1.6)
    c.coin(x0 + 14, c.top + 0.5)
    c.spike(x0 + 17.5, c.top)
    c.coin(x0 + 20.5, c.top + 0.5)
    # Second tunnel, blue: switch between the two.
    c.ceiling("B", x0 + 29, x0 + 39, c.top + 1.6)
    c.coin(x0 + 31, c.top + 0.5)
    c.spike(x0 + 34.5, c.top)
    c.coin(x0 + 37.5, c.top + 0.5)
    c.crystal(x0 + 24.5, c.top + 2.2)   # between the tunnels, over a jump
    c.checkpoint(x0 + 41, c.top, "Blue")  # x 128.5
    c.skip(4.5)
    # A blue floor under a red ceiling: no jumping here.
    x0 = c.run(20, "B", coins=3)        # 136..156
    c.ceiling("R", x0 + 5, x0 + 16, c.top + 1.4)
    c.skip(1.5, dy=1.5)                 # up onto red
    c.run(12, "R", coins=1)             # 157.5..169.5 (top 2.5)
    c.skip(1.5, dy=1.5)                 # and up again, onto blue
    x0 = c.run(16, "B")                 # 171..187 (top 4)
    c.coin(x0 + 7, c.top + 0.5)
    c.crystal(x0 + 11, c.top + 4.0)
    c.skip(5, dy=-3)
    x0 = c.run(34, "N")                 # 192..226 (top 1): a last tunnel with a red roof
    c.ceiling("R", x0 + 9, x0 + 23, c.top + 1.6)
    c.coin(x0 + 11, c.top + 0.5)
    c.spike(x0 + 14, c.top)
    c.spike(x0 + 18, c.top)
    c.coin(x0 + 21, c.top + 0.5)
    c.coins(x0 + 26, x0 + 28, c.top + 0.5, 2)
    c.finish_here(3)
    return c


def w0l13():
    """The ocean's last level: every idea of the world, closer together, and longer."""
    c = Course("W0L13", "Blue")
    c.run(14, "N", coins=1)             # -4..10
    c.skip(4)
    c.run(10, "B", coins=2)             # 14..24
    c.skip(4)
    c.gate(c.x - 2, c.top + 3)          # blue to red over the pit
    c.run(10, "R", coins=2)             # 28..38
    c.skip(1.5, dy=1)
    c.run(12, "B", coins=2)             # top 2
    c.checkpoint_here(8, "Blue")
    c.skip(3)
    c.mover("R", c.x, c.x + 6, c.top, offset=(0, 1.2), speed=1 / 12.0, timing=1.0)
    c.coin(c.x + 3, c.mover_top_at_middle(c.top, (0, 1.2), 1.0) + 0.5)
    c.x += 6
    c.skip(4)
    x0 = c.run(22, "N")
    c.ceiling("R", x0 + 5, x0 + 15, c.top + 1.6)
    c.coin(x0 + 7, c.top + 0.5)
    c.spike(x0 + 10, c.top)
    c.coin(x0 + 13, c.top + 0.5)
    c.checkpoint(x0 + 19, c.top, "Red")
    c.skip(2)
    for tag in ("B", "R", "B"):
        c.falling(tag, c.x, c.x + 2.5, c.top, trigger=1.5, disable=6.0)
        c.x += 2.5
        c.skip(2)
    c.crystal(c.x - 8, c.top + 4.0)
    c.run(12, "R", coins=2)
    c.checkpoint_here(5, "Red")
    c.area(c.x - 1, c.x + 14, c.top - 1.5, c.top + 6, ["NoGravity"])
    c.coins(c.x + 3, c.x + 11, c.top + 0.5, 3)
    c.skip(14)
    c.run(10, "B", coins=2)
    c.skip(3)
    c.random_color(c.x, c.x + 5, c.top)
    c.x += 5
    c.skip(3)
    c.spring("N", c.x, c.x + 3, c.top)
    c.x += 3
    c.skip(3)
    c.run(12, "B", coins=2)
    c.checkpoint_here(10, "Blue")
    c.skip(1.5, dy=-0.5)
    c.area(c.x, c.x + 18, c.top - 1.5, c.top + 5, ["NoAcceleration", "NoFriction"])
    x0 = c.run(18, "R")                 # slippery red
    c.spike(x0 + 9, c.top)
    c.coins(x0 + 12, x0 + 15, c.top + 0.5, 2)
    c.skip(5)
    c.crystal(c.x - 2.5, c.top + 4.5)
    c.gate(c.x - 1.0, c.top + 3)
    c.lock("N", "B", c.x, c.x + 14, c.top - 1, c.top)
    c.coins(c.x + 6, c.x + 10, c.top + 0.5, 2)
    c.x += 14
    c.skip(4)
    c.run(14, "R", coins=1)
    c.finish_here(4)
    return c


LEVELS = {f.__name__.upper(): f for f in (w0l01, w0l02, w0l03, w0l04, w0l05, w0l06, w0l07, w0l08, w0l09, w0l10,
                                          w0l11, w0l12, w0l13)}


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
