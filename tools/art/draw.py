"""Colours and drawing helpers shared by every sprite: the palette, outlined shapes, text."""

import colorsys
import math

from . import typeface  # before cairo draws any text: it points fontconfig at the art's fonts

import cairo


TAU = 2 * math.pi


def hexc(h):
    h = h.lstrip("#")
    return tuple(int(h[i : i + 2], 16) / 255 for i in (0, 2, 4))


INK = hexc("#1c1b2e")  # the outline colour of everything


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def light(c, t=0.35):
    return mix(c, (1, 1, 1), t)


def dark(c, t=0.3):
    return mix(c, (0, 0, 0), t)


def hue_shift(c, dh, ds=0.0, dv=0.0):
    h, s, v = colorsys.rgb_to_hsv(*c)
    return colorsys.hsv_to_rgb((h + dh) % 1.0, min(1, max(0, s + ds)), min(1, max(0, v + dv)))


def src(ctx, c, a=1.0):
    ctx.set_source_rgba(c[0], c[1], c[2], a)


def poly(ctx, pts, close=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()


def round_poly(ctx, pts, r):
    """Closed polygon with its corners rounded off, r px along each side: a rim reaches into a
    blunt corner, where a sharp one would be all outline."""
    n = len(pts)

    def toward(a, b, d):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        t = min(d / length, 0.5) if length else 0
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)

    for i in range(n):
        prev, here, nxt = pts[i - 1], pts[i], pts[(i + 1) % n]
        a, b = toward(here, prev, r), toward(here, nxt, r)
        (ctx.move_to if i == 0 else ctx.line_to)(*a)
        ctx.curve_to(a[0] + (here[0] - a[0]) * 2 / 3, a[1] + (here[1] - a[1]) * 2 / 3,
                     b[0] + (here[0] - b[0]) * 2 / 3, b[1] + (here[1] - b[1]) * 2 / 3, b[0], b[1])
    ctx.close_path()


def smooth(ctx, pts):
    """Closed smooth curve through the points (Catmull-Rom as Beziers)."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, TAU)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, TAU)


def rrect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -TAU / 4, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, TAU / 4)
    ctx.arc(x + r, y + h - r, r, TAU / 4, TAU / 2)
    ctx.arc(x + r, y + r, r, TAU / 2, 3 * TAU / 4)
    ctx.close_path()


def fs(ctx, fill, lw=2.0, line=INK, alpha=1.0):
    """Fill the current path, then outline it."""
    src(ctx, fill, alpha)
    if lw > 0:
        ctx.fill_preserve()
        stroke(ctx, line, lw, alpha)
    else:
        ctx.fill()


# What hurts the craft wears a rim: its dark outline with a light line just inside it. The dark
# line stands out on light ground and the light one on dark ground, so that together they read
# on every landscape (tools/contrast.py measures it). The light line lies inside the shape, so
# the silhouette, and with it the overlap box, is the same as the outline's alone.
RIM = 1.6  # width of the light line inside the outline


def rim(ctx, path, col, lw=2.4):
    """The rim along a closed path: a light line of col inside it, then the dark outline."""
    ctx.save()
    ctx.new_path()
    ctx.append_path(path)
    ctx.clip_preserve()
    stroke(ctx, col, lw + 2 * RIM)
    ctx.restore()
    ctx.new_path()
    ctx.append_path(path)
    stroke(ctx, INK, lw)


def rim_fs(ctx, fill, col, lw=2.4):
    """Fill the current path, then give it the rim (rim above)."""
    path = ctx.copy_path()
    src(ctx, fill)
    ctx.fill()
    rim(ctx, path, col, lw)


def stroke(ctx, c, lw, alpha=1.0):
    src(ctx, c, alpha)
    ctx.set_line_width(lw)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def glow(ctx, cx, cy, r, c, a=0.6):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, c[0], c[1], c[2], a)
    g.add_color_stop_rgba(1, c[0], c[1], c[2], 0)
    ctx.set_source(g)
    circle(ctx, cx, cy, r)
    ctx.fill()


def text(ctx, s, cx, cy, size, fill=(1, 1, 1), lw=3.0, line=INK):
    """Text centred on (cx, cy), outlined; drawn as the font's outlines baked into the image."""
    typeface.use(ctx, size, s)
    e = ctx.text_extents(s)
    ctx.move_to(cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2)
    ctx.text_path(s)
    if lw > 0:
        stroke_path = ctx.copy_path()
        src(ctx, line)
        ctx.set_line_width(lw)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
        ctx.append_path(stroke_path)
    src(ctx, fill)
    ctx.fill()


def star(ctx, cx, cy, r_out, r_in, n=5, rot=-TAU / 4):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * TAU / (2 * n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    poly(ctx, pts)


def bolt_path(ctx, cx, cy, s):
    """A lightning bolt icon, upright, about 2s tall."""
    pts = [(0.15, -1.0), (-0.55, 0.12), (-0.05, 0.12), (-0.25, 1.0), (0.55, -0.2), (0.05, -0.2), (0.35, -1.0)]
    poly(ctx, [(cx + x * s, cy + y * s) for x, y in pts])
