#!/usr/bin/env python3
"""Writes the boss paths, assets/paths/path_boss_*.path, from a table of shapes.

A path is followed relative to where the part stands when it passes its entry threshold, so
every shape starts at (0, 0). Scene +x is up the screen and +y to its right; with the still boss
camera a point at x shows at screen row 1000 - x, and the band spans y from 0 to 480. The shapes
keep each part in the upper part of the screen, within reach of the craft's shots (which fly up
the screen), and leave the lower half to the craft.

Shapes, all closed so a part repeats in place:
  oval(depth, half_width)   down from the start by up to `depth`, across by +-half_width
  rise(height, half_width)  up from the start by up to `height` (for parts that start low)
  eight(depth, half_width)  a figure eight across the screen, dipping by up to `depth`; a
                            negative half_width runs it the other way round
  drop(stem, loop)          straight down by `stem`, round `loop` (an oval or eight) and back up:
                            a large part whose threshold is near the top edge spends most of
                            its lap wholly on the screen

Twin parts that fly in side by side take the same shape, turning the same way, so that they move
in step and never close on each other.
"""
import math
import os

POINTS = 48

def oval(depth, half_width):
    return [(-depth / 2 * (1 - math.cos(t)), half_width * math.sin(t)) for t in turns()]

def rise(height, half_width):
    return [(height / 2 * (1 - math.cos(t)), half_width * math.sin(t)) for t in turns()]

def eight(depth, half_width):
    return [(-depth / 2 * (1 - math.cos(2 * t)), half_width * math.sin(t)) for t in turns()]

def drop(stem, loop):
    down = [(-stem * i / 8, 0.0) for i in range(8)]
    return down + [(x - stem, y) for x, y in loop] + [(-stem * (8 - i) / 8, 0.0) for i in range(8)]

def turns():
    return [2 * math.pi * i / POINTS for i in range(POINTS)]

# name: shape. Comments give where the part starts (threshold, placed y) and what it spans.
PATHS = {
    "path_boss_01": drop(110, oval(150, 100)),  # 950, y 240: x 690..950, y 140..340
    "path_boss_02": drop(100, eight(160, 100)),  # 950
    "path_boss_03": oval(140, 90),       # twins from y 140 and 340: each keeps to its half
    "path_boss_04": oval(120, 140),      # 850
    "path_boss_05": oval(100, 120),      # 900; also boss 125
    "path_boss_06_A": eight(120, 30),    # 825, y 120
    "path_boss_06_B": eight(120, 30),    # 825, y 360
    "path_boss_07": eight(200, 170),
    "path_boss_08": drop(70, oval(60, 90)),  # 920, slow (0.5 px a frame)
    "path_boss_09": oval(300, 180),      # segmented: a long loop the segments trail along
    "path_boss_10": rise(380, 180),      # starts low (450) and climbs to 830
    "path_boss_11": oval(320, 180),
    "path_boss_12": oval(140, 150),
    "path_boss_13": eight(200, 170),
    "path_boss_14": drop(100, oval(150, 110)),  # 950
    "path_boss_15": rise(240, 150),      # starts mid-screen (600) and climbs to 840
    "path_boss_16_A": rise(220, 20),     # 600, y 120
    "path_boss_16_B": rise(220, 20),     # 600, y 360
    "path_boss_17_A": eight(140, 20),    # 825, y 120
    "path_boss_17_B": eight(200, 20),    # 950, y 360
    "path_boss_18": oval(200, 180),      # 750: down to 550 at most
    "path_boss_19_A": oval(120, 30),     # 825, y 120
    "path_boss_19_B": oval(120, 30),     # 825, y 360
    "path_boss_20": oval(80, 120),       # slow (1 px a frame)
    "path_boss_105": drop(110, oval(150, 95)),  # 950
    "path_boss_110": drop(120, eight(180, 100)),  # 950
    "path_boss_115": oval(140, 90),      # twins from y 140 and 340
    "path_boss_120": oval(120, 140),
    "path_boss_130_A": eight(120, 30),   # 825, y 120
    "path_boss_130_B": eight(120, 30),   # 825, y 360
}

def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "paths")
    os.makedirs(out, exist_ok=True)
    for name, points in PATHS.items():
        with open(os.path.join(out, name + ".path"), "w") as f:
            f.write("closed 1\n")
            for x, y in points:
                f.write("point %.1f %.1f\n" % (x + 0.0, y + 0.0))

if __name__ == "__main__":
    main()
