"""Small helpers for drawing Quillibar level files (format 1) in Python.

Levels are laid out along x at the runner's pace (about 7 units a second). Heights are tops of
floors; the default floor top is 1, so that a fall through a gap leaves the level (height below
0) a moment later. Every piece is a separate box; pieces of different tags must not touch.
"""

import json

TAGS = {"R": "RedGround", "B": "BlueGround", "N": "NeutralGround", "D": "Deadly"}
PACE = 7.0  # units a second


def _r(v):
    return round(float(v), 3)


class Level:
    def __init__(self, scene, start_color="Blue", environment="Ocean", start=(0.0, 1.1)):
        self.scene = scene
        self.start_color = start_color
        self.environment = environment
        self.start = start
        self.finish = None
        self.tutorial = None
        self.objects = []

    def _add(self, obj):
        self.objects.append(obj)
        return obj

    def block(self, tag, x0, x1, y0, y1, **extra):
        """A ground box from x0 to x1 and y0 to y1 (tag letter or full tag)."""
        obj = {"type": "ground", "tag": TAGS.get(tag, tag), "pos": [_r((x0 + x1) / 2), _r((y0 + y1) / 2)],
               "size": [_r(x1 - x0), _r(y1 - y0)]}
        obj.update(extra)
        return self._add(obj)

    def floor(self, tag, x0, x1, top=1.0, depth=1.0):
        return self.block(tag, x0, x1, top - depth, top)

    def ceiling(self, tag, x0, x1, bottom, depth=6.0):
        """A low roof, tall enough that the way over it is out of reach: the way is under it."""
        return self.block(tag, x0, x1, bottom, bottom + depth)

    def spike(self, x, top=1.0, size=0.5):
        """A deadly diamond sitting on a floor whose top is `top` (it overlaps no floor piece)."""
        half = size * 0.7071
        return self._add({"type": "ground", "tag": "Deadly", "pos": [_r(x), _r(top + half + 0.02)],
                          "size": [_r(size), _r(size)], "rotation": 45})

    def coin(self, x, y):
        return self._add({"type": "coin", "pos": [_r(x), _r(y)]})

    def coins(self, x0, x1, y, n):
        step = (x1 - x0) / max(1, n - 1)
        for i in range(n):
            self.coin(x0 + i * step, y)

    def crystal(self, x, y):
        return self._add({"type": "crystal", "pos": [_r(x), _r(y)]})

    def checkpoint(self, x, top=1.0, color="Blue", height=10):
        """A checkpoint standing on a floor whose top is `top`: the runner comes back just above
        that floor. Tall, so that a high jump past it still touches it; the trigger's centre stays
        at the respawn point, so a taller one reaches as far below the floor as above it."""
        return self._add({"type": "checkpoint", "pos": [_r(x), _r(top + 0.3)], "size": [1, height], "color": color})

    def gate(self, x, y=4.0, height=6.0):
        return self._add({"type": "gate", "pos": [_r(x), _r(y)], "size": [0.5, _r(height)]})

    def area(self, x0, x1, y0, y1, mask, force=(0, 0)):
        return self._add({"type": "area", "pos": [_r((x0 + x1) / 2), _r((y0 + y1) / 2)],
                          "size": [_r(x1 - x0), _r(y1 - y0)], "mask": list(mask), "force": [_r(force[0]), _r(force[1])]})

    def falling(self, tag, x0, x1, top=1.0, depth=0.5, trigger=5.0, disable=5.0):
        return self._add({"type": "falling", "tag": TAGS.get(tag, tag), "pos": [_r((x0 + x1) / 2), _r(top - depth / 2)],
                          "size": [_r(x1 - x0), _r(depth)], "triggerDistance": trigger, "disableDistance": disable})

    @staticmethod
    def mover_top_at_middle(top, offset, timing):
        """Top of a mover when the runner is over its middle (its phase there is timing × π)."""
        import math
        return top + offset[1] * math.cos(timing * math.pi)

    def mover(self, tag, x0, x1, top, offset, speed, timing=0.0, depth=0.5):
        return self._add({"type": "sinMoveBody", "tag": TAGS.get(tag, tag), "pos": [_r((x0 + x1) / 2), _r(top - depth / 2)],
                          "size": [_r(x1 - x0), _r(depth)], "offset": [_r(offset[0]), _r(offset[1])],
                          "speed": speed, "timingOffset": timing})

    def lock(self, tag, locked_tag, x0, x1, y0, y1, hide=False):
        return self._add({"type": "lock", "tag": TAGS.get(tag, tag), "lockedTag": TAGS.get(locked_tag, locked_tag),
                          "pos": [_r((x0 + x1) / 2), _r((y0 + y1) / 2)], "size": [_r(x1 - x0), _r(y1 - y0)],
                          "hideOnUnlock": hide})

    def speed_up(self, kind, x, y, objectives):
        return self._add({"type": "speedUp", "kind": kind, "pos": [_r(x), _r(y)], "objectivesToUnlock": objectives})

    def decoration(self, mesh, color, x, y, w, h, rotation=0.0, **extra):
        """Scenery; `extra` may hold a `tiltBySpeed` or `tiltByDistance` object."""
        obj = {"type": "decoration", "mesh": mesh, "color": color, "pos": [_r(x), _r(y)], "size": [_r(w), _r(h)]}
        if rotation:
            obj["rotation"] = _r(rotation)
        obj.update(extra)
        return self._add(obj)

    def random_color(self, x0, x1, top=1.0, depth=1.0):
        """A platform that is red or blue at random on every attempt."""
        return self._add({"type": "randomColor", "pos": [_r((x0 + x1) / 2), _r(top - depth / 2)],
                          "size": [_r(x1 - x0), _r(depth)]})

    def rotor(self, tag, x0, x1, top, offset, speed, rotation, timing=0.0, depth=0.5):
        """Ground that swings and tilts with the runner's progress (a seesaw when offset is 0)."""
        return self._add({"type": "sinMoveBodyAndRotation", "tag": TAGS.get(tag, tag),
                          "pos": [_r((x0 + x1) / 2), _r(top - depth / 2)], "size": [_r(x1 - x0), _r(depth)],
                          "offset": [_r(offset[0]), _r(offset[1])], "speed": speed, "timingOffset": timing,
                          "rotationOffset": _r(rotation)})

    def spring(self, tag, x0, x1, top, depth=0.4, coil=1.2):
        """A platform on two springs, one under each end, drawn with coils down to a foot `coil`
        below it."""
        w = x1 - x0
        return self._add({"type": "spring", "tag": TAGS.get(tag, tag), "pos": [_r((x0 + x1) / 2), _r(top - depth / 2)],
                          "size": [_r(w), _r(depth)], "anchors": [[_r(-w * 0.4), _r(-depth / 2)], [_r(w * 0.4), _r(-depth / 2)]],
                          "coilLength": coil})

    def hang(self, x, y, target, attach=(0.0, 0.0), color="brown"):
        """A rope from a hook at (x, y) to `target` (an entry returned by a helper)."""
        index = self.objects.index(target)
        return self._add({"type": "hangPoint", "pos": [_r(x), _r(y)], "target": index,
                          "attach": [_r(attach[0]), _r(attach[1])], "color": color})

    def tutorial_kind(self, kind="Intro", show_controls=None):
        """Makes the level a tutorial level: `Intro` (with the hand's hints), `Tutorial1` or
        `Tutorial2`."""
        self.tutorial = {"kind": kind}
        if show_controls is not None:
            self.tutorial["showControls"] = bool(show_controls)

    def region(self, x0, x1, region_id="", time_scale=1.0, key=None):
        """A tutorial region over the open interval x0 < x < x1: game time at `time_scale` while
        the runner is inside, the message `key` shown, and for the intro tutorial the hint of
        `region_id` (TapToJump, HoldToJump, TapToSwitch, JumpAndSwitch)."""
        obj = {"type": "tutorialRegion", "x": _r(x0), "width": _r(x1 - x0)}
        if region_id:
            obj["id"] = region_id
        if time_scale != 1.0:
            obj["timeScale"] = _r(time_scale)
        if key:
            obj["key"] = key
        return self._add(obj)

    def open_colours(self):
        """Makes the level finishable without the colour switch once it is won: every red or blue
        piece is locked in its colour and turns neutral when the level's locks open (the attempt
        after a finish with every coin and crystal). Plain ground pieces of one colour side by side
        become one lock first, as the builder would join them, so the runner meets no new seam."""
        colours = (TAGS["R"], TAGS["B"])
        self._join_plain_ground(colours)
        for obj in self.objects:
            kind, tag = obj["type"], obj.get("tag")
            if kind == "ground" and tag in colours:
                obj.update({"type": "lock", "tag": TAGS["N"], "lockedTag": tag})
            elif kind in ("falling", "sinMoveBody", "sinMoveBodyAndRotation", "spring") and tag in colours:
                obj.update({"tag": TAGS["N"], "lockedTag": tag})
            elif kind == "randomColor":
                obj["tag"] = TAGS["N"]

    def _join_plain_ground(self, tags):
        def edges(o):
            return (o["pos"][0] - o["size"][0] / 2, o["pos"][0] + o["size"][0] / 2,
                    round(o["pos"][1] - o["size"][1] / 2, 3), round(o["pos"][1] + o["size"][1] / 2, 3))

        plain = [o for o in self.objects if o["type"] == "ground" and o.get("tag") in tags and not o.get("rotation")]
        gone = set()
        for a in plain:
            if id(a) in gone:
                continue
            joined = True
            while joined:
                joined = False
                left, right, bottom, top = edges(a)
                for b in plain:
                    if b is a or id(b) in gone or b["tag"] != a["tag"]:
                        continue
                    bl, br, bb, bt = edges(b)
                    if (bb, bt) == (bottom, top) and abs(bl - right) < 1e-3:
                        a["pos"][0], a["size"][0] = _r((left + br) / 2), _r(br - left)
                        gone.add(id(b))
                        joined = True
                        break
        if not gone:
            return
        old = self.objects
        self.objects = [o for o in old if id(o) not in gone]
        where = {id(o): i for i, o in enumerate(self.objects)}
        for obj in self.objects:
            if obj["type"] == "hangPoint":
                obj["target"] = where[id(old[obj["target"]])]

    def end(self, x, top=1.0):
        self.finish = {"pos": [_r(x), _r(top + 3.0)], "size": [1, 6]}

    def to_json(self):
        doc = {"format": 1, "scene": self.scene, "environment": self.environment,
               "playerStart": [_r(self.start[0]), _r(self.start[1])], "playerStartColor": self.start_color,
               "finish": self.finish, "objects": self.objects}
        if self.tutorial:
            doc["tutorial"] = self.tutorial
        lines = ["{"]
        for key in ("format", "scene", "environment", "playerStart", "playerStartColor", "finish", "tutorial"):
            if key in doc:
                lines.append("  %s: %s," % (json.dumps(key), json.dumps(doc[key])))
        lines.append('  "objects": [')
        for i, obj in enumerate(self.objects):
            lines.append("    " + json.dumps(obj) + ("," if i + 1 < len(self.objects) else ""))
        lines.append("  ]")
        lines.append("}")
        return "\n".join(lines) + "\n"

    def write(self, path):
        with open(path, "w") as out:
            out.write(self.to_json())


class Course(Level):
    """A level drawn left to right: a cursor `x` and the current floor top `top`."""

    def __init__(self, scene, start_color="Blue", environment="Ocean"):  # noqa: D107
        super().__init__(scene, start_color, environment, start=(1.0, 1.1))
        self.x = -4.0
        self.top = 1.0

    def run(self, length, tag="N", coins=0, coin_margin=(6.0, 2.5)):
        """Floor from the cursor, `length` long; `coins` evenly along it at running height, from
        where a runner coming off a jump has landed to just before the floor ends."""
        x0 = self.x
        self.floor(tag, x0, x0 + length, self.top)
        if coins:
            first = max(x0 + coin_margin[0], self.start[0] + 6.0)
            self.coins(first, x0 + length - coin_margin[1], self.top + 0.5, coins)
        self.x += length
        return x0

    def skip(self, width, dy=0.0):
        """A gap (a pit when wide enough to fall through); the next floor is `dy` higher."""
        self.x += width
        self.top += dy

    def step(self, dy, tag="N", length=10.0, coins=0):
        """Floor that starts right at the cursor, `dy` higher: a wall to jump onto when dy > 0."""
        self.top += dy
        return self.run(length, tag, coins)

    def spike_at(self, offset_from_cursor_back):
        self.spike(self.x - offset_from_cursor_back, self.top)

    def checkpoint_here(self, back, color="Blue", height=10):
        self.checkpoint(self.x - back, self.top, color, height)

    def finish_here(self, back=2.0):
        """The finish `back` before the cursor; coins drawn past a point 2 units before it are
        dropped, since they could not be taken before the run ends."""
        self.end(self.x - back, self.top)
        limit = self.x - back - 2.0
        self.objects = [o for o in self.objects if o["type"] not in ("coin", "crystal") or o["pos"][0] <= limit]
