#!/usr/bin/env python3
"""Plans a finger script that flies a course's static hazards without a hit.

usage: gen_course_flight.py COURSE.scene > FLIGHT.input

The finger stays on screen row 700, which holds the craft where it starts (x = L + 40), and
moves across to the lane chosen for the stretch of course the craft is passing. Lanes are
chosen by dynamic programming: free of every obstacle of the course within a safety distance,
with as many coins as possible and few lane changes. Only static kinds are avoided; the script
suits courses without enemies, bombs or lightning (the first course).
"""
import sys

AVOID = {"obj_roca": 62, "obj_roca_movimiento": 62, "obj_roca_giratoria": 66, "obj_roca_360": 80,
         "obj_roca_360_vertical": 76, "obj_web": 80, "obj_caja_powerups": 60}
LANES = list(range(40, 441, 20))
SLICE = 40  # px of course per planning step


def main(path):
    width, things = 0, []
    for line in open(path):
        w = line.split()
        if not w or w[0].startswith("#"):
            continue
        if w[0] == "width":
            width = float(w[1])
        elif w[0] == "place":
            things.append((w[1], float(w[2]), float(w[3])))
    slices = int(width // SLICE) + 1
    blocked = [set() for _ in range(slices)]
    coins = [dict() for _ in range(slices)]
    for kind, x, y in things:
        s = int(x // SLICE)
        if kind in AVOID:
            r = AVOID[kind]
            for t in range(max(0, s - 2), min(slices, s + 3)):
                for lane in LANES:
                    if abs(lane - y) < r:
                        blocked[t].add(lane)
        elif kind == "obj_monedas":
            for lane in LANES:
                if abs(lane - y) < 30:
                    coins[s][lane] = coins[s].get(lane, 0) + 1
    # best[s][lane]: score of the best plan up to slice s ending in lane.
    neg = -1e9
    best = [{lane: (0 if lane == 240 else neg) for lane in LANES}]
    back = [{}]
    for s in range(1, slices):
        row, brow = {}, {}
        for lane in LANES:
            if lane in blocked[s]:
                row[lane] = neg
                continue
            choice = max(LANES, key=lambda p: best[-1][p] - abs(p - lane) * 0.02
                         - (0 if abs(p - lane) <= 100 else 1e6))
            row[lane] = (best[-1][choice] - abs(choice - lane) * 0.02 + coins[s].get(lane, 0))
            brow[lane] = choice
        best.append(row)
        back.append(brow)
    lane = max(LANES, key=lambda p: best[-1][p])
    plan = [lane]
    for s in range(slices - 1, 0, -1):
        lane = back[s].get(lane, lane)  # a blocked slice: hold the lane
        plan.append(lane)
    plan.reverse()
    print(f"# Flies {path.split('/')[-1]} past its obstacles. Written by tools/gen_course_flight.py.")
    last = None
    frame = 1
    while True:
        x = 360 + 4 * frame + 40  # where the craft flies in this frame
        s = int(x // SLICE)
        if s >= slices:
            break
        # Aim a little ahead: the craft needs a few frames to cross to its lane.
        target = plan[min(slices - 1, s + 2)]
        if target != last:
            verb = "press" if last is None else "move"
            print(f"{frame} {verb} {target} 700")
            last = target
        frame += 1


if __name__ == "__main__":
    main(sys.argv[1])
