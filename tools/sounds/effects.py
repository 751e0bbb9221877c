#!/usr/bin/env python3
# Writes the effect and menu recipes under assets/Sounds (Game/, Menu/, MenuSoundData). The JSON files
# are the data the game reads; this script made them and can make them again (it overwrites them).
import os
import json, random
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sounds") + "/"
def write(path, recipe):
    lines = ["{"]
    keys = list(recipe.keys())
    for i, k in enumerate(keys):
        comma = "," if i < len(keys) - 1 else ""
        v = recipe[k]
        if k in ("instruments", "patterns") and isinstance(v, dict):
            lines.append('  "%s": {' % k)
            items = list(v.items())
            for j, (n, x) in enumerate(items):
                lines.append('    "%s": %s%s' % (n, json.dumps(x), "," if j < len(items) - 1 else ""))
            lines.append("  }" + comma)
        elif k in ("notes", "sections") and isinstance(v, list):
            lines.append('  "%s": [' % k)
            for j, x in enumerate(v):
                lines.append("    %s%s" % (json.dumps(x), "," if j < len(v) - 1 else ""))
            lines.append("  ]" + comma)
        else:
            lines.append('  "%s": %s%s' % (k, json.dumps(v), comma))
    lines.append("}")
    open(OUT + path + ".json", "w").write("\n".join(lines) + "\n")

def clip(length, instruments, notes, peak=-3.0, **extra):
    r = {"kind": "clip", "length": length, "level": {"peak": peak, "rms": -15}}
    r.update(extra)
    r["instruments"] = instruments
    r["notes"] = notes
    return r
def N(i, t, n, d, v=1.0): return {"i": i, "t": t, "n": n, "d": d, "v": v}
def env(a, d, s, r): return {"a": a, "d": d, "s": s, "r": r}
def lp(c, **k): f = {"type": "lowpass", "cutoff": c}; f.update(k); return f
def bp(c, **k): f = {"type": "bandpass", "cutoff": c}; f.update(k); return f
def hp(c, **k): f = {"type": "highpass", "cutoff": c}; f.update(k); return f

bell = lambda g=1.0, idx=1.4, dec=0.12, d=0.3, rev=0.3: {"osc": [{"wave": "sine", "fm": {"ratio": 3.5, "index": idx, "decay": dec}}, {"wave": "sine", "ratio": 2, "gain": 0.25}], "env": env(0.001, d, 0.0, 0.1), "gain": g, "reverb": rev}

# Runner
write("Game/JumpStart", clip(0.16, {"blip": {"osc": [{"wave": "square", "width": 0.4, "gain": 0.5}, {"wave": "sine"}], "env": env(0.002, 0.08, 0.3, 0.04), "sweep": {"semitones": 7, "time": 0.09}, "filter": lp(2600)}}, [N("blip", 0, "A4", 0.09)]))
write("Game/DoubleJump", clip(0.14, {"blip": {"osc": [{"wave": "triangle"}, {"wave": "sine", "ratio": 2, "gain": 0.3}], "env": env(0.002, 0.07, 0.3, 0.04), "sweep": {"semitones": 12, "time": 0.07}}}, [N("blip", 0, "E5", 0.08)]))
write("Game/JumpFromNowhere", clip(0.16, {"blip": {"osc": [{"wave": "sine"}, {"wave": "triangle", "gain": 0.3}], "env": env(0.01, 0.08, 0.3, 0.05), "sweep": {"semitones": 5, "time": 0.1}}}, [N("blip", 0, "G4", 0.09)]))
for k, (c, tick) in enumerate([(1800, "C6"), (2300, "D6"), (1500, "A5"), (2700, "E6")]):
    write("Game/Step%d" % k, clip(0.06, {"scuff": {"osc": [{"wave": "noise"}], "env": env(0.001, 0.02, 0.0, 0.02), "filter": bp(c, q=1.5)},
                                        "tick": {"osc": [{"wave": "sine"}], "env": env(0.0005, 0.01, 0.0, 0.01), "gain": 0.25}},
                                   [N("scuff", 0, "C4", 0.02), N("tick", 0, tick, 0.01)]))
for k, (note, cut) in enumerate([("E2", 700), ("D2", 900), ("F#2", 600)]):
    write("Game/Landing%d" % k, clip(0.2, {"thump": {"osc": [{"wave": "sine"}], "drop": {"semitones": 12, "time": 0.03}, "env": env(0.001, 0.1, 0.0, 0.05)},
                                          "dust": {"osc": [{"wave": "noise"}], "env": env(0.001, 0.04, 0.0, 0.04), "filter": lp(cut), "gain": 0.5}},
                                     [N("thump", 0, note, 0.1), N("dust", 0, "C4", 0.04)]))
write("Game/BodyHit", clip(0.18, {"knock": {"osc": [{"wave": "triangle"}, {"wave": "sine", "ratio": 1.5, "gain": 0.4}], "drop": {"semitones": 7, "time": 0.02}, "env": env(0.001, 0.08, 0.0, 0.05), "filter": lp(1200)},
                                  "noise": {"osc": [{"wave": "noise"}], "env": env(0.001, 0.03, 0.0, 0.03), "filter": lp(1500), "gain": 0.4}},
                             [N("knock", 0, "A2", 0.08), N("noise", 0, "C4", 0.03)]))
write("Game/ColorSwitch0", clip(0.18, {"cool": {"osc": [{"wave": "sine", "fm": {"ratio": 2, "index": 0.6, "decay": 0.05}}], "env": env(0.002, 0.09, 0.2, 0.05), "reverb": 0.2}},
                                [N("cool", 0, "B5", 0.05, 0.8), N("cool", 0.045, "E6", 0.08)], reverb={"mix": 0.6, "size": 0.3}))
write("Game/ColorSwitch1", clip(0.18, {"warm": {"osc": [{"wave": "triangle"}, {"wave": "square", "width": 0.3, "gain": 0.15}], "env": env(0.002, 0.09, 0.2, 0.05), "filter": lp(3000), "reverb": 0.2}},
                                [N("warm", 0, "E6", 0.05, 0.8), N("warm", 0.045, "B5", 0.08)], reverb={"mix": 0.6, "size": 0.3}))
pluck = {"osc": [{"wave": "square", "width": 0.3, "gain": 0.6}, {"wave": "sine", "ratio": 2, "gain": 0.4}], "env": env(0.001, 0.12, 0.0, 0.08), "filter": lp(2500, env=2), "reverb": 0.3}
for k, notes in enumerate([("C6", "E6", "G6"), ("D6", "F#6", "A6")]):
    write("Game/LateColorSwitch%d" % k, clip(0.35, {"pluck": pluck}, [N("pluck", 0.04 * j, n, 0.06 + 0.04 * (j == 2)) for j, n in enumerate(notes)], reverb={"mix": 0.7, "size": 0.4}))
for k, (a, b) in enumerate([("B5", "E6"), ("A5", "D6")]):
    write("Game/Coin%d" % k, clip(0.35, {"bell": bell(idx=1.2, dec=0.08, d=0.22)}, [N("bell", 0, a, 0.05, 0.7), N("bell", 0.055, b, 0.15)], reverb={"mix": 0.6, "size": 0.35}))
for k, notes in enumerate([("E6", "B6", "G#6", "E7"), ("F#6", "C#7", "A6", "F#7")]):
    write("Game/Crystal%d" % k, clip(0.5, {"glass": {"osc": [{"wave": "sine", "fm": {"ratio": 5.19, "index": 1.0, "decay": 0.1}}, {"wave": "sine", "ratio": 2.01, "gain": 0.3}], "env": env(0.002, 0.3, 0.0, 0.1), "reverb": 0.5}},
                                     [N("glass", 0.035 * j, n, 0.1, 1.0 - 0.15 * j) for j, n in enumerate(notes)], reverb={"mix": 0.8, "size": 0.5}))
write("Game/SkatePickup", clip(0.42, {"air": {"osc": [{"wave": "noise"}], "env": env(0.08, 0.2, 0.6, 0.1), "filter": bp(400, cutoffEnd=4000, q=1.5)},
                                      "rise": {"osc": [{"wave": "saw", "gain": 0.5}, {"wave": "sine"}], "env": env(0.01, 0.2, 0.5, 0.1), "sweep": {"semitones": 12, "time": 0.3}, "filter": lp(2000), "gain": 0.5}},
                                 [N("air", 0, "C4", 0.3), N("rise", 0, "C5", 0.3)]))
write("Game/BoltPickup", clip(0.36, {"zap": {"osc": [{"wave": "square", "width": 0.5}], "env": env(0.001, 0.15, 0.3, 0.08), "sweep": {"semitones": -24, "time": 0.22}, "filter": lp(4000)},
                                     "spark": {"osc": [{"wave": "noise"}], "env": env(0.001, 0.06, 0.0, 0.04), "filter": hp(5000), "gain": 0.4}},
                                [N("zap", 0, "C6", 0.22), N("spark", 0, "C4", 0.05)]))
write("Game/Death", clip(0.75, {"burst": {"osc": [{"wave": "noise"}], "env": env(0.001, 0.25, 0.0, 0.2), "filter": lp(3000, cutoffEnd=250)},
                                "fall": {"osc": [{"wave": "saw", "gain": 0.6}, {"wave": "sine"}], "env": env(0.005, 0.4, 0.5, 0.15), "sweep": {"semitones": -24, "time": 0.5}, "filter": lp(1800, cutoffEnd=300), "gain": 0.6}},
                           [N("burst", 0, "C4", 0.25), N("fall", 0, "A4", 0.5)]))
write("Game/Finish", clip(1.1, {"pluck": pluck, "bell": bell(g=0.6, d=0.8, rev=0.5)},
                          [N("pluck", 0.06 * j, n, 0.3) for j, n in enumerate(["C5", "E5", "G5", "C6"])] + [N("bell", 0.18, "G6", 0.5, 0.7), N("bell", 0.18, "C6", 0.5, 0.7)],
                          reverb={"mix": 0.8, "size": 0.6}))
write("Game/Flying", clip(0.9, {"whoosh": {"osc": [{"wave": "noise"}], "env": env(0.22, 0.3, 0.5, 0.35), "filter": bp(600, cutoffEnd=1800, q=1.4)}}, [N("whoosh", 0, "C4", 0.5)]))
# The skating loop: two overlapping swells of rolling noise on a circle, a low rumble, and the
# clack of board joints every 0.4 s.
write("Game/SkatingLoop", {"kind": "loop", "channels": 1, "length": 1.6, "level": {"peak": -3},
    "instruments": {"roll": {"osc": [{"wave": "noise"}], "env": env(0.8, 1.0, 1.0, 0.8), "filter": bp(900, q=0.8)},
                    "rumble": {"osc": [{"wave": "noise"}], "env": env(0.8, 1.0, 1.0, 0.8), "filter": lp(180), "gain": 1.6},
                    "joint": {"osc": [{"wave": "noise"}, {"wave": "sine", "gain": 0.3}], "env": env(0.001, 0.02, 0.0, 0.02), "filter": bp(2200, q=1.2), "gain": 0.35}},
    "notes": [N("roll", 0, "C4", 0.8), N("roll", 0.8, "C4", 0.8), N("rumble", 0.4, "C4", 0.8), N("rumble", 1.2, "C4", 0.8)] + [N("joint", 0.4 * j + 0.05, "E4", 0.02, 0.8 + 0.2 * (j % 2)) for j in range(4)]})

# Menus
write("Menu/ButtonClick", clip(0.05, {"tick": {"osc": [{"wave": "sine"}, {"wave": "triangle", "ratio": 2, "gain": 0.3}], "env": env(0.0005, 0.015, 0.0, 0.01)},
                                      "snap": {"osc": [{"wave": "noise"}], "env": env(0.0005, 0.008, 0.0, 0.006), "filter": hp(4000), "gain": 0.4}},
                                 [N("tick", 0, "C6", 0.015), N("snap", 0, "C4", 0.008)]))
whoosh = lambda c0, c1: {"osc": [{"wave": "noise"}], "env": env(0.12, 0.2, 0.6, 0.18), "filter": bp(c0, cutoffEnd=c1, q=1.2), "reverb": 0.2}
write("Menu/MenuMoveTransition", clip(0.35, {"air": whoosh(800, 2500)}, [N("air", 0, "C4", 0.16)], reverb={"mix": 0.5, "size": 0.3}))
write("Menu/Woosh0", clip(0.42, {"air": whoosh(600, 3200)}, [N("air", 0, "C4", 0.2)], reverb={"mix": 0.5, "size": 0.3}))
write("Menu/Woosh1", clip(0.42, {"air": whoosh(3000, 700)}, [N("air", 0, "C4", 0.2)], reverb={"mix": 0.5, "size": 0.3}))
for k, (a, b) in enumerate([("C6", "G6"), ("E6", "B6"), ("G6", "D7")]):
    write("Menu/Objective%d" % k, clip(0.7, {"bell": bell(d=0.5, rev=0.5)}, [N("bell", 0, a, 0.2), N("bell", 0.05, b, 0.2, 0.6)], reverb={"mix": 0.8, "size": 0.5}))
write("Menu/LevelProgress", clip(0.55, {"rise": {"osc": [{"wave": "sine"}, {"wave": "triangle", "ratio": 2, "gain": 0.2}], "env": env(0.05, 0.3, 0.7, 0.12), "sweep": {"semitones": 12, "time": 0.4}, "vibrato": {"rate": 14, "cents": 20}, "reverb": 0.3},
                                        "tick": {"osc": [{"wave": "sine"}], "env": env(0.0005, 0.02, 0.0, 0.01), "gain": 0.4}},
                                   [N("rise", 0, "G4", 0.4, 0.8)] + [N("tick", 0.1 * j, n, 0.02) for j, n in enumerate(["G5", "A5", "B5", "C6", "D6"])], reverb={"mix": 0.6, "size": 0.4}))
write("Menu/RevealObjectives", clip(0.65, {"bell": bell(g=0.7, idx=0.8, d=0.35, rev=0.6)}, [N("bell", 0.04 * j, n, 0.1, 1.0 - 0.1 * j) for j, n in enumerate(["C6", "E6", "G6", "B6", "D7"])], reverb={"mix": 0.9, "size": 0.55}))
write("Menu/UnlockLock", clip(0.32, {"knock": {"osc": [{"wave": "noise", "gain": 0.7}, {"wave": "sine"}], "drop": {"semitones": 5, "time": 0.01}, "env": env(0.0005, 0.03, 0.0, 0.02), "filter": bp(2000, q=0.9)},
                                     "ping": {"osc": [{"wave": "sine", "fm": {"ratio": 1.41, "index": 2.0, "decay": 0.05}}], "env": env(0.001, 0.15, 0.0, 0.06), "gain": 0.35, "reverb": 0.3}},
                                [N("knock", 0, "A3", 0.03), N("knock", 0.08, "E4", 0.03, 0.8), N("ping", 0.08, "E6", 0.12)], reverb={"mix": 0.5, "size": 0.3}))

# Level complete: fireworks and the finished jingle.
rng = random.Random(41)
notes = []
for launch, note in [(0.0, "C5"), (0.9, "E5"), (1.6, "G5"), (2.4, "D5")]:
    notes.append(N("whistle", launch, note, 0.45, 0.5))
    notes.append(N("boom", launch + 0.5, "C2", 0.3))
    for j in range(14):
        notes.append(N("crackle", round(launch + 0.55 + rng.random() * 0.8, 3), "C4", 0.005, round(0.4 + 0.6 * rng.random(), 2)))
write("Menu/Fireworks", clip(3.6, {"whistle": {"osc": [{"wave": "sine"}], "env": env(0.05, 0.3, 0.8, 0.05), "sweep": {"semitones": 12, "time": 0.45}, "gain": 0.25, "reverb": 0.3},
                                   "boom": {"osc": [{"wave": "noise"}, {"wave": "sine", "gain": 0.5}], "drop": {"semitones": 7, "time": 0.05}, "env": env(0.002, 0.35, 0.0, 0.3), "filter": lp(900, cutoffEnd=200), "reverb": 0.6},
                                   "crackle": {"osc": [{"wave": "noise"}], "env": env(0.0005, 0.01, 0.0, 0.01), "filter": hp(3000), "gain": 0.45, "pan": 0, "reverb": 0.5}},
                              notes, reverb={"mix": 0.8, "size": 0.7}))
write("Menu/FinishedJingle", {"kind": "clip", "tempo": 132, "stepsPerBeat": 4, "beatsPerBar": 4, "level": {"peak": -3, "rms": -15}, "length": 2.8,
    "reverb": {"mix": 0.9, "size": 0.6}, "delay": {"beats": 0.75, "feedback": 0.3},
    "instruments": {"lead": {"osc": [{"wave": "sine", "gain": 0.8}, {"wave": "triangle", "ratio": 2, "gain": 0.3}, {"wave": "square", "width": 0.25, "gain": 0.12}], "env": env(0.01, 0.2, 0.7, 0.3), "vibrato": {"rate": 5, "cents": 10}, "gain": 0.5, "reverb": 0.4, "delay": 0.2},
                    "bell": bell(g=0.35, d=1.0, rev=0.5),
                    "pad": {"osc": [{"wave": "saw", "detune": -8, "gain": 0.5}, {"wave": "saw", "detune": 8, "gain": 0.5}], "env": env(0.1, 0.5, 0.8, 0.8), "filter": lp(2500), "gain": 0.25, "reverb": 0.6},
                    "bass": {"osc": [{"wave": "triangle"}], "env": env(0.005, 0.3, 0.6, 0.3), "gain": 0.5}},
    "patterns": {"lead": {"i": "lead", "div": 2, "steps": "G4 C5 E5 G5 - E5 A5 - | G5 - - - - - - ."},
                 "bell": {"i": "bell", "div": 2, "steps": ". . . . . . . . | C6+E6 . . . . . . ."},
                 "pad": {"i": "pad", "div": 8, "steps": "C4+E4+G4 F3+A3+C4 | C4+E4+G4 -"},
                 "bass": {"i": "bass", "div": 8, "steps": "C2 F2 | C2 -"}},
    "sections": [{"bars": 2, "play": ["lead", "bell", "pad", "bass"]}]})

write("MenuSoundData", {"buttonClickAudioClip": "Sounds/Menu/ButtonClick", "menuMoveTransitionAudioClip": "Sounds/Menu/MenuMoveTransition",
    "woosh0AudioClip": "Sounds/Menu/Woosh0", "woosh1AudioClip": "Sounds/Menu/Woosh1",
    "objective0AudioClip": "Sounds/Menu/Objective0", "objective1AudioClip": "Sounds/Menu/Objective1", "objective2AudioClip": "Sounds/Menu/Objective2",
    "levelProgressAudioClip": "Sounds/Menu/LevelProgress", "revealObjectivesAudioClip": "Sounds/Menu/RevealObjectives", "unlockLockAudioClip": "Sounds/Menu/UnlockLock"})
