#!/usr/bin/python3
"""Measures how well each hazard stands out on each landscape, from the committed art, and writes
the table into docs/ART.md.

    /usr/bin/python3 tools/contrast.py          (Debian's python, for python3-cairo)
    /usr/bin/python3 tools/contrast.py --check  (exits 1 when a pair is under 3:1 or the doc is stale)

The figure is the WCAG contrast ratio of relative luminances, (lighter + 0.05) / (darker + 0.05).
A hazard's body is its pixels of alpha 0.75 or more (faint glows and trails are left out); its
edge is the body's pixels beside a pixel outside it. At each edge pixel the rim is every pixel of
alpha 0.5 or more within DEPTH px of it, laid over the ground colour, and it counts as its pixel
of highest contrast against that ground: so a dark outer line and a light inner one each serve
where they stand out. A
hazard's figure on a landscape is the lowest over its edge and over the landscape's colours: its
far ground (every variant tile) with both near layers laid over it, as a course shows them,
taken at GROUND_SAMPLES luminance quantiles from the darkest pixel to the lightest. Every
frame that a course shows is measured (not the one-frame hit flash), and the worst one counts.
"""
import os
import re
import sys

from contact_sheet import ROOT, frame_image, read_manifest

import cairo

DOC = os.path.join(ROOT, "docs", "ART.md")
FLASHES = os.path.join(ROOT, "assets", "sprites", "flashes.txt")
THEMES = ("farm", "coast", "desert", "snow", "city", "volcano")
GOAL = 3.0
SOLID = 191  # alpha of a body pixel: 0.75
SEEN = 128  # alpha of a pixel that counts in the rim: 0.5
DEPTH = 4  # how far round an edge pixel the rim is looked for
GROUND_SAMPLES = 65
NEAR_ACROSS = 200  # layer 1 lies this far across the course from layers 0 and 2

# What hurts the craft or holds it, and the warning that announces the lightning: sprite, what
# the table calls it.
HAZARDS = [
    ("spr_roca", "rock"),
    ("spr_roca_movimiento", "moving rock"),
    ("spr_roca_giratoria", "spinning rock"),
    ("spr_roca_360", "solid rock"),
    ("spr_roca_360_vertical", "bouncing solid rock"),
    ("spr_bomba_area", "area bomb"),
    ("spr_web", "web"),
    ("spr_advertencia_rayo", "lightning warning"),
    ("spr_rayo", "lightning"),
    ("spr_boss_disparo_toward_continuo_A", "enemy craft A"),
    ("spr_boss_disparo_toward_continuo_B", "enemy craft B"),
    ("spr_boss_disparo_toward_continuo_C", "enemy craft C"),
    ("spr_boss_disparo_toward_continuo_D", "enemy craft D"),
    ("spr_boss_disparo_toward_Helice", "enemy propeller"),
    ("spr_boss_disparo_toward", "aimed shot"),
    ("spr_boss_disparo_toward_A", "boss aimed shot A"),
    ("spr_boss_disparo_toward_B", "boss aimed shot B"),
    ("spr_boss_disparo_recto_A", "boss straight shot A"),
    ("spr_boss_disparo_recto_B", "boss straight shot B"),
]

BEGIN = "<!-- the table below is written by tools/contrast.py -->"
END = "<!-- end of the table -->"


def linear(c):
    c /= 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


LINEAR = [linear(c) for c in range(256)]


def luminance(rgb):
    r, g, b = rgb
    return 0.2126 * LINEAR[r] + 0.7152 * LINEAR[g] + 0.0722 * LINEAR[b]


def ratio(la, lb):
    hi, lo = (la, lb) if la > lb else (lb, la)
    return (hi + 0.05) / (lo + 0.05)


def pixels(surf):
    """The surface's pixels as rows of (r, g, b, a), straight alpha, 0-255."""
    surf.flush()
    data, stride = bytes(surf.get_data()), surf.get_stride()
    out = []
    for y in range(surf.get_height()):
        row = []
        for x in range(surf.get_width()):
            b, g, r, a = data[y * stride + 4 * x : y * stride + 4 * x + 4]
            row.append((r * 255 // a, g * 255 // a, b * 255 // a, a) if a else (0, 0, 0, 0))
        out.append(row)
    return out


class Rim:
    """A sprite frame's rim: for each edge pixel of its body, the pixels within DEPTH of it that
    count, the opaque ones as their darkest and lightest luminance, the others as they are."""

    def __init__(self, frame):
        h, w = len(frame), len(frame[0])
        solid = [[frame[y][x][3] >= SOLID for x in range(w)] for y in range(h)]

        def inside(x, y):
            return 0 <= x < w and 0 <= y < h and solid[y][x]

        self.points = []
        for y in range(h):
            for x in range(w):
                if not solid[y][x] or all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    continue
                lo, hi, seen = 1.0, 0.0, []
                for ny in range(max(0, y - DEPTH), min(h, y + DEPTH + 1)):
                    for nx in range(max(0, x - DEPTH), min(w, x + DEPTH + 1)):
                        p = frame[ny][nx]
                        if p[3] < SEEN:
                            continue
                        if p[3] == 255:
                            lum = luminance(p[:3])
                            lo, hi = min(lo, lum), max(hi, lum)
                        else:
                            seen.append(p)
                self.points.append((lo, hi, sorted(set(seen))))

    def worst(self, ground):
        """The lowest contrast of the rim over its edge against one ground colour (r, g, b)."""
        lg = luminance(ground)
        composite = {}
        worst = None
        for lo, hi, seen in self.points:
            best = max(ratio(lo, lg), ratio(hi, lg)) if hi >= lo else 1.0
            for p in seen:
                if p not in composite:
                    a = p[3] / 255
                    composite[p] = luminance(tuple(round(a * p[i] + (1 - a) * ground[i]) for i in range(3)))
                best = max(best, ratio(composite[p], lg))
            worst = best if worst is None else min(worst, best)
        return 1.0 if worst is None else worst


def ground_colours(layers):
    """GROUND_SAMPLES colours of a landscape, from its darkest pixel to its lightest at even
    quantiles of luminance. layers: the far tiles (opaque), then the two near layers, as pixel rows;
    the near layers are laid over every other pixel of each far tile as a course shows them."""
    far_tiles, near1, near2 = layers
    seen = []
    for far in far_tiles:
        for y in range(0, len(far), 2):
            for x in range(0, len(far[0]), 2):
                c = far[y][x][:3]
                for near, across in ((near1, NEAR_ACROSS), (near2, 0)):
                    p = near[(y + across) % len(near)][x % len(near[0])]
                    a = p[3] / 255
                    c = tuple(round(a * p[i] + (1 - a) * c[i]) for i in range(3))
                seen.append((luminance(c), c))
    seen.sort()
    n = len(seen) - 1
    return [seen[round(k * n / (GROUND_SAMPLES - 1))][1] for k in range(GROUND_SAMPLES)]


def landscape(by_name, atlases, theme):
    def frames(name):
        sp = by_name[name]
        return [pixels(frame_image(atlases(sp["atlas"]), sp, f)) for f in range(sp["frames"])]
    return ground_colours((frames(f"bg_{theme}_0"), frames(f"bg_{theme}_1")[0], frames(f"bg_{theme}_2")[0]))


def hit_flashes():
    with open(FLASHES) as f:
        return {w[0] for w in (line.split() for line in f if not line.startswith("#")) if len(w) == 2 and w[1] == "hit"}


def measure():
    """{(sprite, theme): lowest contrast}, from the committed atlases."""
    by_name = {sp["name"]: sp for sp in read_manifest()}
    cache = {}

    def atlases(name):
        if name not in cache:
            cache[name] = cairo.ImageSurface.create_from_png(os.path.join(ROOT, "assets", "sprites", name))
        return cache[name]

    grounds = {theme: landscape(by_name, atlases, theme) for theme in THEMES}
    flashes = hit_flashes()
    table = {}
    for name, _ in HAZARDS:
        sp = by_name[name]
        shown = 1 if name in flashes else sp["frames"]
        rims = [Rim(pixels(frame_image(atlases(sp["atlas"]), sp, f))) for f in range(shown)]
        for theme, colours in grounds.items():
            table[name, theme] = min(rim.worst(c) for rim in rims for c in colours)
    return table


def markdown(table):
    lines = ["| Hazard | " + " | ".join(THEMES) + " |", "|---|" + "---|" * len(THEMES)]
    for name, what in HAZARDS:
        cells = [f"{table[name, t]:.2f}" if table[name, t] >= GOAL else f"**{table[name, t]:.2f}**" for t in THEMES]
        lines.append(f"| {what} (`{name}`) | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def with_table(doc, table):
    """The doc's text with the table between its markers replaced."""
    pattern = re.compile(re.escape(BEGIN) + r".*?" + re.escape(END), re.S)
    if not pattern.search(doc):
        raise SystemExit(f"{DOC}: no table markers")
    return pattern.sub(lambda _: f"{BEGIN}\n{markdown(table)}\n{END}", doc)


def main(check):
    table = measure()
    with open(DOC) as f:
        doc = f.read()
    new = with_table(doc, table)
    low = [(name, theme, v) for (name, theme), v in table.items() if v < GOAL]
    for name, theme, v in low:
        print(f"{name} on {theme}: {v:.2f}, under {GOAL:g}:1")
    if check:
        if new != doc:
            print(f"{DOC}: the contrast table is not the one the committed art gives; run tools/contrast.py")
        return 1 if low or new != doc else 0
    with open(DOC, "w") as f:
        f.write(new)
    print(f"{DOC}: worst {min(table.values()):.2f}")
    return 1 if low else 0


if __name__ == "__main__":
    sys.exit(main("--check" in sys.argv[1:]))
