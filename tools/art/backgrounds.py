"""The six landscapes, each three seamless layers seen from high above.

Layer 0 is the far ground, opaque, 512 x 512 and low in detail. Layers 1 and 2 pass nearer
(layer 1 is drawn 200 px across the course from layer 2, and layer 2 scrolls a little faster):
small 256 x 256 tiles, mostly transparent, with a few light things (wisps of cloud, birds,
smoke, snowflakes, embers) so that rocks, shots and coins always stand out. cover() measures how
much of the screen the two near layers hide; gen_art.py prints it and stops above 15%.
"""

import math
import random

import cairo

from .draw import TAU, circle, dark, ellipse, hexc, light, poly, rrect, src, stroke

FAR, NEAR = 512, 256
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
    """A band running the whole tile top to bottom, seamless, stroked in layers."""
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
def far_farm(ctx, f, w, h):
    src(ctx, hexc("#5f9e4a"))
    ctx.paint()
    cols = [hexc(c) for c in ("#6fb152", "#89bf57", "#a7c95e", "#b9b86a", "#4f8c3f", "#7aa84b")]

    def field(x, y, r):
        fw, fh, a, c = r.uniform(60, 130), r.uniform(50, 110), r.choice((0, 0, 0.3, -0.25)), r.choice(cols)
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
    scatter(ctx, w, 11, 30, field)
    wavy_band(ctx, w, h, w * 0.3, 40, [(hexc("#cdb98a"), 26, 1), (hexc("#3f8fd8"), 18, 1), (hexc("#6fb6f0"), 6, 0.6)])

    def tree(x, y, r):
        s = r.uniform(5, 9)
        circle(ctx, x + 2, y + 3, s)
        src(ctx, (0, 0, 0), 0.2)
        ctx.fill()
        circle(ctx, x, y, s)
        src(ctx, hexc("#2f6b2f"))
        ctx.fill()
    scatter(ctx, w, 12, 40, tree)


def far_coast(ctx, f, w, h):
    """Sea on one side, a sandy shore and grass on the other, the shoreline wandering along the
    course (drawn across, then turned: the course runs along the image's width)."""
    ctx.transform(cairo.Matrix(0, 1, 1, 0, 0, 0))
    src(ctx, hexc("#2f78b8"))
    ctx.paint()
    # deeper water in soft bands
    wavy_band(ctx, w, h, w * 0.85, 30, [(hexc("#286aa6"), 150, 1)], periods=(1, 2))
    wavy_band(ctx, w, h, w * 0.15, 36, [(hexc("#7fae5a"), 170, 1), (hexc("#e0cc8e"), 120, 1),
                                        (hexc("#dcc888"), 96, 1)])
    wavy_band(ctx, w, h, w * 0.15 - 20, 36, [(hexc("#6b9e4c"), 60, 1)])
    wavy_band(ctx, w, h, w * 0.15 + 64, 36, [(hexc("#bfe3f0"), 5, 0.6)])

    def wave(x, y, r):
        if x < w * 0.45 or x > w + 20:
            return
        poly(ctx, [(x - 10, y), (x, y - 3), (x + 10, y)], close=False)
        stroke(ctx, hexc("#a8d2ee"), 1.6, 0.55)
    scatter(ctx, w, 21, 90, wave)

    def isle(x, y, r):
        if not (w * 0.55 < x < w * 0.95):
            return
        rx, ry = r.uniform(14, 26), r.uniform(10, 18)
        ellipse(ctx, x, y, rx + 5, ry + 5)
        src(ctx, hexc("#e0cc8e"))
        ctx.fill()
        ellipse(ctx, x, y, rx, ry)
        src(ctx, hexc("#6b9e4c"))
        ctx.fill()
    scatter(ctx, w, 22, 4, isle)


def far_desert(ctx, f, w, h):
    src(ctx, hexc("#c8925a"))
    ctx.paint()

    def dune(x, y, r):
        rx, ry, a = r.uniform(60, 120), r.uniform(18, 34), r.uniform(-0.3, 0.3)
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
    scatter(ctx, w, 31, 22, dune)

    def stone(x, y, r):
        circle(ctx, x, y, r.uniform(2, 4))
        src(ctx, hexc("#8a5f3a"))
        ctx.fill()
    scatter(ctx, w, 32, 60, stone)

    def oasis(x, y, r):
        ellipse(ctx, x, y, 22, 14)
        src(ctx, hexc("#4f9a5a"))
        ctx.fill()
        ellipse(ctx, x, y, 12, 7)
        src(ctx, hexc("#3f8fc8"))
        ctx.fill()
    scatter(ctx, w, 33, 2, oasis)


def far_snow(ctx, f, w, h):
    """Snowfield in the blue of late afternoon: mid-toned so that pale rocks still read."""
    src(ctx, hexc("#7f98b4"))
    ctx.paint()

    def drift(x, y, r):
        ellipse(ctx, x, y, r.uniform(40, 90), r.uniform(14, 30), r.uniform(-0.4, 0.4))
        src(ctx, hexc("#93abc4"))
        ctx.fill()
    scatter(ctx, w, 41, 26, drift)
    wavy_band(ctx, w, h, w * 0.7, 30, [(hexc("#7a93ad"), 44, 1), (hexc("#6f9fc0"), 30, 1), (hexc("#a6cbe0"), 6, 0.6)])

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
    scatter(ctx, w, 42, 70, pine)


def far_city(ctx, f, w, h):
    """A city at night from above: dark blocks, lit streets, a few lit windows."""
    src(ctx, hexc("#1e2436"))
    ctx.paint()
    block = 64
    for i in range(w // block):
        for j in range(h // block):
            r = random.Random(i * 97 + j)
            x, y = i * block + 8, j * block + 8
            rrect(ctx, x, y, block - 16, block - 16, 3)
            src(ctx, hexc(r.choice(("#2e3650", "#343c58", "#2a3148", "#3a3552"))))
            ctx.fill()
            for _ in range(r.randint(2, 6)):
                wx, wy = x + r.uniform(4, block - 24), y + r.uniform(4, block - 24)
                ctx.rectangle(wx, wy, 3, 3)
                src(ctx, hexc(r.choice(("#f0d878", "#e8c060", "#9fc8e8"))), 0.8)
                ctx.fill()
    for k in range(w // block):
        for pos in range(0, w, 16):
            for (x, y) in ((k * block, pos), (pos, k * block)):
                circle(ctx, x, y, 1.6)
                src(ctx, hexc("#f0c060"), 0.7)
                ctx.fill()


def far_volcano(ctx, f, w, h):
    src(ctx, hexc("#3a302c"))
    ctx.paint()

    def slab(x, y, r):
        pts = [(x + r.uniform(25, 50) * math.cos(a), y + r.uniform(25, 50) * math.sin(a))
               for a in [k * TAU / 6 + r.uniform(-0.3, 0.3) for k in range(6)]]
        poly(ctx, pts)
        src(ctx, hexc(r.choice(("#463a34", "#4e4038", "#332a27"))))
        ctx.fill()
    scatter(ctx, w, 61, 26, slab)
    wavy_band(ctx, w, h, w * 0.4, 50, [(hexc("#5a2a1a"), 26, 1), (hexc("#d8561e"), 12, 1), (hexc("#f8b040"), 4, 0.9)])

    def crater(x, y, r):
        circle(ctx, x, y, 12)
        src(ctx, hexc("#2a221f"))
        ctx.fill()
        circle(ctx, x, y, 6)
        src(ctx, hexc("#c8461a"), 0.9)
        ctx.fill()
    scatter(ctx, w, 62, 3, crater)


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
