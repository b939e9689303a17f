"""The six landscapes, each three seamless layers seen from high above.

Layer 0 is the far ground, opaque and low in detail: GROUNDS tiles of 256 x 512 that the game
lays in an order of its own (far grounds, below). Layers 1 and 2 pass nearer
(layer 1 is drawn 200 px across the course from layer 2, and layer 2 scrolls a little faster):
small 256 x 256 tiles, mostly transparent, with a few light things (wisps of cloud, birds,
smoke, snowflakes, embers) so that rocks, shots and coins always stand out. cover() measures how
much of the screen the two near layers hide; gen_art.py prints it and stops above 15%.
"""

import math
import random

import cairo

from .draw import TAU, circle, dark, ellipse, hexc, light, poly, rrect, src, stroke

NEAR = 256
THEMES = ("farm", "coast", "desert", "snow", "city", "volcano")
MAX_COVER = 0.15


def wrap_draw(ctx, size, fn):
    """Draw fn(dx, dy) at the nine wrapped offsets, for seamless tiles."""
    for dx in (-size, 0, size):
        for dy in (-size, 0, size):
            fn(dx, dy)


def scatter(ctx, size, seed, n, fn):
    """n things at random places of a seamless tile, fn(x, y, rng) each."""
    rng = random.Random(seed)
    for _ in range(n):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        state = rng.getstate()

        def one(dx, dy, x=x, y=y, state=state):
            r = random.Random()
            r.setstate(state)
            fn(x + dx, y + dy, r)
        wrap_draw(ctx, size, one)
        rng.uniform(0, 1)  # the next thing's draws do not depend on how many this one took


def wavy_band(ctx, w, h, x0, amp, cols_widths, periods=(1, 3)):
    """A band running the whole tile top to bottom, seamless, stroked in layers. Across a ground
    tile it keeps clear of the edges along the course: it reaches x0 +- 1.45 amp and half its
    width."""
    ctx.new_path()
    for i in range(193):
        y = -h + i * h / 64
        x = x0 + amp * math.sin(y / h * TAU * periods[0]) + amp * 0.45 * math.sin(y / h * TAU * periods[1])
        (ctx.move_to if i == 0 else ctx.line_to)(x, y)
    path = ctx.copy_path()
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    for c, lw, a in cols_widths:
        ctx.new_path()
        ctx.append_path(path)
        src(ctx, c, a)
        ctx.set_line_width(lw)
        ctx.stroke()


# ---- far grounds --------------------------------------------------------------------------------
# A landscape's far ground is GROUNDS tiles, FAR_ALONG px along the course (the image's x) by
# FAR_ACROSS across it; the game lays them one after another in an order of its own (see
# runtime/background_frame.h), so any may follow any other. Each wraps across, onto itself; along
# the course, whatever lies within reach of the two edges is the same in every tile (drawn from
# one seed), so the tiles meet without a seam, and the rest is each tile's own.
FAR_ALONG, FAR_ACROSS, GROUNDS = 256, 512, 4


def tile_scatter(ctx, f, w, h, seed, n, reach, fn, own=None, shared=True):
    """About n things at random places of ground tile f, fn(x, y, rng) each, none reaching more
    than reach px from its place: those near an edge along the course are every tile's, the
    others tile f's own (as dense as `own` of them over the whole tile would be, when given).
    shared=False: none near the edges, for what only some tiles have."""
    def place(rng, count, keep, along):
        for _ in range(count):
            x, y = rng.uniform(0, w), rng.uniform(0, h)
            state = rng.getstate()
            if keep(x):
                for dx in along:
                    for dy in (-h, 0, h):
                        r = random.Random()
                        r.setstate(state)
                        fn(x + dx, y + dy, r)
            rng.uniform(0, 1)  # the next thing's draws do not depend on how many this one took
    if shared:
        place(random.Random(seed), n, lambda x: x < reach or x > w - reach, (-w, 0, w))
    place(random.Random(seed * 7919 + f + 1), n if own is None else own, lambda x: reach <= x <= w - reach, (0,))


def along_band(ctx, w, h, y0, bend, waves, cols_widths):
    """A band running along the course through a ground tile at y0 + bend * (1 - cos(waves * x)),
    so that it meets every tile's band at y0, level, at both edges; it wraps across."""
    pts = [(x, y0 + bend * (1 - math.cos(x / w * TAU * waves)) / 2) for x in [w * i / 64 for i in range(65)]]
    for dy in (-h, 0, h):
        for c, lw, a in cols_widths:
            # Filled between the curve moved lw / 2 either way across, rather than stroked: a wide
            # stroke round a tight bend folds over itself.
            poly(ctx, [(x, y + dy - lw / 2) for x, y in pts] + [(x, y + dy + lw / 2) for x, y in reversed(pts)])
            src(ctx, c, a)
            ctx.fill()


FARM_GRASS = hexc("#5f9e4a")
FARM_CROPS = [hexc(c) for c in ("#6fb152", "#89bf57", "#a7c95e", "#b9b86a", "#4f8c3f", "#7aa84b")]


def farm_field(ctx, widths, heights):
    """The field drawer fn(x, y, rng) of scatter() and tile_scatter(): a rounded plot, some of
    them ploughed in rows, its width and height drawn from the (least, most) ranges given."""
    def field(x, y, r):
        fw, fh, a, c = r.uniform(*widths), r.uniform(*heights), r.choice((0, 0, 0.3, -0.25)), r.choice(FARM_CROPS)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        rrect(ctx, -fw / 2, -fh / 2, fw, fh, 6)
        src(ctx, c)
        ctx.fill_preserve()
        stroke(ctx, dark(c, 0.18), 1.5, 0.8)
        if r.random() < 0.4:
            for k in range(int(fw // 9)):
                poly(ctx, [(-fw / 2 + 5 + k * 9, -fh / 2 + 4), (-fw / 2 + 5 + k * 9, fh / 2 - 4)], close=False)
                stroke(ctx, dark(c, 0.1), 2, 0.5)
        ctx.restore()
    return field


def farm_tree(ctx):
    """The tree drawer fn(x, y, rng) of scatter() and tile_scatter(): a round crown with its
    shadow."""
    def tree(x, y, r):
        s = r.uniform(5, 9)
        circle(ctx, x + 2, y + 3, s)
        src(ctx, (0, 0, 0), 0.2)
        ctx.fill()
        circle(ctx, x, y, s)
        src(ctx, hexc("#2f6b2f"))
        ctx.fill()
    return tree


def menu_farm(ctx, f, w, h):
    """The menus' backdrop: one seamless 512 px tile of farmland, its fields larger than the far
    ground's."""
    src(ctx, FARM_GRASS)
    ctx.paint()
    scatter(ctx, w, 11, 30, farm_field(ctx, (60, 130), (50, 110)))
    wavy_band(ctx, w, h, w * 0.3, 40, [(hexc("#cdb98a"), 26, 1), (hexc("#3f8fd8"), 18, 1), (hexc("#6fb6f0"), 6, 0.6)])
    scatter(ctx, w, 12, 40, farm_tree(ctx))


def far_farm(ctx, f, w, h):
    """Fields; a river, a lane, a pond or fields alone, one for each tile."""
    src(ctx, FARM_GRASS)
    ctx.paint()
    tile_scatter(ctx, f, w, h, 11, 34, 60, farm_field(ctx, (40, 84), (36, 76)))
    if f == 0:
        wavy_band(ctx, w, h, w * 0.5, 30, [(hexc("#cdb98a"), 26, 1), (hexc("#3f8fd8"), 18, 1), (hexc("#6fb6f0"), 6, 0.6)])
    elif f == 1:
        wavy_band(ctx, w, h, w * 0.45, 14, [(hexc("#b89a66"), 12, 1), (hexc("#d8c08e"), 7, 1)], periods=(2, 3))
    elif f == 2:
        ellipse(ctx, w * 0.5, h * 0.6, 46, 30, 0.3)
        src(ctx, hexc("#cdb98a"))
        ctx.fill()
        ellipse(ctx, w * 0.5, h * 0.6, 38, 23, 0.3)
        src(ctx, hexc("#3f8fd8"))
        ctx.fill()
    tile_scatter(ctx, f, w, h, 12, 24, 12, farm_tree(ctx), own=40 if f == 3 else None)


def far_coast(ctx, f, w, h):
    """Sea on one side, a sandy shore and grass on the other, the shoreline wandering along the
    course differently in each tile; islands in some."""
    src(ctx, hexc("#2f78b8"))
    ctx.paint()
    bend, waves = [(40, 1), (-36, 2), (60, 1), (-24, 3)][f]
    along_band(ctx, w, h, h * 0.85, -bend * 0.6, waves, [(hexc("#286aa6"), 150, 1)])
    along_band(ctx, w, h, h * 0.15, bend, waves, [(hexc("#7fae5a"), 170, 1), (hexc("#e0cc8e"), 120, 1),
                                                  (hexc("#dcc888"), 96, 1)])
    along_band(ctx, w, h, h * 0.15 - 20, bend, waves, [(hexc("#6b9e4c"), 60, 1)])
    along_band(ctx, w, h, h * 0.15 + 64, bend, waves, [(hexc("#bfe3f0"), 5, 0.6)])

    def wave(x, y, r):
        if y < h * 0.45 or y > h + 20:
            return
        poly(ctx, [(x - 10, y), (x, y - 3), (x + 10, y)], close=False)
        stroke(ctx, hexc("#a8d2ee"), 1.6, 0.55)
    tile_scatter(ctx, f, w, h, 21, 45, 12, wave)

    def isle(x, y, r):
        if not (h * 0.55 < y < h * 0.95):
            return
        rx, ry = r.uniform(18, 30), r.uniform(10, 18)
        ellipse(ctx, x, y, rx + 5, ry + 5)
        src(ctx, hexc("#e0cc8e"))
        ctx.fill()
        ellipse(ctx, x, y, rx, ry)
        src(ctx, hexc("#6b9e4c"))
        ctx.fill()
    if f in (1, 3):
        tile_scatter(ctx, f, w, h, 22, 8, 40, isle, shared=False)


def far_desert(ctx, f, w, h):
    """Dunes and stones; an oasis, a dry riverbed, a flat of pale clay or dunes alone, one for
    each tile."""
    src(ctx, hexc("#c8925a"))
    ctx.paint()
    if f == 2:
        ellipse(ctx, w * 0.5, h * 0.4, 70, 110, 0.2)
        src(ctx, hexc("#d8ad78"))
        ctx.fill()

    def dune(x, y, r):
        rx, ry, a = r.uniform(36, 64), r.uniform(14, 26), r.uniform(-0.3, 0.3)
        ellipse(ctx, x, y, rx, ry, a)
        src(ctx, hexc("#d6a266"))
        ctx.fill()
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        ctx.new_path()
        ctx.arc(0, 0, rx * 0.9, 0.15 * TAU, 0.35 * TAU)
        ctx.restore()
        stroke(ctx, hexc("#a87444"), 3, 0.7)
    tile_scatter(ctx, f, w, h, 31, 26, 70, dune)
    if f == 1:
        wavy_band(ctx, w, h, w * 0.5, 24, [(hexc("#b07e4c"), 22, 1), (hexc("#a06e40"), 8, 0.8)], periods=(1, 2))

    def stone(x, y, r):
        circle(ctx, x, y, r.uniform(2, 4))
        src(ctx, hexc("#8a5f3a"))
        ctx.fill()
    tile_scatter(ctx, f, w, h, 32, 30, 5, stone)
    if f == 0:
        ellipse(ctx, w * 0.5, h * 0.3, 30, 20)
        src(ctx, hexc("#4f9a5a"))
        ctx.fill()
        ellipse(ctx, w * 0.5, h * 0.3, 17, 10)
        src(ctx, hexc("#3f8fc8"))
        ctx.fill()
        for a in range(5):
            circle(ctx, w * 0.5 + 26 * math.cos(a * 1.3), h * 0.3 + 16 * math.sin(a * 1.3), 5)
            src(ctx, hexc("#2f6b3a"))
            ctx.fill()


def far_snow(ctx, f, w, h):
    """Snowfield in the blue of late afternoon, mid-toned so that pale rocks still read; a frozen
    river, a frozen lake, a wood or open snow, one for each tile."""
    src(ctx, hexc("#7f98b4"))
    ctx.paint()

    def drift(x, y, r):
        ellipse(ctx, x, y, r.uniform(30, 60), r.uniform(12, 24), r.uniform(-0.4, 0.4))
        src(ctx, hexc("#93abc4"))
        ctx.fill()
    tile_scatter(ctx, f, w, h, 41, 16, 62, drift)
    if f == 0:
        wavy_band(ctx, w, h, w * 0.5, 26, [(hexc("#7a93ad"), 44, 1), (hexc("#6f9fc0"), 30, 1), (hexc("#a6cbe0"), 6, 0.6)])
    elif f == 1:
        ellipse(ctx, w * 0.5, h * 0.35, 52, 34, -0.2)
        src(ctx, hexc("#7a93ad"))
        ctx.fill()
        ellipse(ctx, w * 0.5, h * 0.35, 44, 27, -0.2)
        src(ctx, hexc("#8fb8d4"))
        ctx.fill()

    def pine(x, y, r):
        s = r.uniform(5, 8)
        circle(ctx, x + 2, y + 2, s)
        src(ctx, hexc("#4a5e78"), 0.5)
        ctx.fill()
        circle(ctx, x, y, s)
        src(ctx, hexc("#2f5a4a"))
        ctx.fill()
        circle(ctx, x - 1, y - 1, s * 0.45)
        src(ctx, hexc("#c8d8e6"))
        ctx.fill()
    tile_scatter(ctx, f, w, h, 42, 35, 11, pine, own=110 if f == 2 else None)


def far_city(ctx, f, w, h):
    """A city at night from above: dark blocks, lit streets, a few lit windows; a park, a canal,
    a square or blocks alone, one for each tile. The blocks keep inside their cells, so only the
    street lamps on the tile's edges are every tile's."""
    src(ctx, hexc("#1e2436"))
    ctx.paint()
    block = 64
    for i in range(w // block):
        for j in range(h // block):
            r = random.Random((i * 97 + j) * 5 + f)
            x, y = i * block + 8, j * block + 8
            rrect(ctx, x, y, block - 16, block - 16, 3)
            park = f == 0 and i == 1 and j in (2, 3)
            square = f == 2 and i == 2 and j == 5
            if park:
                src(ctx, hexc("#1f3a2c"))
                ctx.fill()
                for _ in range(7):
                    circle(ctx, x + r.uniform(6, block - 22), y + r.uniform(6, block - 22), r.uniform(3, 5))
                    src(ctx, hexc("#2c5038"))
                    ctx.fill()
                continue
            if square:
                src(ctx, hexc("#3c4058"))
                ctx.fill()
                circle(ctx, x + (block - 16) / 2, y + (block - 16) / 2, 8)
                src(ctx, hexc("#5a7aa0"))
                ctx.fill()
                continue
            src(ctx, hexc(r.choice(("#2e3650", "#343c58", "#2a3148", "#3a3552"))))
            ctx.fill()
            for _ in range(r.randint(2, 6)):
                wx, wy = x + r.uniform(4, block - 24), y + r.uniform(4, block - 24)
                ctx.rectangle(wx, wy, 3, 3)
                src(ctx, hexc(r.choice(("#f0d878", "#e8c060", "#9fc8e8"))), 0.8)
                ctx.fill()
    if f == 1:  # a canal down the street across the middle of the tile, bridged by the streets
        ctx.rectangle(w / 2 - 7, 0, 14, h)
        src(ctx, hexc("#203a58"))
        ctx.fill()
        for j in range(h // block):
            ctx.rectangle(w / 2 - 8, j * block - 3, 16, 6)
            src(ctx, hexc("#2a3048"))
            ctx.fill()
    for pos in range(0, h, 16):  # lamps along the streets across, those on the edges too
        for x in [k * block for k in range(w // block + 1)]:
            circle(ctx, x, pos, 1.6)
            src(ctx, hexc("#f0c060"), 0.7)
            ctx.fill()
    for pos in range(0, w + 1, 16):  # and along the streets along the course
        for y in [k * block for k in range(h // block)]:
            circle(ctx, pos, y, 1.6)
            src(ctx, hexc("#f0c060"), 0.7)
            ctx.fill()


def far_volcano(ctx, f, w, h):
    """Dark rock in slabs; a lava river, a field of pale ash, vents or slabs alone, one for each
    tile. The vents are low smoking cones in the rock's own tones: nothing round and red that
    might pass for a bomb."""
    src(ctx, hexc("#3a302c"))
    ctx.paint()
    if f == 1:
        ellipse(ctx, w * 0.5, h * 0.55, 80, 130, 0.1)
        src(ctx, hexc("#4c4440"))
        ctx.fill()

    def slab(x, y, r):
        pts = [(x + r.uniform(20, 40) * math.cos(a), y + r.uniform(20, 40) * math.sin(a))
               for a in [k * TAU / 6 + r.uniform(-0.3, 0.3) for k in range(6)]]
        poly(ctx, pts)
        src(ctx, hexc(r.choice(("#463a34", "#4e4038", "#332a27"))))
        ctx.fill()
    tile_scatter(ctx, f, w, h, 61, 20, 42, slab)
    if f == 0:
        wavy_band(ctx, w, h, w * 0.5, 34, [(hexc("#5a2a1a"), 26, 1), (hexc("#d8561e"), 12, 1), (hexc("#f8b040"), 4, 0.9)])
    elif f == 2:
        for x, y in ((w * 0.35, h * 0.25), (w * 0.65, h * 0.7)):
            ellipse(ctx, x, y, 26, 18)
            src(ctx, hexc("#4e4038"))
            ctx.fill()
            ellipse(ctx, x, y, 9, 5)
            src(ctx, hexc("#2a221f"))
            ctx.fill()
            ctx.new_path()
            ctx.move_to(x - 3, y + 1)
            ctx.line_to(x + 4, y - 1)
            stroke(ctx, hexc("#8a3a1e"), 1.5, 0.8)
            for k in range(3):
                circle(ctx, x + 6 + k * 7, y - 4 - k * 5, 5 + k * 2)
                src(ctx, hexc("#6a605c"), 0.35 - k * 0.08)
                ctx.fill()


# ---- near layers: few, light, transparent -------------------------------------------------------
def wisp(ctx, x, y, r, col, alpha, size=1.0):
    ctx.push_group()
    for _ in range(r.randint(3, 5)):
        circle(ctx, x + r.uniform(-26, 26) * size, y + r.uniform(-9, 9) * size, r.uniform(10, 17) * size)
    src(ctx, col)
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)


def near_clouds(col, n, seed, alpha=0.55, size=1.0):
    def draw(ctx, f, w, h):
        scatter(ctx, w, seed, n, lambda x, y, r: wisp(ctx, x, y, r, col, alpha, size))
    return draw


def near_birds(col, n, seed):
    def draw(ctx, f, w, h):
        def bird(x, y, r):
            ctx.new_path()
            ctx.move_to(x - 6, y - 3)
            ctx.line_to(x, y)
            ctx.line_to(x + 6, y - 3)
            stroke(ctx, col, 1.6, 0.8)
        scatter(ctx, w, seed, n, bird)
    return draw


def near_flakes(n, seed):
    def draw(ctx, f, w, h):
        def flake(x, y, r):
            circle(ctx, x, y, r.uniform(1.2, 2.4))
            src(ctx, (1, 1, 1), 0.75)
            ctx.fill()
        scatter(ctx, w, seed, n, flake)
    return draw


def near_embers(n, seed):
    def draw(ctx, f, w, h):
        def ember(x, y, r):
            circle(ctx, x, y, r.uniform(1.2, 2.2))
            src(ctx, hexc(r.choice(("#f8b040", "#f07828"))), 0.85)
            ctx.fill()
        scatter(ctx, w, seed, n, ember)
    return draw


def near_lights(n, seed):
    """Aircraft warning lights and a little haze over the city."""
    def draw(ctx, f, w, h):
        def lamp(x, y, r):
            circle(ctx, x, y, 2)
            src(ctx, hexc(r.choice(("#f04848", "#f8e8a0"))), 0.9)
            ctx.fill()
        scatter(ctx, w, seed, n, lamp)
    return draw


def both(*fns):
    def draw(ctx, f, w, h):
        for fn in fns:
            fn(ctx, f, w, h)
    return draw


# theme -> (far ground, layer 1, layer 2)
LAYERS = {
    "farm": (far_farm, near_clouds(hexc("#f4f8fc"), 1, 101, 0.5), both(near_clouds(hexc("#ffffff"), 1, 102, 0.4), near_birds(hexc("#2a2a3a"), 2, 103))),
    "coast": (far_coast, near_birds(hexc("#f8f8f8"), 3, 111), near_clouds(hexc("#ffffff"), 1, 112, 0.45)),
    "desert": (far_desert, near_clouds(hexc("#e8c890"), 1, 121, 0.35, 1.2), near_birds(hexc("#4a2a1a"), 1, 122)),
    "snow": (far_snow, near_flakes(24, 131), both(near_flakes(16, 132), near_clouds(hexc("#eef4fa"), 1, 133, 0.4))),
    "city": (far_city, near_lights(4, 141), near_clouds(hexc("#6a7490"), 1, 142, 0.35, 1.3)),
    "volcano": (far_volcano, near_embers(20, 151), near_clouds(hexc("#2a2226"), 1, 152, 0.45, 1.2)),
}

MENU_FARM = menu_farm
MENU_CLOUDS = near_clouds(hexc("#ffffff"), 7, 23, 0.85, 1.6)


def cover(layer1, layer2, threshold=0.25):
    """The share of the screen under either near layer (alpha above the threshold). The screen
    shows 800 px of the course (the image's width) by 480 across (its height); layer 1 lies
    200 px across from layer 2."""
    def alpha(surf):
        data, stride = bytes(surf.get_data()), surf.get_stride()
        return lambda x, y: data[(y % NEAR) * stride + (x % NEAR) * 4 + 3] / 255
    a1, a2 = alpha(layer1), alpha(layer2)
    hidden = total = 0
    for x in range(0, 800, 2):
        for y in range(0, 480, 2):
            total += 1
            hidden += a1(x, y + 200) > threshold or a2(x, y) > threshold
    return hidden / total
