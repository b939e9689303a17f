#!/usr/bin/env python3
"""Writes the course files assets/levels/room_nivel_NNN.scene from the difficulty curve.

    python3 tools/gen_courses.py [--out DIR] [LEVEL...]
                                   (every course of the curve without levels; into DIR in place
                                   of assets/levels, which tests/tools/gen_courses_test.py uses)

Each row of tools/levels/curve.tsv gives a course its flight time, the difficulty figure to aim
at (tools/levels/weights.tsv), the kinds that stand on it, how many enemies, lightning
strikes, coins and crates, its landscape and a seed. The course is a row of patterns (a wall
with one gap, loose rocks, bombs, webs, an enemy, a lightning strike, a crate) shuffled by the
seed and spaced evenly so the hazards come at a steady rate, with coins in between. Every kind
the row names stands on the course at least once; a kind no earlier row has shown comes first,
alone, with 300 px of course clear of harm on either side, so the player meets it in peace.

A file with a line "# hand-made" is left alone, whatever its row says; any generated file may
be edited by hand and marked so. The game never runs this tool: it reads the files. Whether a
course is fair is not modelled here but proven by flying it (tools/plan_flights.sh).

Course geometry: x grows up the screen (the craft starts at x 400 and flies 240 px a second), y
runs 0..480 across it. The first 900 px ahead of the craft and the last 700 before the finish
stay clear.
"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels"))
import courses  # noqa: E402

FIRST_X = 1300
RUN_OUT = 700
BAND = 480
EDGE = 30  # hazards keep this far from the band's sides
MAX_SPREAD_DRAWS = 100_000

STATIC_WALL_KINDS = ("obj_roca", "obj_roca_giratoria", "obj_roca_360")
LOOSE_KINDS = ("obj_roca", "obj_roca_giratoria", "obj_roca_movimiento", "obj_roca_360_peque")
# Kinds that no pattern is sure to lay: one of each the row names stands on its own when the
# other patterns have laid none.
LONE_KINDS = ("obj_roca_giratoria", "obj_roca_movimiento", "obj_roca_360_peque", "obj_roca_360",
              "obj_roca_360_vertical", "obj_bomba_area", "obj_web")
ROOM = 300  # px clear of harm before and after a kind's first appearance


class RowError(Exception):
    """A row of the curve that asks for a course that cannot be laid."""


class Course:
    def __init__(self, row):
        self.row = row
        self.rng = random.Random(int(row["seed"]))
        self.kinds = {"obj_" + k for k in row["kinds"].split(",")}
        rows = courses.curve()
        self.new = courses.row_kinds(row) - courses.met_before(rows, int(row["level"]))
        self.weights = courses.weights()
        self.density = float(row["density"])

    # ---- patterns: each lays its entities from x (relative) and returns its length ----------
    def wall(self, out):
        """Rocks across the band, one gap wide enough for a careful pass; coins lead through."""
        kinds = [k for k in STATIC_WALL_KINDS if k in self.kinds]
        gap = 200 - 30 * min(1, self.density / 2.6)
        big = "obj_roca_360" in kinds and self.rng.random() < 0.3
        if big:
            gap += 30  # the solid rock is wider and costs a life for every frame of contact
        centre = self.rng.uniform(EDGE + gap / 2, BAND - EDGE - gap / 2)
        for y in range(20, 461, 55):
            if abs(y - centre) < gap / 2:
                continue
            kind = "obj_roca_360" if big else self.rng.choice([k for k in kinds if k != "obj_roca_360"])
            out.append((kind, 0, y))
        for i in range(3):
            out.append(("obj_monedas", -90 + 45 * i, centre))
        return 260

    def loose(self, out):
        """A few loose rocks, none closer than 110 px to another."""
        kinds = [k for k in LOOSE_KINDS if k in self.kinds]
        n = self.rng.randint(3, 3 + round(2 * self.density))
        placed = []
        for _ in range(n):
            for _ in range(10):
                x, y = self.rng.uniform(0, 400), self.rng.uniform(EDGE, BAND - EDGE)
                if all((x - a) ** 2 + (y - b) ** 2 >= 110 ** 2 for a, b in placed):
                    placed.append((x, y))
                    out.append((self.rng.choice(kinds), x, y))
                    break
        return 440

    def solid(self, out):
        """Indestructible rocks: a pair with a wide way between, or one bouncing across."""
        vertical = "obj_roca_360_vertical" in self.kinds
        if vertical and ("obj_roca_360" not in self.kinds or self.rng.random() < 0.5):
            out.append(("obj_roca_360_vertical", 0, self.rng.uniform(EDGE, 450)))
            return 420
        centre = self.rng.uniform(170, 310)
        out.append(("obj_roca_360", 0, centre - 130))
        out.append(("obj_roca_360", 0, centre + 130))
        return 360

    def bombs(self, out):
        n = self.rng.randint(1, 1 + round(self.density))
        ys = self.spread(n, 110)
        for i, y in enumerate(ys):
            out.append(("obj_bomba_area", 110 * i, y))
        return 110 * n + 300

    def web(self, out):
        out.append(("obj_web", 0, self.rng.uniform(60, 420)))
        return 440  # held for a second: nothing else until the craft can steer again

    def enemy(self, out):
        out.append(("obj_enemigo_01", 0, self.rng.uniform(60, 420)))
        return 440

    def holder(self, out):
        out.append(("obj_enemigo_02", 0, self.rng.uniform(100, 380)))
        return 800

    def lightning(self, out):
        out.append(("obj_advertencia_rayo", 0, self.rng.uniform(60, 420)))
        return 600

    def crate(self, out):
        y = self.rng.uniform(100, 380)
        out.append(("obj_caja_powerups", 0, y))
        for i in range(4):
            out.append(("obj_monedas", -200 + 40 * i, y))
        return 300

    def lone(self, kind, out):
        """One of a kind on its own."""
        own = {"obj_web": self.web, "obj_enemigo_01": self.enemy, "obj_enemigo_02": self.holder,
               "obj_advertencia_rayo": self.lightning}
        if kind in own:
            return own[kind](out)
        out.append((kind, 0, self.rng.uniform(EDGE + 20, BAND - EDGE - 20)))
        return 420 if kind == "obj_roca_360_vertical" else 300

    def spread(self, n, apart):
        """n lanes across the band, at least `apart` px from one another."""
        low, high = EDGE + 20, BAND - EDGE - 20
        # Drawn until they fall far enough apart: the fewer px to spare, the more draws it takes.
        if (n - 1) * apart >= high - low:
            raise RowError(f"{self.where()}: {n} lanes {apart} px apart do not fit across the band "
                           f"({high - low} px): lower its density")
        for _ in range(MAX_SPREAD_DRAWS):
            ys = sorted(self.rng.uniform(low, high) for _ in range(n))
            if all(b - a >= apart for a, b in zip(ys, ys[1:])):
                return ys
        raise RowError(f"{self.where()}: {n} lanes {apart} px apart leave too little room across "
                       f"the band to place: lower its density")

    def where(self):
        return f"tools/levels/curve.tsv, the row of level {self.row['level']}"

    # ---- the course ------------------------------------------------------------------------
    def weight(self, items):
        return sum(self.weights.get(k, 0) for k, _, _ in items)

    def build(self):
        r = self.row
        seconds = float(r["seconds"])
        finish = courses.START_X + seconds * courses.PX_PER_SECOND
        width = round(finish + 100)
        budget = self.density * seconds
        patterns = []  # (items, length)

        def add(fn):
            items = []
            length = fn(items)
            patterns.append((items, length))
            return self.weight(items)

        # First the kinds the player meets here for the first time, each alone with room
        # around it; they stand ahead of the shuffled rest.
        firsts = []
        for kind in sorted(self.new):
            items = []
            length = self.lone(kind, items)
            firsts.append(([(k, ROOM + dx, y) for k, dx, y in items], ROOM + length))
        used = sum(self.weight(items) for items, _ in firsts)
        holders = courses.holders(r)
        counted = {"obj_enemigo_02": holders, "obj_enemigo_01": int(r["enemies"]) - holders,
                   "obj_advertencia_rayo": int(r["lightning"])}
        for kind, n in counted.items():
            for _ in range(n - (kind in self.new)):
                used += add(lambda out, kind=kind: self.lone(kind, out))
        for _ in range(int(r["crates"])):
            used += add(self.crate)
        rock_patterns = [self.wall, self.loose, self.loose, self.bombs, self.web]  # loose rocks twice as often
        if "obj_roca_360" in self.kinds or "obj_roca_360_vertical" in self.kinds:
            rock_patterns.append(self.solid)
        ahead = sum(length for _, length in firsts)
        room = finish - RUN_OUT - FIRST_X - ahead
        dense = [self.wall, self.loose]

        def missing():
            laid = {k for items, _ in firsts + patterns for k, _, _ in items}
            return [k for k in LONE_KINDS if k in self.kinds and k not in laid]

        while used < budget or missing():
            if sum(l for _, l in patterns) + 200 > room:
                break  # the course is full: the figure falls short of the curve, and says so
            if missing():
                used += add(lambda out, kind=missing()[0]: self.lone(kind, out))
                continue
            # A wall carries about 0.025 of weight a px, loose rocks 0.01, the others less: once
            # the rest of the course must carry more than the mixture would, only denser ones.
            left = room - sum(l for _, l in patterns)
            need = (budget - used) / max(left, 1)  # weight a px
            fn = self.rng.choice([self.wall] if need > 0.012 else dense if need > 0.005 else rock_patterns)
            if fn == self.bombs and "obj_bomba_area" not in self.kinds:
                continue
            if fn == self.web and "obj_web" not in self.kinds:
                continue
            items = []
            length = fn(items)
            weight = self.weight(items)
            if used + weight - budget > budget - used:
                break  # it would overshoot the figure by more than leaving it out falls short
            patterns.append((items, length))
            used += weight
        if missing():
            raise RowError(f"{self.where()}: no room left for {', '.join(missing())}: lower its "
                           f"density or lengthen it")
        self.rng.shuffle(patterns)
        spare = (room - sum(l for _, l in patterns)) / max(1, len(patterns))
        placed = []
        x = FIRST_X
        for items, length in firsts:
            placed += [(k, x + dx, y) for k, dx, y in items]
            x += length
        for items, length in patterns:
            placed += [(k, x + dx, y) for k, dx, y in items]
            x += length + spare
        placed += self.coins(placed, int(r["coins"]) - sum(k == "obj_monedas" for k, _, _ in placed), finish)
        placed.sort(key=lambda p: p[1])
        return width, finish, placed, used / seconds

    def coins(self, placed, n, finish):
        """Lines of coins where nothing else stands, n in all."""
        out = []
        busy = sorted(x for k, x, _ in placed)
        tries = 0
        while len(out) < n and tries < 400:
            tries += 1
            x = self.rng.uniform(1100, finish - 400)
            run = min(6, n - len(out))
            if any(x - 120 < b < x + 45 * run + 120 for b in busy):
                continue
            y0 = self.rng.uniform(80, 400)
            for i in range(run):
                out.append(("obj_monedas", x + 45 * i, y0))
            busy += [x + 45 * i for i in range(run)]
        if len(out) < n:
            print(f"{self.where()}: warning: {len(out)} of the {n} loose coins asked for found room",
                  file=sys.stderr)
        return out


def write(level, row, folder=courses.LEVELS):
    committed = courses.scene_path(level)
    if os.path.exists(committed) and courses.is_hand_made(committed):
        print(f"room_nivel_{level:03d}: hand-made, left alone")
        return
    path = os.path.join(folder, os.path.basename(committed))
    width, finish, placed, figure = Course(row).build()
    theme = row["theme"]
    lines = [
        f"# room_nivel_{level:03d}: written by tools/gen_courses.py from its row of tools/levels/curve.tsv.",
        f"width {width}",
        "height 480",
        f"background 0 bg_{theme}_0 0 0",
        f"background 1 bg_{theme}_1 0 200",
        f"background 2 bg_{theme}_2 0 0",
        "place obj_nivel 0 0",
    ]
    lines += [f"place {k} {round(x)} {round(y)}" for k, x, y in placed]
    lines.append(f"place obj_meta {round(finish)} 240")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    short = "" if figure >= 0.97 * float(row["density"]) else f" (short of {row['density']})"
    print(f"room_nivel_{level:03d}: {len(placed)} entities, figure {figure:.2f}{short}")


def main(argv):
    folder = courses.LEVELS
    if argv[:1] == ["--out"]:
        if len(argv) < 2:
            raise SystemExit("gen_courses: --out needs a folder")
        folder, argv = argv[1], argv[2:]
    rows = courses.curve()
    levels = [int(a) for a in argv] or sorted(rows)
    for level in levels:
        if level not in rows:
            raise SystemExit(f"gen_courses: level {level} has no row in tools/levels/curve.tsv")
        try:
            write(level, rows[level], folder)
        except RowError as e:
            raise SystemExit(f"gen_courses: {e}") from None


if __name__ == "__main__":
    main(sys.argv[1:])
