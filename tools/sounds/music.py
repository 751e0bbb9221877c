#!/usr/bin/env python3
# Writes the music loops Menu, Jungle, Halloween and Tavrin under assets/Sounds/Music from one palette of
# instruments (Ocean.json was written by hand in the same palette). It overwrites the files it writes.
import os
import json, copy
P = {
 "pad":   {"osc": [{"wave": "saw", "detune": -8, "gain": 0.5}, {"wave": "saw", "detune": 8, "gain": 0.5}, {"wave": "sine", "ratio": 0.5, "gain": 0.4}],
           "env": {"a": 0.8, "d": 1.0, "s": 0.8, "r": 1.4}, "filter": {"type": "lowpass", "cutoff": 3000, "q": 0.8}, "gain": 0.15, "reverb": 0.6},
 "organ": {"osc": [{"wave": "square", "width": 0.5, "gain": 0.4}, {"wave": "sine", "ratio": 2, "gain": 0.4}, {"wave": "sine", "ratio": 1, "gain": 0.3}],
           "env": {"a": 0.4, "d": 0.8, "s": 0.85, "r": 1.2}, "filter": {"type": "lowpass", "cutoff": 1800, "q": 0.7}, "vibrato": {"rate": 4.5, "cents": 6},
           "gain": 0.14, "reverb": 0.6},
 "bass":  {"osc": [{"wave": "triangle", "gain": 0.8}, {"wave": "sine", "gain": 0.6}],
           "env": {"a": 0.005, "d": 0.35, "s": 0.6, "r": 0.12}, "filter": {"type": "lowpass", "cutoff": 1200}, "gain": 0.3},
 "pizz":  {"osc": [{"wave": "triangle", "gain": 0.8}, {"wave": "saw", "gain": 0.2}],
           "env": {"a": 0.003, "d": 0.25, "s": 0.0, "r": 0.1}, "filter": {"type": "lowpass", "cutoff": 600, "env": 2}, "gain": 0.4},
 "pluck": {"osc": [{"wave": "square", "width": 0.3, "gain": 0.7}, {"wave": "saw", "ratio": 2, "gain": 0.2}],
           "env": {"a": 0.002, "d": 0.2, "s": 0.0, "r": 0.15}, "filter": {"type": "lowpass", "cutoff": 1800, "env": 3, "q": 1.2},
           "gain": 0.2, "pan": 0.3, "reverb": 0.35, "delay": 0.3},
 "bell":  {"osc": [{"wave": "sine", "fm": {"ratio": 3.5, "index": 1.6, "decay": 0.25}}, {"wave": "sine", "ratio": 2.76, "gain": 0.15}],
           "env": {"a": 0.002, "d": 0.9, "s": 0.0, "r": 0.5}, "gain": 0.2, "pan": 0.25, "reverb": 0.5, "delay": 0.2},
 "marimba": {"osc": [{"wave": "sine", "fm": {"ratio": 4, "index": 1.4, "decay": 0.03}}, {"wave": "sine", "ratio": 4, "gain": 0.08}],
           "env": {"a": 0.001, "d": 0.4, "s": 0.0, "r": 0.12}, "gain": 0.3, "pan": 0.2, "reverb": 0.3},
 "lead":  {"osc": [{"wave": "sine", "gain": 0.8}, {"wave": "triangle", "ratio": 2, "gain": 0.3}, {"wave": "square", "width": 0.25, "gain": 0.12}],
           "env": {"a": 0.02, "d": 0.25, "s": 0.7, "r": 0.3}, "vibrato": {"rate": 5, "cents": 12},
           "gain": 0.24, "pan": -0.15, "reverb": 0.4, "delay": 0.25},
 "flute": {"osc": [{"wave": "sine", "gain": 0.9}, {"wave": "sine", "ratio": 2, "gain": 0.12}, {"wave": "noise", "gain": 0.04}],
           "env": {"a": 0.06, "d": 0.3, "s": 0.75, "r": 0.25}, "vibrato": {"rate": 5.5, "cents": 15},
           "gain": 0.26, "pan": -0.2, "reverb": 0.45, "delay": 0.2},
 "kick":  {"osc": [{"wave": "sine"}], "drop": {"semitones": 26, "time": 0.025}, "note": "A1",
           "env": {"a": 0.001, "d": 0.28, "s": 0.0, "r": 0.05}, "gain": 0.5},
 "tom":   {"osc": [{"wave": "sine"}, {"wave": "noise", "gain": 0.1}], "drop": {"semitones": 10, "time": 0.05}, "note": "G2",
           "env": {"a": 0.001, "d": 0.3, "s": 0.0, "r": 0.05}, "gain": 0.35, "pan": -0.2, "reverb": 0.3},
 "snap":  {"osc": [{"wave": "noise", "gain": 0.8}, {"wave": "sine", "gain": 0.5}], "note": "G3",
           "env": {"a": 0.001, "d": 0.13, "s": 0.0, "r": 0.06}, "filter": {"type": "bandpass", "cutoff": 1800, "q": 0.7}, "gain": 0.42, "reverb": 0.35},
 "hat":   {"osc": [{"wave": "noise"}], "env": {"a": 0.001, "d": 0.045, "s": 0.0, "r": 0.03},
           "filter": {"type": "highpass", "cutoff": 7000}, "gain": 0.3, "pan": 0.25},
 "shaker": {"osc": [{"wave": "noise"}], "env": {"a": 0.008, "d": 0.05, "s": 0.0, "r": 0.03},
           "filter": {"type": "bandpass", "cutoff": 6500, "q": 1.2}, "gain": 0.3, "pan": -0.3},
 "clave": {"osc": [{"wave": "sine"}, {"wave": "sine", "ratio": 2.3, "gain": 0.3}], "note": "E5",
           "env": {"a": 0.001, "d": 0.06, "s": 0.0, "r": 0.03}, "gain": 0.18, "pan": 0.35, "reverb": 0.3},
 "tick":  {"osc": [{"wave": "noise"}], "env": {"a": 0.001, "d": 0.02, "s": 0.0, "r": 0.02},
           "filter": {"type": "bandpass", "cutoff": 4000, "q": 2}, "gain": 0.25, "pan": 0.3, "reverb": 0.4},
 "surf":  {"osc": [{"wave": "noise"}], "env": {"a": 2.5, "d": 1.0, "s": 0.9, "r": 3.0},
           "filter": {"type": "lowpass", "cutoff": 500, "cutoffEnd": 1400, "q": 0.6}, "gain": 0.09, "pan": -0.2, "reverb": 0.3},
 "wind":  {"osc": [{"wave": "noise"}], "env": {"a": 3.0, "d": 1.0, "s": 0.9, "r": 3.0},
           "filter": {"type": "bandpass", "cutoff": 400, "cutoffEnd": 900, "q": 3}, "gain": 0.12, "pan": 0.2, "reverb": 0.5},
}
def track(name, tempo, seed, instruments, patterns, sections, extra=None):
    ins = {k: copy.deepcopy(P[v if isinstance(v, str) else v[0]]) for k, v in instruments.items()}
    for k, v in instruments.items():
        if not isinstance(v, str): ins[k].update(v[1])
    r = {"kind": "loop", "channels": 2, "tempo": tempo, "stepsPerBeat": 4, "beatsPerBar": 4, "seed": seed,
         "level": {"peak": -1.5, "rms": -18.5}, "reverb": {"mix": 1.0, "size": 0.7, "damping": 0.5},
         "delay": {"beats": 0.75, "feedback": 0.35}, "instruments": ins, "patterns": patterns, "sections": sections}
    if extra: r.update(extra)
    lines = ["{"]
    keys = list(r.keys())
    for i, k in enumerate(keys):
        comma = "," if i < len(keys) - 1 else ""
        if k in ("instruments", "patterns"):
            lines.append('  "%s": {' % k)
            items = list(r[k].items())
            for j, (n, v) in enumerate(items):
                lines.append('    "%s": %s%s' % (n, json.dumps(v), "," if j < len(items) - 1 else ""))
            lines.append("  }" + comma)
        elif k == "sections":
            lines.append('  "sections": [')
            for j, v in enumerate(r[k]):
                lines.append("    %s%s" % (json.dumps(v), "," if j < len(r[k]) - 1 else ""))
            lines.append("  ]" + comma)
        else:
            lines.append('  "%s": %s%s' % (k, json.dumps(r[k]), comma))
    lines.append("}")
    open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sounds", "Music", name + ".json"), "w").write("\n".join(lines) + "\n")

def S(bars, *play): return {"bars": bars, "play": list(play)}

track("Menu", 84, 5,
  {"pad": "pad", "bass": ("bass", {"gain": 0.26}), "bell": "bell", "lead": ("flute", {"gain": 0.22}), "hat": ("hat", {"gain": 0.2}),
   "kick": ("kick", {"gain": 0.35}), "shaker": "shaker", "wind": "wind"},
  {"pad": {"i": "pad", "div": 16, "steps": "F2+C3+A3+E4 A2+E3+G3+C4 Bb2+F3+A3+D4 C3+G3+A3+E4"},
   "bass": {"i": "bass", "div": 4, "steps": "F2 - C3 - | A1 - E2 - | Bb1 - F2 - | C2 - G2 -"},
   "bell": {"i": "bell", "div": 2, "steps": "F4 A4 C5 E5 C5 A4 C5 A4 | E4 A4 C5 G5 C5 A4 C5 A4 | D4 F4 A4 D5 A4 F4 A4 F4 | E4 G4 C5 E5 C5 G4 C5 G4"},
   "lead": {"i": "lead", "div": 4, "steps": "A5 - G5 F5 | E5 - - C5 | D5 - F5 A5 | G5 - - - | A5 - C6 A5 | G5 - E5 C5 | D5 - E5 F5 | E5 - - ."},
   "hat": {"i": "hat", "steps": ". . x . . . x . . . x . . . x ."},
   "kick": {"i": "kick", "steps": "X . . . . . . . x . . . . . . ."},
   "shaker": {"i": "shaker", "steps": "x . x X x . x X"},
   "wind": {"i": "wind", "div": 64, "steps": "D3 ."}},
  [S(8, "pad", "bass", "bell", "wind"), S(8, "pad", "bass", "bell", "lead", "hat", "kick"), S(8, "pad", "bell", "shaker", "wind")])

track("Jungle", 112, 7,
  {"pad": ("pad", {"gain": 0.12}), "bass": ("pizz", {"gain": 0.42}), "marimba": "marimba", "lead": "flute", "kick": "kick",
   "tom": "tom", "shaker": "shaker", "clave": "clave"},
  {"pad": {"i": "pad", "div": 16, "steps": "A2+E3+G3+C4 D3+F#3+C4+E4 A2+E3+G3+C4 E2+B2+D3+G3"},
   "bass": {"i": "bass", "div": 2, "steps": "A1 . A1 E2 . A1 G1 . | D2 . D2 A2 . D2 C2 . | A1 . A1 E2 . A1 G1 . | E1 . E1 B1 . E2 D2 ."},
   "marimba": {"i": "marimba", "div": 2, "steps": "A4 C5 E5 A4 G4 E5 D5 C5 | F#4 A4 C5 E5 D5 A4 C5 A4 | A4 C5 E5 A4 G4 E5 D5 C5 | G4 B4 D5 E5 D5 B4 G4 B4"},
   "lead": {"i": "lead", "div": 2, "steps": "E5 - - D5 C5 - A4 - | D5 - - E5 F#5 - E5 - | E5 - - G5 A5 - G5 E5 | D5 - B4 - G4 - - . | A5 - - G5 E5 - D5 - | F#5 - E5 - D5 - C5 - | E5 - - D5 C5 - A4 - | B4 - - - - - . ."},
   "kick": {"i": "kick", "steps": "X . . . . . X . . . X . . . . ."},
   "tom": {"i": "tom", "steps": ". . . . . . . . . . . . x . X . | . . . . . . . . . . x . . X . x"},
   "shaker": {"i": "shaker", "steps": "x x X x x x X x x x X x x x X x"},
   "clave": {"i": "clave", "steps": ". . . X . . X . . . . . X . . ."}},
  [S(8, "pad", "bass", "shaker", "clave"), S(8, "pad", "bass", "marimba", "kick", "shaker", "clave"),
   S(8, "pad", "bass", "marimba", "lead", "kick", "tom", "shaker", "clave"), S(8, "pad", "marimba", "tom", "shaker"),
   S(8, "pad", "bass", "marimba", "lead", "kick", "tom", "shaker", "clave")])

track("Halloween", 92, 13,
  {"organ": ("organ", {"gain": 0.1}), "bass": "pizz", "box": ("bell", {"gain": 0.24, "pan": -0.1}), "arp": ("bell", {"gain": 0.12, "pan": 0.35}),
   "kick": ("kick", {"gain": 0.45}), "snap": ("snap", {"gain": 0.32}), "tick": "tick", "wind": "wind"},
  {"organ": {"i": "organ", "div": 16, "steps": "D3+F3+A3 Bb2+D3+F3 G2+Bb2+D3 A2+C#3+E3+G3"},
   "bass": {"i": "bass", "div": 4, "steps": "D2 A1 D2 A1 | Bb1 F1 Bb1 F1 | G1 D2 G1 D2 | A1 E2 A1 C#2"},
   "box": {"i": "box", "div": 2, "steps": "A5 - F5 - D5 - F5 A5 | Bb5 - A5 - F5 - D5 - | G5 - Bb5 - D6 - Bb5 G5 | A5 - - - E5 - C#5 - | A5 - F5 - D5 - F5 A5 | Bb5 - D6 - Bb5 - F5 - | G5 - F5 - E5 - D5 - | C#5 - E5 - A4 - - ."},
   "arp": {"i": "arp", "div": 2, "steps": "D5 F5 A5 F5 D5 F5 A5 F5 | D5 F5 Bb5 F5 D5 F5 Bb5 F5 | D5 G5 Bb5 G5 D5 G5 Bb5 G5 | C#5 E5 A5 E5 C#5 E5 G5 E5"},
   "kick": {"i": "kick", "steps": "X . . . . . . . X . . . . . . ."},
   "snap": {"i": "snap", "steps": ". . . . . . . . X . . . . . . ."},
   "tick": {"i": "tick", "steps": ". . x . . . x . . . x . . . x ."},
   "wind": {"i": "wind", "div": 64, "steps": "A2 ."}},
  [S(8, "organ", "bass", "tick", "wind"), S(8, "organ", "bass", "arp", "kick", "tick"),
   S(8, "organ", "bass", "box", "kick", "snap", "tick"), S(8, "organ", "box", "arp", "wind")])

track("Tavrin", 120, 17,
  {"pad": ("pad", {"gain": 0.13}), "bass": ("bass", {"gain": 0.28, "env": {"a": 0.003, "d": 0.15, "s": 0.3, "r": 0.06}}),
   "arp": ("pluck", {"gain": 0.16, "delay": 0.35}), "lead": ("lead", {"gain": 0.22}), "kick": "kick", "snap": "snap", "hat": "hat"},
  {"pad": {"i": "pad", "div": 16, "steps": "E3+B3+G#4 C#3+G#3+E4 A2+E3+C#4 B2+F#3+D#4"},
   "bass": {"i": "bass", "div": 2, "steps": "E2 E3 E2 E3 E2 E3 E2 E3 | C#2 C#3 C#2 C#3 C#2 C#3 C#2 C#3 | A1 A2 A1 A2 A1 A2 A1 A2 | B1 B2 B1 B2 B1 B2 B1 B2"},
   "arp": {"i": "arp", "steps": "E4 G#4 B4 E5 B4 G#4 E4 G#4 B4 E5 G#5 E5 B4 G#4 B4 G#4 | C#4 E4 G#4 C#5 G#4 E4 C#4 E4 G#4 C#5 E5 C#5 G#4 E4 G#4 E4 | A3 C#4 E4 A4 E4 C#4 A3 C#4 E4 A4 C#5 A4 E4 C#4 E4 C#4 | B3 D#4 F#4 B4 F#4 D#4 B3 D#4 F#4 B4 D#5 B4 F#4 D#4 F#4 D#4"},
   "lead": {"i": "lead", "div": 2, "steps": "B5 - G#5 - E5 - F#5 G#5 | E5 - - C#5 - - E5 . | A5 - G#5 - F#5 - E5 - | F#5 - - - D#5 - - . | B5 - G#5 - E5 - F#5 G#5 | C#6 - B5 - G#5 - E5 . | A5 - C#6 - B5 - A5 - | G#5 - - - F#5 - - ."},
   "kick": {"i": "kick", "steps": "X . . . x . . . X . . . x . . ."},
   "snap": {"i": "snap", "steps": ". . . . X . . . . . . . X . . ."},
   "hat": {"i": "hat", "steps": ". . x . . x X . . . x . . x X x"}},
  [S(8, "pad", "bass", "hat", "kick"), S(8, "pad", "bass", "arp", "kick", "snap", "hat"),
   S(8, "pad", "bass", "arp", "lead", "kick", "snap", "hat"), S(8, "pad", "arp", "hat"),
   S(8, "pad", "bass", "arp", "lead", "kick", "snap", "hat")])
