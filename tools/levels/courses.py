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
