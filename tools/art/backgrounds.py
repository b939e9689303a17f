"""The seamless 512 x 512 backgrounds."""

import math
import random

import cairo

from .draw import TAU, circle, dark, fs, hexc, poly, rrect, src, stroke


def wrap_draw(ctx, size, fn):
    """Draw fn(dx, dy) at the nine wrapped offsets, for seamless tiles."""
    for dx in (-size, 0, size):
        for dy in (-size, 0, size):
            fn(dx, dy)


def draw_bg_ground(ctx, f, w, h):
    """Background 1: farmland far below, seamless in both directions."""
    rng = random.Random(11)
    src(ctx, hexc("#5f9e4a"))
    ctx.paint()
    field_cols = [hexc("#6fb152"), hexc("#89bf57"), hexc("#a7c95e"), hexc("#c9c36a"), hexc("#4f8c3f"), hexc("#7aa84b")]
    for i in range(38):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        fw, fh = rng.uniform(50, 120), rng.uniform(40, 100)
        a = rng.choice((0.0, 0.0, 0.3, -0.25))
        c = rng.choice(field_cols)
        stripes = rng.random() < 0.4

        def fld(dx, dy, x=x, y=y, fw=fw, fh=fh, a=a, c=c, stripes=stripes):
            ctx.save()
            ctx.translate(x + dx, y + dy)
            ctx.rotate(a)
            rrect(ctx, -fw / 2, -fh / 2, fw, fh, 6)
            src(ctx, c)
            ctx.fill_preserve()
            stroke(ctx, dark(c, 0.18), 1.5, 0.8)
            if stripes:
                for k in range(int(fw // 8)):
                    poly(ctx, [(-fw / 2 + 4 + k * 8, -fh / 2 + 4), (-fw / 2 + 4 + k * 8, fh / 2 - 4)], close=False)
                    stroke(ctx, dark(c, 0.1), 2, 0.6)
            ctx.restore()
        wrap_draw(ctx, w, fld)
    # a river that wraps top to bottom: one stroke over three tile heights, so the seams
    # carry no caps and no doubled see-through strokes
    ctx.new_path()
    for i in range(0, 193):
        y = -h + i * h / 64
        x = w * 0.3 + 40 * math.sin(y / h * TAU) + 18 * math.sin(y / h * TAU * 3)
        (ctx.move_to if i == 0 else ctx.line_to)(x, y)
    path = ctx.copy_path()
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    for c, lw, a in ((hexc("#d8c48a"), 30, 1), (hexc("#3f8fd8"), 22, 1), (hexc("#6fb6f0"), 8, 0.7)):
        ctx.new_path()
        ctx.append_path(path)
        src(ctx, c, a)
        ctx.set_line_width(lw)
        ctx.stroke()
    # tree clumps
    for i in range(70):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        if abs(x - (w * 0.3 + 40 * math.sin(y / h * TAU) + 18 * math.sin(y / h * TAU * 3))) < 30:
            continue
        r = rng.uniform(5, 10)

        def tree(dx, dy, x=x, y=y, r=r):
            circle(ctx, x + dx + 2, y + dy + 3, r)
            src(ctx, (0, 0, 0), 0.2)
            ctx.fill()
            circle(ctx, x + dx, y + dy, r)
            fs(ctx, hexc("#2f6b2f"), 1.2, hexc("#1f4a22"))
            circle(ctx, x + dx - r * 0.3, y + dy - r * 0.3, r * 0.45)
            src(ctx, hexc("#4a8c3a"))
            ctx.fill()
        wrap_draw(ctx, w, tree)


def draw_bg_clouds(ctx, f, w, h):
    """Background 3: scattered clouds over transparency, seamless; drawn over background 1."""
    rng = random.Random(23)
    for i in range(7):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        n = rng.randint(4, 7)
        blobs = [(rng.uniform(-50, 50), rng.uniform(-22, 22), rng.uniform(18, 34)) for _ in range(n)]

        def cloud(dx, dy, x=x, y=y, blobs=blobs):
            ctx.push_group()
            for bx, by, r in blobs:
                circle(ctx, x + dx + bx + 10, y + dy + by + 16, r)
            src(ctx, hexc("#20304a"))
            ctx.fill()
            ctx.pop_group_to_source()
            ctx.paint_with_alpha(0.18)  # the cloud's shadow on the ground far below
            ctx.push_group()
            for bx, by, r in blobs:
                circle(ctx, x + dx + bx, y + dy + by, r + 2)
            src(ctx, hexc("#a9bcd6"))
            ctx.fill()
            for bx, by, r in blobs:
                circle(ctx, x + dx + bx, y + dy + by, r)
            src(ctx, hexc("#e6eef8"))
            ctx.fill()
            for bx, by, r in blobs:
                circle(ctx, x + dx + bx - r * 0.2, y + dy + by - r * 0.25, r * 0.7)
            src(ctx, (1, 1, 1))
            ctx.fill()
            ctx.pop_group_to_source()
            ctx.paint_with_alpha(0.9)
        wrap_draw(ctx, w, cloud)
