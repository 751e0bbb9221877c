#!/usr/bin/env python3
"""Puts a world's levels in a new order: the level files, their replays (shipped, no-switch and
checkpoint runs), their medal times in the catalogue, their names in every string table, their
rows of the table in assets/levels/README.md and their drawing functions in tools/worldN.py move
with them; what belongs to a place in the world (the unlock threshold, the leaderboard, the
level id) stays where it is.

    python3 tools/reorder_world.py WORLD OLD ...   (WORLD: 1; OLD: the old level numbers in their
                                                    new order, e.g. 7 9 1 5 2 3 6 12 8 11 4 10)
"""

import glob
import json
import os
import re
import shutil
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")


def scene(world, number):
    return "W%dL%02d" % (world, number)


def move_files(world, order):
    staging = os.path.join(ASSETS, ".reorder")
    os.makedirs(staging)
    moves = []
    for new, old in enumerate(order, start=1):
        if new == old:
            continue
        for path in [os.path.join(ASSETS, "levels", scene(world, old) + ".json")] + \
                glob.glob(os.path.join(ASSETS, "replays", scene(world, old) + ".*")):
            base = os.path.basename(path)
            target = os.path.join(os.path.dirname(path), scene(world, new) + base[len(scene(world, old)):])
            staged = os.path.join(staging, "%d-%s" % (len(moves), base))
            shutil.move(path, staged)
            moves.append((staged, target))
    for staged, target in moves:
        shutil.move(staged, target)
        if target.endswith(".json"):
            with open(target) as f:
                text = f.read()
            name = os.path.basename(target)[:-5]
            text = re.sub(r'"scene": "W\dL\d\d"', '"scene": "%s"' % name, text, count=1)
            with open(target, "w") as f:
                f.write(text)
    os.rmdir(staging)


def move_medals(world, order):
    path = os.path.join(ASSETS, "GameStaticData.json")
    catalogue = json.load(open(path))
    levels = catalogue["worlds"][world]["levels"]
    medals = [(l["timeForGoldMedal"], l["timeForSilverMedal"]) for l in levels]
    for new, old in enumerate(order, start=1):
        levels[new - 1]["timeForGoldMedal"], levels[new - 1]["timeForSilverMedal"] = medals[old - 1]
    with open(path, "w") as f:
        f.write(json.dumps(catalogue, indent=2, ensure_ascii=False) + "\n")
    return [l["levelID"] for l in levels]


def move_names(ids, order):
    folder = os.path.join(ASSETS, "LocalizedData")
    keys = json.load(open(os.path.join(folder, "LocalizedKeys.json")))
    index = [keys.index("LevelName" + level_id) for level_id in ids]
    for path in glob.glob(os.path.join(folder, "LocalizedStrings_*.json")):
        with open(path) as f:
            text = f.read()
        strings = json.loads(text)
        names = [strings[i] for i in index]
        for new, old in enumerate(order, start=1):
            strings[index[new - 1]] = names[old - 1]
        with open(path, "w") as f:
            f.write(json.dumps(strings, indent=2, ensure_ascii=False) + ("\n" if text.endswith("\n") else ""))


def move_rows(world, order):
    path = os.path.join(ASSETS, "levels", "README.md")
    lines = open(path).read().split("\n")
    rows = {}
    for i, line in enumerate(lines):
        m = re.match(r"\| (W%dL(\d\d)) \|" % world, line)
        if m:
            rows[int(m.group(2))] = (i, line.split(" | "))
    unlock = {n: cells[7] for n, (_, cells) in rows.items()}
    for new, old in enumerate(order, start=1):
        cells = list(rows[old][1])
        cells[0] = "| " + scene(world, new)
        cells[7] = unlock[new]
        lines[rows[new][0]] = " | ".join(cells)
    with open(path, "w") as f:
        f.write("\n".join(lines))


def move_functions(world, order):
    path = os.path.join(ROOT, "tools", "world%d.py" % world)
    text = open(path).read()
    first = text.index("def w%dl" % world)
    last = text.index("LEVELS = ")
    blocks = {}
    for block in re.split(r"(?=^def w%dl\d\d\(\):)" % world, text[first:last], flags=re.M):
        if block.strip():
            blocks[int(re.match(r"def w%dl(\d\d)" % world, block).group(1))] = block
    moved = []
    for new, old in enumerate(order, start=1):
        block = blocks[old].replace("def w%dl%02d()" % (world, old), "def w%dl%02d()" % (world, new))
        block = block.replace('("%s"' % scene(world, old), '("%s"' % scene(world, new), 1)
        moved.append(block)
    with open(path, "w") as f:
        f.write(text[:first] + "".join(moved) + text[last:])


def main(args):
    world, order = int(args[0]), [int(a) for a in args[1:]]
    if sorted(order) != list(range(1, len(order) + 1)):
        sys.exit("give every old level number once")
    move_files(world, order)
    ids = move_medals(world, order)
    move_names(ids, order)
    move_rows(world, order)
    move_functions(world, order)


if __name__ == "__main__":
    main(sys.argv[1:])
