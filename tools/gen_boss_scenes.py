#!/usr/bin/env python3
"""Writes the boss level scenes, assets/levels/room_nivel_NNN.scene, from a table of placements.

Boss NN of the first series stands in level 5 x NN; the bosses of the second series stand in the
level of their own number (110 to 130). Boss 105 has no level scene of its own (the game has no
scene for level 105); its layout goes to tests/fixtures/bosses/ for the headless tests.

Each scene holds the level controller at the origin and the boss parts the scene places (main
part, twin part, armoured segments) beyond their entry thresholds, so they fly in. Mounted parts
and shields are made by their main parts. Segments stand one behind another, 80 px apart (a
multiple of their entry speed, so they reach the threshold in step and trail along one path).
A boss level shows the landscape of the courses before it (tools/levels/curve.tsv).
"""
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import courses  # noqa: E402

def chain(head, tail, x, count, y=240, step=80):
    """A segmented boss: the head, then `count` armoured segments behind it (toward +x)."""
    return [(head, x, y)] + [(tail, x + step * (i + 1), y) for i in range(count)]

# level: (what the fight is, placements)
SCENES = {
    5: ("boss 01, main part with its mounted gun", [("obj_boss_01_A", 1150, 240)]),
    10: ("boss 02", [("obj_boss_02_A", 1150, 240)]),
    15: ("boss 03, twin parts", [("obj_boss_03_A", 1150, 140), ("obj_boss_03_B", 1150, 340)]),
    20: ("boss 04, with its shield", [("obj_boss_04_A", 1050, 240)]),
    25: ("boss 05", [("obj_boss_05_A", 1100, 240)]),
    30: ("boss 06, twin parts with the wounded phase",
         [("obj_boss_06_A", 1050, 120), ("obj_boss_06_B", 1050, 360)]),
    35: ("boss 07", [("obj_boss07_A", 1150, 240)]),
    40: ("boss 08", [("obj_boss_8_A", 1120, 240)]),
    45: ("boss 09, head and armoured segments", chain("obj_boss_9_A", "obj_boss_9_B", 1000, 5)),
    50: ("boss 10, head and armoured segments", chain("obj_boss_10_A", "obj_boss_10_B", 1000, 5)),
    55: ("boss 11, two heads sharing their life, each with segments",
         chain("obj_boss_11_A", "obj_boss_11_B", 1000, 3)
         + chain("obj_boss_11_A", "obj_boss_11_B", 1320, 3)),
    60: ("boss 12, with its mounted turret", [("obj_boss_12_A", 1100, 240)]),
    65: ("boss 13", [("obj_boss_13_A", 1150, 240)]),
    70: ("boss 14, with its mounted guns", [("obj_boss_14_A", 1150, 240)]),
    75: ("boss 15", [("obj_boss_15_A", 1100, 240)]),
    80: ("boss 16, one part rising from below, one coming down",
         [("obj_boss_16_A", 60, 120), ("obj_boss_16_B", 1100, 360)]),
    85: ("boss 17, twin parts", [("obj_boss_17_A", 1050, 120), ("obj_boss_17_B", 1150, 360)]),
    90: ("boss 18, head and armoured segments", chain("obj_boss_18_A", "obj_boss_18_B", 950, 5)),
    95: ("boss 19, twin parts with the wounded phase",
         [("obj_boss_19_A", 1050, 120), ("obj_boss_19_B", 1050, 360)]),
    100: ("boss 20", [("obj_boss_20_A", 1100, 240)]),
    105: ("boss 105, main part with its mounted guns", [("obj_boss_105_A", 1150, 240)]),
    110: ("boss 110", [("obj_boss_110_A", 1150, 240)]),
    115: ("boss 115, twin parts", [("obj_boss_115_A", 1150, 140), ("obj_boss_115_B", 1150, 340)]),
    120: ("boss 120, with its shield", [("obj_boss_120_A", 1050, 240)]),
    125: ("boss 125", [("obj_boss_125_A", 1100, 240)]),
    130: ("boss 130, twin parts with the wounded phase",
         [("obj_boss_130_A", 1050, 120), ("obj_boss_130_B", 1050, 360)]),
}

def theme_of(level):
    """The landscape of the nearest course below the boss level."""
    rows = courses.curve()
    return rows[max(n for n in rows if n < level)]["theme"]


def scene_text(level, what, placements):
    theme = theme_of(level)
    lines = [
        "# room_nivel_%03d: %s. Written by tools/gen_boss_scenes.py." % (level, what),
        "width 2000",
        "height 480",
        "background 0 bg_%s_0 0 0" % theme,
        "background 1 bg_%s_1 0 200" % theme,
        "background 2 bg_%s_2 0 0" % theme,
        "place obj_nivel 0 0",
    ]
    lines += ["place %s %d %d" % p for p in placements]
    return "\n".join(lines) + "\n"

def main():
    for level, (what, placements) in SCENES.items():
        folder = "tests/fixtures/bosses" if level == 105 else "assets/levels"
        os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
        with open(os.path.join(ROOT, folder, "room_nivel_%03d.scene" % level), "w") as f:
            f.write(scene_text(level, what, placements))

if __name__ == "__main__":
    main()
