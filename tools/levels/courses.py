"""Reading the difficulty curve, the kind weights and the course files, for the course tools."""

import csv
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "levels")
START_X = 400  # the craft's start
PX_PER_SECOND = 240


def read_tsv(path):
    with open(path) as f:
        return list(csv.DictReader((l for l in f if not l.startswith("#")), delimiter="\t"))


def curve():
    """The curve's rows by level number."""
    rows = {}
    for r in read_tsv(os.path.join(HERE, "curve.tsv")):
        rows[int(r["level"])] = r
    return rows


def holders(row):
    """How many of a row's enemies are the holding enemy: a third of them, at least one."""
    enemies = int(row["enemies"])
    return max(1, enemies // 3) if "enemigo_02" in row["kinds"].split(",") and enemies else 0


def row_kinds(row):
    """The kinds a row lays: its kinds, plus the enemy craft and lightning it counts."""
    kinds = {"obj_" + k for k in row["kinds"].split(",")}
    if not holders(row):
        kinds.discard("obj_enemigo_02")
    if int(row["enemies"]) > holders(row):
        kinds.add("obj_enemigo_01")
    if int(row["lightning"]) > 0:
        kinds.add("obj_advertencia_rayo")
    return kinds


def met_before(rows, level):
    """The harmful kinds that the courses before `level` have shown the player."""
    met = set()
    for n in sorted(rows):
        if n < level:
            met |= row_kinds(rows[n])
    return met


def weights():
    return {r["kind"]: float(r["weight"]) for r in read_tsv(os.path.join(HERE, "weights.tsv"))}


def scene_path(level):
    return os.path.join(LEVELS, "room_nivel_%03d.scene" % level)


def is_hand_made(path):
    with open(path) as f:
        return any(re.match(r"#\s*hand-made", line) for line in f)


def placements(path):
    """(kind, x, y) of every placement in a scene file."""
    out = []
    with open(path) as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if len(words) >= 4 and words[0] == "place":
                out.append((words[1], float(words[2]), float(words[3])))
    return out


def figures(path, w=None):
    """Flight time in seconds, the difficulty figure, and counts by kind of a course file."""
    w = w or weights()
    placed = placements(path)
    finish = [x for k, x, _ in placed if k == "obj_meta"]
    seconds = (finish[0] - START_X) / PX_PER_SECOND
    counts = {}
    for k, _, _ in placed:
        counts[k] = counts.get(k, 0) + 1
    total = sum(w.get(k, 0) * n for k, n in counts.items())
    return seconds, total / seconds, counts
