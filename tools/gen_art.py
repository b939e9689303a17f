#!/usr/bin/python3
"""Draws every sprite of the game with Cairo and packs them into atlases.

    /usr/bin/python3 tools/gen_art.py      (Debian's python, for python3-cairo)

Writes assets/sprites/atlas_N.png and the manifest assets/sprites/sprites.txt, one line per
sprite:  name frames width height origin_x origin_y box_l box_t box_r box_b shape atlas x y
(frames left to right from (x, y); box in sprite pixels; shape box or disc).

Style: bright flat colours, a dark outline round every shape, one lighter and one darker
tone for a hint of form. Everything is drawn at 1x with antialiasing; random details come
from fixed seeds, so a run always writes the same images.

Which way a sprite faces. The level camera is turned by 90 degrees: a scene point (x, y)
shows at screen column y - (T + 160), row (L + 640) - x, so scene +x is UP the screen and
scene +y is to its RIGHT. A sprite drawn at rotation 0 therefore shows turned a quarter turn
counterclockwise: image right -> screen up, image down -> screen right, image up -> screen
left, image left -> screen down. Rotation angles are counterclockwise, so at angle a the
image's +x axis points along direction a.
  * Craft and wing clones: rotation -90, image up -> +x -> up the screen. Drawn nose UP,
    banking frames as they should look on screen.
  * Player shot: rotation = its direction of motion (0 when flying straight up the screen),
    so its image +x is the way it flies: drawn nose RIGHT.
  * Homing projectile and the enemy craft that wear its bodies: rotation = direction of
    motion: nose RIGHT. The enemy that holds at the top is mirrored (x scale -1) and keeps
    the placed angle, so its nose then points down the screen at the player. The propeller
    spins, so it has no facing.
  * Aimed projectile: rotation = direction + 180: its nose is image LEFT. Straight
    projectile: flies toward -x at rotation 0, so also nose LEFT.
  * Bosses fly in from the top of the screen (toward -x) at rotation 0 and face the player
    below them: bodies are drawn nose LEFT, with their span along the image's height (which
    is the screen's width). Their decoration offsets such as (15, -90) are scene offsets,
    so image (x + 15, y - 90). Cannons turned to "direction to the craft + 180" have their
    barrel on image LEFT. Parts that "face their direction" (the segmented bosses 09, 10,
    11, 18) and boss 15, whose body is turned toward the craft, are drawn nose RIGHT.
    Spinning parts are round.
  * Skill box, life icon, lightning warning: rotation -90 in a level, so they are drawn
    upright. Lightning flies down the screen at rotation 0: long along the image x axis.
    The beam skill object is drawn at rotation 0 ahead (+x) of the craft: it starts at its
    origin on the left and runs to the right. The finish line covers the band's width
    (scene y 0..480), which is the image's height.
  * Menu scenes are not turned: buttons, tiles, panels and the title are drawn upright.
"""

import colorsys
import math
import os
import random

import cairo

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "assets", "sprites")
ATLAS_MAX = 4096
PAD = 2

TAU = 2 * math.pi
FONT = "Noto Sans"


# ---------------------------------------------------------------------------------------
# Colours and drawing helpers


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
        src(ctx, line, alpha)
        ctx.set_line_width(lw)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    else:
        ctx.fill()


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


def text(ctx, s, cx, cy, size, fill=(1, 1, 1), lw=3.0, line=INK, weight=cairo.FONT_WEIGHT_BOLD):
    """Text centred on (cx, cy), outlined; drawn as the font's outlines baked into the image."""
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, weight)
    ctx.set_font_size(size)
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


# ---------------------------------------------------------------------------------------
# The player's planes: a tiny 3D model per plane, rolled for the 21 bank frames.
# Model units: x to the right wing, y toward the tail (nose at negative y), z up toward the
# viewer. About 60 units of span and length; drawn 1 unit = 1 px.

LIGHT = (-0.35, -0.45, 0.82)


class Part:
    def __init__(self, pts, col, layer, lw=1.8, kind="poly", alpha=1.0):
        self.pts, self.col, self.layer, self.lw, self.kind, self.alpha = pts, col, layer, lw, kind, alpha


def mirror(pts):
    return [(-x, y, z) for x, y, z in reversed(pts)]


def wing_pair(root_x, root_front, root_back, tip_x, tip_front, tip_back, z_root, z_tip, col, layer=1, lw=1.8):
    right = [(root_x, root_front, z_root), (tip_x, tip_front, z_tip), (tip_x, tip_back, z_tip), (root_x, root_back, z_root)]
    return [Part(right, col, layer, lw), Part(mirror(right), col, layer, lw)]


def body_outline(length, width, nose, tail_w, y0=-30, z=5, n=10):
    """Fuselage seen from above: rounded nose, widest at 35%, tapering to the tail."""
    right = []
    for i in range(n + 1):
        t = i / n
        y = y0 + t * length
        if t < 0.35:
            w = width * math.sin((t / 0.35) * TAU / 4) ** nose
        else:
            w = width + (tail_w - width) * ((t - 0.35) / 0.65)
        right.append((max(w, 0.6), y, z))
    left = [(-x, y, zz) for x, y, zz in reversed(right)]
    return right + left


def fin(y_front, y_back, height, z=5, thick=1.4):
    return [(thick, y_front, z), (thick, y_back - 1, z + height), (thick, y_back, z + height),
            (thick, y_back, z), (-thick, y_back, z), (-thick, y_back, z + height), (-thick, y_back - 1, z + height), (-thick, y_front, z)]


def plane_model(p):
    """Builds the parts of one plane design from its description dict."""
    main, acc, wingc = p["main"], p["acc"], p.get("wing", p["main"])
    parts = []
    L, W = p.get("len", 58), p.get("width", 6)
    y0 = -L / 2 - 1
    kind = p["kind"]
    if kind in ("prop", "racer", "bi"):
        span = p.get("span", 29)
        parts += wing_pair(3, -6, 6, span, -3, 4, 3, 5, wingc)
        if kind == "bi":
            parts += wing_pair(3, -14, -4, span - 2, -12, -5, 9, 10, light(wingc, 0.15), layer=6)
        parts += wing_pair(2, y0 + L - 9, y0 + L - 2, 11, y0 + L - 6, y0 + L - 1, 4, 5, wingc)
        parts.append(Part(body_outline(L, W, 0.6, 2, y0), main, 3))
        parts.append(Part(fin(y0 + L - 12, y0 + L - 1, 9), dark(main, 0.2), 5, 1.4))
        parts.append(Part((0, y0 + 1.5, 6), light(acc, 0.2), 7, kind="spinner"))
    elif kind == "jet":
        sw = p.get("sweep", 10)
        span = p.get("span", 28)
        parts += wing_pair(3, -8, 8, span, -8 + sw, -2 + sw, 3, 4, wingc)
        parts += wing_pair(2, y0 + L - 12, y0 + L - 3, 12, y0 + L - 12 + sw * 0.6, y0 + L - 4 + sw * 0.4, 4, 5, wingc)
        parts.append(Part(body_outline(L, W, 1.2, 3.5, y0), main, 3))
        parts.append(Part(fin(y0 + L - 15, y0 + L - 2, 10), dark(main, 0.2), 5, 1.4))
        parts.append(Part([(-3, y0 + L - 2, 4), (3, y0 + L - 2, 4), (2.5, y0 + L + 1, 4), (-2.5, y0 + L + 1, 4)], (0.25, 0.25, 0.3), 2))
    elif kind == "fswept":  # forward swept wings and canards
        span = p.get("span", 28)
        parts += wing_pair(3, 0, 12, span, -6, 0, 3, 4, wingc)
        parts += wing_pair(2, -16, -10, 11, -12, -9, 5, 5, wingc)
        parts.append(Part(body_outline(L, W, 1.3, 3.5, y0), main, 3))
        parts.append(Part(fin(y0 + L - 14, y0 + L - 2, 9), dark(main, 0.2), 5, 1.4))
    elif kind == "delta":
        span = p.get("span", 29)
        parts += wing_pair(2, -18, 18, span, 16, 22, 3, 3, wingc)
        parts.append(Part(body_outline(L, W, 1.2, 4, y0), main, 3))
        parts.append(Part(fin(y0 + L - 16, y0 + L - 2, 10), dark(main, 0.2), 5, 1.4))
        if p.get("canard"):
            parts += wing_pair(2, -17, -12, 10, -13, -10, 5, 5, acc, layer=4)
    elif kind == "flyingwing":
        span = p.get("span", 30)
        right = [(0, -24, 5), (span, 10, 3), (span - 2, 16, 3), (18, 10, 3), (10, 18, 4), (0, 12, 5)]
        parts.append(Part(right[:-1] + mirror(right)[1:], main, 3))
        parts.append(Part([(6, -6, 6), (8, 6, 6), (-8, 6, 6), (-6, -6, 6)], dark(main, 0.25), 4, 1.2))
    elif kind == "twin":  # twin engines on the wings
        span = p.get("span", 30)
        parts += wing_pair(3, -6, 5, span, -3, 3, 3, 5, wingc)
        parts += wing_pair(2, y0 + L - 8, y0 + L - 2, 12, y0 + L - 6, y0 + L - 1, 4, 5, wingc)
        parts.append(Part(body_outline(L, W, 0.8, 2, y0), main, 3))
        for sx in (-1, 1):
            nac = [(sx * 11 + dx, y, 6) for dx, y in ((3.5, -12), (3.5, 8), (-3.5, 8), (-3.5, -12))]
            parts.append(Part(nac, acc, 4, 1.6))
            parts.append(Part((sx * 11, -13, 7), light(acc, 0.3), 7, kind="spinner"))
        parts.append(Part(fin(y0 + L - 11, y0 + L - 1, 9), dark(main, 0.2), 5, 1.4))
    elif kind == "boom":  # twin booms joined by the tailplane
        span = p.get("span", 30)
        parts += wing_pair(3, -5, 5, span, -2, 3, 3, 4, wingc)
        for sx in (-1, 1):
            boom = [(sx * 12 + dx, y, 5) for dx, y in ((3, -16), (3, 22), (-3, 22), (-3, -16))]
            parts.append(Part(boom, main, 3, 1.6))
            parts.append(Part((sx * 12, -17, 7), light(acc, 0.3), 7, kind="spinner"))
            parts.append(Part([(sx * 12 + 1, 14, 5), (sx * 12 + 1, 22, 13), (sx * 12 - 1, 22, 13), (sx * 12 - 1, 14, 5)], dark(main, 0.2), 5, 1.2))
        parts.append(Part([(12, 17, 5), (12, 22, 5), (-12, 22, 5), (-12, 17, 5)], wingc, 2, 1.6))
        parts.append(Part(body_outline(30, 5.5, 0.8, 3, -18, z=6), acc, 4))
    elif kind == "tri":  # heavy gunship with three gun noses
        span = p.get("span", 30)
        parts += wing_pair(4, -4, 8, span, 2, 8, 3, 4, wingc)
        parts += wing_pair(2, 17, 24, 12, 20, 25, 4, 5, wingc)
        parts.append(Part(body_outline(L, W + 1.5, 0.7, 3, y0), main, 3))
        for sx in (-1, 1):
            gun = [(sx * 14 + dx, y, 5) for dx, y in ((2.2, -18), (2.2, 4), (-2.2, 4), (-2.2, -18))]
            parts.append(Part(gun, acc, 4, 1.5))
        parts.append(Part(fin(y0 + L - 12, y0 + L - 1, 9), dark(main, 0.2), 5, 1.4))
    elif kind == "xwing":
        span = p.get("span", 28)
        parts += wing_pair(3, 0, 10, span, 6, 12, 3, 3, wingc)
        parts += wing_pair(3, 2, 12, span - 2, 9, 14, 7, 8, light(wingc, 0.15), layer=4)
        for sx in (-1, 1):
            parts.append(Part([(sx * span + dx, y, 4) for dx, y in ((1.5, -8), (1.5, 14), (-1.5, 14), (-1.5, -8))], acc, 5, 1.4))
        parts.append(Part(body_outline(L, W - 0.5, 1.4, 4, y0), main, 3))
    # cockpit
    cy = p.get("cockpit_y", y0 + L * 0.3)
    if kind != "boom":
        parts.append(Part((0, cy, 8), p.get("glass", hexc("#7fd6ff")), 6, kind="canopy"))
    else:
        parts.append(Part((0, -8, 9), p.get("glass", hexc("#7fd6ff")), 6, kind="canopy"))
    # stripes / roundels on the wings
    if p.get("roundel", True) and kind not in ("flyingwing",):
        sp = p.get("span", 28)
        for sx in (-1, 1):
            parts.append(Part((sx * sp * 0.62, 1.5, 5), acc, 2, kind="roundel"))
    return parts


def project(pt, theta, cx, cy):
    x, y, z = pt
    xr = x * math.cos(theta) + z * math.sin(theta)
    zr = -x * math.sin(theta) + z * math.cos(theta)
    s = 1 + zr / 150.0
    return cx + xr * s, cy + y * s, zr


def shade_factor(pts3, theta):
    if len(pts3) < 3:
        return 1.0
    r = []
    for x, y, z in pts3[:3]:
        r.append((x * math.cos(theta) + z * math.sin(theta), y, -x * math.sin(theta) + z * math.cos(theta)))
    ax, ay, az = (r[1][i] - r[0][i] for i in range(3))
    bx, by, bz = (r[2][i] - r[0][i] for i in range(3))
    n = (ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx)
    ln = math.sqrt(sum(v * v for v in n)) or 1
    n = tuple(v / ln for v in n)
    if n[2] < 0:
        n = tuple(-v for v in n)
    d = sum(n[i] * LIGHT[i] for i in range(3))
    return 0.55 + 0.55 * max(0, d)


def draw_plane(ctx, design, frame, w, h, scale=1.0):
    theta = (frame - 10) / 10 * math.radians(50)
    cx, cy = w / 2, h / 2
    parts = plane_model(design)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(scale, scale)
    ctx.translate(-cx, -cy)

    def depth(pt):
        return project(pt, theta, cx, cy)[2]

    order = sorted(parts, key=lambda p: (p.layer, sum(depth(q) for q in (p.pts if p.kind == "poly" else [p.pts])) / (len(p.pts) if p.kind == "poly" else 1)))
    for part in order:
        if part.kind == "poly":
            pr = [project(q, theta, cx, cy) for q in part.pts]
            k = shade_factor(part.pts, theta)
            col = tuple(min(1, c * k) for c in part.col)
            poly(ctx, [(a, b) for a, b, _ in pr])
            fs(ctx, col, part.lw)
            # a light edge along the front of wings and body for form
        elif part.kind == "canopy":
            x, y, _ = project(part.pts, theta, cx, cy)
            ellipse(ctx, x, y, 3.4 * (0.75 + 0.25 * math.cos(theta)), 6.0)
            fs(ctx, part.col, 1.5)
            ellipse(ctx, x - 1.0, y - 2.0, 1.1, 2.2)
            src(ctx, (1, 1, 1), 0.85)
            ctx.fill()
        elif part.kind == "roundel":
            x, y, _ = project(part.pts, theta, cx, cy)
            rx = 3.6 * abs(math.cos(theta)) + 0.6
            ellipse(ctx, x, y, rx, 3.6)
            fs(ctx, (1, 1, 1), 1.2)
            ellipse(ctx, x, y, rx * 0.5, 1.8)
            src(ctx, part.col)
            ctx.fill()
        elif part.kind == "spinner":
            x, y, _ = project(part.pts, theta, cx, cy)
            # spinning propeller: a pale disc with two blade blurs
            ellipse(ctx, x, y - 1, 12 * (0.8 + 0.2 * math.cos(theta)), 2.6)
            src(ctx, (0.92, 0.95, 1.0), 0.55)
            ctx.fill()
            ellipse(ctx, x, y - 1, 12 * (0.8 + 0.2 * math.cos(theta)), 2.6)
            stroke(ctx, INK, 1.0, 0.5)
            circle(ctx, x, y, 2.6)
            fs(ctx, part.col, 1.4)
    ctx.restore()


P_RED, P_BLUE, P_PURPLE, P_GREEN = hexc("#e84545"), hexc("#2d7ff0"), hexc("#9b4dd6"), hexc("#2fb45a")
P_YELLOW, P_ORANGE, P_STEEL, P_CYAN = hexc("#ffcf33"), hexc("#ff8a2b"), hexc("#8a9aa8"), hexc("#18c6d8")
P_LIME, P_CRIMSON, P_PINK, P_WHITE = hexc("#a5dc2a"), hexc("#c2263b"), hexc("#ff6fb7"), hexc("#eef2f6")

PLANES = [  # the twelve designs; 13-24 are recolours of 1-12
    dict(kind="prop", main=P_RED, acc=hexc("#ffe066"), wing=light(P_RED, 0.1), span=29),
    dict(kind="jet", main=P_BLUE, acc=(1, 1, 1), wing=light(P_BLUE, 0.12), sweep=12, span=27),
    dict(kind="flyingwing", main=P_PURPLE, acc=hexc("#e0b3ff"), span=30),
    dict(kind="twin", main=P_GREEN, acc=hexc("#ffd23f"), wing=light(P_GREEN, 0.1), span=30),
    dict(kind="racer", main=P_YELLOW, acc=hexc("#e2342d"), wing=P_YELLOW, span=24, len=52, width=5),
    dict(kind="bi", main=P_ORANGE, acc=hexc("#2d6cdf"), wing=light(P_ORANGE, 0.1), span=27, len=50),
    dict(kind="tri", main=P_STEEL, acc=hexc("#e84545"), wing=light(P_STEEL, 0.1), span=30, width=6),
    dict(kind="fswept", main=P_CYAN, acc=(1, 1, 1), wing=light(P_CYAN, 0.1), span=27),
    dict(kind="delta", main=P_LIME, acc=hexc("#2a7a2a"), wing=light(P_LIME, 0.05), span=26, canard=True),
    dict(kind="delta", main=P_CRIMSON, acc=hexc("#ffb03a"), wing=dark(P_CRIMSON, 0.05), span=30, width=7),
    dict(kind="boom", main=P_PINK, acc=(1, 1, 1), wing=light(P_PINK, 0.15), span=30),
    dict(kind="xwing", main=P_WHITE, acc=hexc("#f2b01e"), wing=hexc("#d8dee6"), span=27, glass=hexc("#ffb347")),
]


def plane_design(n):
    d = dict(PLANES[(n - 1) % 12])
    if n > 12:  # recolour: turn the hues round the colour wheel
        dh = 0.37 + 0.07 * ((n - 13) % 3)
        for k in ("main", "acc", "wing", "glass"):
            if k in d:
                d[k] = hue_shift(d[k], dh)
    return d


def draw_player(ctx, f, w, h, n):
    draw_plane(ctx, plane_design(n), f, w, h)


# ---------------------------------------------------------------------------------------
# Shots, explosions, pickups


SHOT_COLS = [P_YELLOW, hexc("#6fd3ff"), hexc("#d59bff"), hexc("#9cff6b"), hexc("#ffe27a"), hexc("#ffb25c"),
             hexc("#ff6b6b"), hexc("#7ffcff"), hexc("#e8ff5c"), hexc("#ff7043"), hexc("#ff9bd2"), hexc("#fff3b0")]


def draw_shot(ctx, f, w, h):
    """One frame per plane, nose RIGHT (the shot flies along its rotation)."""
    c = SHOT_COLS[f]
    cx, cy = w / 2, h / 2
    style = f % 4
    glow(ctx, cx + 2, cy, 11, c, 0.55)
    if style == 0:  # bullet
        ctx.move_to(cx - 11, cy - 3.5)
        ctx.line_to(cx + 5, cy - 3.5)
        ctx.curve_to(cx + 11, cy - 3.5, cx + 13, cy, cx + 13, cy)
        ctx.curve_to(cx + 13, cy, cx + 11, cy + 3.5, cx + 5, cy + 3.5)
        ctx.line_to(cx - 11, cy + 3.5)
        ctx.close_path()
        fs(ctx, c, 1.6)
        poly(ctx, [(cx - 11, cy - 1), (cx + 6, cy - 1)], close=False)
        stroke(ctx, (1, 1, 1), 1.2, 0.8)
    elif style == 1:  # energy dart
        poly(ctx, [(cx + 14, cy), (cx - 2, cy - 5), (cx - 13, cy - 2), (cx - 13, cy + 2), (cx - 2, cy + 5)])
        fs(ctx, c, 1.6)
        ellipse(ctx, cx + 2, cy, 6, 1.6)
        src(ctx, (1, 1, 1), 0.9)
        ctx.fill()
    elif style == 2:  # plasma ball with tail
        poly(ctx, [(cx - 14, cy), (cx + 2, cy - 5), (cx + 2, cy + 5)])
        src(ctx, c, 0.6)
        ctx.fill()
        circle(ctx, cx + 5, cy, 6)
        fs(ctx, c, 1.6)
        circle(ctx, cx + 6, cy - 1.5, 2.2)
        src(ctx, (1, 1, 1), 0.9)
        ctx.fill()
    else:  # twin-finned rocket
        poly(ctx, [(cx - 12, cy - 6), (cx - 6, cy - 2), (cx - 6, cy + 2), (cx - 12, cy + 6)])
        fs(ctx, dark(c, 0.2), 1.4)
        rrect(ctx, cx - 10, cy - 3, 18, 6, 3)
        fs(ctx, c, 1.6)
        poly(ctx, [(cx + 8, cy - 3), (cx + 14, cy), (cx + 8, cy + 3)])
        fs(ctx, (1, 1, 1), 1.4)


def draw_explosion(ctx, f, w, h, frames, seed, puffs=9, smoke=True, sparkle=False, debris=0, ring=False):
    """Cartoon fireball: puffs in four flat tones under one outline, turning to smoke."""
    rng = random.Random(seed)
    t = (f + 0.5) / frames
    cx, cy = w / 2, h / 2
    R = min(w, h) / 2 - 2
    items = []
    for i in range(puffs):
        a = rng.uniform(0, TAU)
        d = rng.uniform(0.05, 0.55) if i else 0.0
        size = rng.uniform(0.28, 0.42) if i else 0.5
        delay = rng.uniform(0, 0.25) if i else 0.0
        items.append((a, d, size, delay))
    grow = lambda tt: 1 - (1 - min(max(tt, 0), 1)) ** 2.2
    if ring and t < 0.7:
        k = t / 0.7
        circle(ctx, cx, cy, R * (0.3 + 0.7 * k))
        stroke(ctx, (1, 0.95, 0.8), 6 * (1 - k) + 1, 0.8 * (1 - k))
    fire = t < 0.72
    tone_sets = [((1, 1, 0.85), (1, 0.93, 0.35), (1, 0.6, 0.15), (0.85, 0.2, 0.12)),
                 ((1, 0.9, 0.4), (1, 0.62, 0.18), (0.88, 0.3, 0.12), (0.45, 0.2, 0.15)),
                 ((0.85, 0.85, 0.85), (0.62, 0.6, 0.6), (0.45, 0.42, 0.44), (0.3, 0.28, 0.3))]
    phase = 0 if t < 0.3 else (1 if t < 0.6 else 2)
    tones = tone_sets[phase] if smoke or phase < 2 else tone_sets[1]
    alpha = 1.0 if t < 0.6 else max(0.0, 1 - (t - 0.6) / 0.4) ** 0.8
    circles = []
    for a, d, size, delay in items:
        tt = (t - delay) / (1 - delay)
        if tt <= 0:
            continue
        g = grow(tt)
        dist = R * d * (0.4 + 0.9 * g)
        r = R * size * (0.35 + 0.75 * g) * (1 - 0.35 * max(0, t - 0.7) / 0.3)
        rise = -R * 0.15 * max(0, t - 0.45)
        circles.append((cx + dist * math.cos(a), cy + dist * math.sin(a) + rise, r))
    if not circles:
        return
    ctx.push_group()
    for x, y, r in circles:
        circle(ctx, x, y, r + 1.5)
    src(ctx, INK)
    ctx.fill()
    for layer, k in enumerate((1.0, 0.78, 0.55, 0.32)):
        col = tones[3 - layer]
        for x, y, r in circles:
            circle(ctx, x - r * (1 - k) * 0.25, y - r * (1 - k) * 0.3, r * k - (0.5 if layer == 0 else 0))
        src(ctx, col)
        ctx.fill()
        if phase == 2 and layer == 2:
            break
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)
    if fire and f < frames * 0.45:
        for i in range(7):
            a = rng.uniform(0, TAU)
            r0, r1 = R * (0.3 + t), R * (0.5 + 1.2 * t)
            poly(ctx, [(cx + r0 * math.cos(a), cy + r0 * math.sin(a)), (cx + min(r1, R) * math.cos(a), cy + min(r1, R) * math.sin(a))], close=False)
            stroke(ctx, (1, 0.95, 0.6), 2.2, 1 - t * 1.5)
    for i in range(debris):
        a = rng.uniform(0, TAU)
        d = R * (0.2 + 0.8 * t) * rng.uniform(0.7, 1.0)
        x, y = cx + d * math.cos(a), cy + d * math.sin(a)
        s = rng.uniform(3, 6)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a + t * 8)
        poly(ctx, [(-s, -s * 0.5), (s, -s * 0.3), (s * 0.4, s * 0.6)])
        fs(ctx, (0.35, 0.35, 0.42), 1.2, alpha=max(0, 1 - t))
        ctx.restore()
    if sparkle:
        rs = random.Random(seed + 7)
        for i in range(6):
            a = rs.uniform(0, TAU)
            d = R * (0.15 + 0.7 * t) * rs.uniform(0.5, 1)
            s = 5 * math.sin(min(1, t * 1.3) * math.pi) + 1
            star(ctx, cx + d * math.cos(a), cy + d * math.sin(a), s, s * 0.4, 4, rot=t * 3)
            fs(ctx, hexc("#fff27a"), 1.0)


def draw_coin(ctx, f, w, h):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 2
    circle(ctx, cx, cy, r)
    fs(ctx, hexc("#f5a623"), 2.0)
    circle(ctx, cx, cy - 1, r - 3)
    src(ctx, hexc("#ffd23f"))
    ctx.fill()
    circle(ctx, cx, cy, r - 6)
    stroke(ctx, hexc("#e08e0b"), 1.5)
    star(ctx, cx, cy, r * 0.45, r * 0.2, 5)
    fs(ctx, hexc("#fff4b0"), 1.2, hexc("#c67a00"))
    ellipse(ctx, cx - r * 0.45, cy - r * 0.45, 2.5, 1.5, -0.8)
    src(ctx, (1, 1, 1), 0.9)
    ctx.fill()


# Skill icons, drawn upright. Each takes the box centre and a size unit u (about 1/48 box).

def icon_coin(ctx, cx, cy, u):
    for i, (dx, dy) in enumerate(((-6, 5), (5, 4), (0, -5))):
        circle(ctx, cx + dx * u, cy + dy * u, 8 * u)
        fs(ctx, hexc("#ffd23f"), 1.6 * u)
        star(ctx, cx + dx * u, cy + dy * u, 4 * u, 1.8 * u)
        src(ctx, hexc("#e08e0b"))
        ctx.fill()


def icon_shield(ctx, cx, cy, u, col=hexc("#45c4ff"), double=False):
    def sh(s):
        ctx.move_to(cx, cy - 13 * s * u)
        ctx.curve_to(cx + 8 * s * u, cy - 9 * s * u, cx + 11 * s * u, cy - 10 * s * u, cx + 11 * s * u, cy - 10 * s * u)
        ctx.curve_to(cx + 11 * s * u, cy + 3 * s * u, cx + 6 * s * u, cy + 10 * s * u, cx, cy + 14 * s * u)
        ctx.curve_to(cx - 6 * s * u, cy + 10 * s * u, cx - 11 * s * u, cy + 3 * s * u, cx - 11 * s * u, cy - 10 * s * u)
        ctx.curve_to(cx - 11 * s * u, cy - 10 * s * u, cx - 8 * s * u, cy - 9 * s * u, cx, cy - 13 * s * u)
        ctx.close_path()
    sh(1.0)
    fs(ctx, col, 2 * u)
    sh(0.62)
    fs(ctx, light(col, 0.5), 1.4 * u)
    if double:
        star(ctx, cx, cy, 5 * u, 2.2 * u)
        fs(ctx, (1, 1, 1), 1.0 * u)


def icon_eye(ctx, cx, cy, u):
    ctx.move_to(cx - 14 * u, cy)
    ctx.curve_to(cx - 6 * u, cy - 10 * u, cx + 6 * u, cy - 10 * u, cx + 14 * u, cy)
    ctx.curve_to(cx + 6 * u, cy + 10 * u, cx - 6 * u, cy + 10 * u, cx - 14 * u, cy)
    ctx.close_path()
    fs(ctx, (1, 1, 1), 2 * u)
    circle(ctx, cx, cy, 5.5 * u)
    fs(ctx, hexc("#9b4dd6"), 1.5 * u)
    circle(ctx, cx, cy, 2.2 * u)
    src(ctx, INK)
    ctx.fill()
    poly(ctx, [(cx - 12 * u, cy + 10 * u), (cx + 12 * u, cy - 10 * u)], close=False)
    stroke(ctx, INK, 4 * u)
    poly(ctx, [(cx - 12 * u, cy + 10 * u), (cx + 12 * u, cy - 10 * u)], close=False)
    stroke(ctx, hexc("#ff5d73"), 2 * u)


def icon_bullets(ctx, cx, cy, u, n):
    xs = [-5, 5] if n == 2 else [-8, 0, 8]
    for x in xs:
        yo = 0 if n == 2 or x == 0 else 3
        rrect(ctx, cx + (x - 2.5) * u, cy + (-6 + yo) * u, 5 * u, 14 * u, 1 * u)
        fs(ctx, hexc("#ffcf33"), 1.4 * u)
        ctx.move_to(cx + (x - 2.5) * u, cy + (-6 + yo) * u)
        ctx.curve_to(cx + (x - 2.5) * u, cy + (-11 + yo) * u, cx + x * u, cy + (-13 + yo) * u, cx + x * u, cy + (-13 + yo) * u)
        ctx.curve_to(cx + x * u, cy + (-13 + yo) * u, cx + (x + 2.5) * u, cy + (-11 + yo) * u, cx + (x + 2.5) * u, cy + (-6 + yo) * u)
        ctx.close_path()
        fs(ctx, hexc("#ff8a2b"), 1.4 * u)


def icon_small(ctx, cx, cy, u):
    """A big ghost plane round a small solid one."""
    draw_mini_plane(ctx, cx, cy, 7 * u, (1, 1, 1), alpha=0.45)
    draw_mini_plane(ctx, cx, cy + 1 * u, 3.6 * u, hexc("#ffcf33"))


def draw_mini_plane(ctx, cx, cy, s, col, alpha=1.0):
    """Plane silhouette, nose up, about 4.4 s wide and tall."""
    right = [(0, -2.2), (0.35, -1.7), (0.4, -0.6), (2.2, 0.1), (2.2, 0.6), (0.4, 0.45), (0.3, 1.45), (1.0, 1.85),
             (1.0, 2.2), (0, 2.05)]
    full = right + [(-x, y) for x, y in reversed(right[1:-1])]
    poly(ctx, [(cx + x * s, cy + y * s) for x, y in full])
    fs(ctx, col, max(1.2, s * 0.3), alpha=alpha)


def icon_bolt(ctx, cx, cy, u):
    bolt_path(ctx, cx, cy, 14 * u)
    fs(ctx, hexc("#ffe14d"), 2 * u)


def icon_beam(ctx, cx, cy, u):
    rrect(ctx, cx - 5 * u, cy - 15 * u, 10 * u, 30 * u, 4 * u)
    fs(ctx, hexc("#6ff3ff"), 2 * u)
    rrect(ctx, cx - 1.8 * u, cy - 13 * u, 3.6 * u, 26 * u, 1.8 * u)
    src(ctx, (1, 1, 1))
    ctx.fill()


def icon_rapid(ctx, cx, cy, u):
    for k, dy in enumerate((6, -2, -10)):
        poly(ctx, [(cx - 10 * u, cy + (dy + 5) * u), (cx, cy + dy * u - 2 * u), (cx + 10 * u, cy + (dy + 5) * u)], close=False)
        stroke(ctx, INK, 6.5 * u)
        poly(ctx, [(cx - 10 * u, cy + (dy + 5) * u), (cx, cy + dy * u - 2 * u), (cx + 10 * u, cy + (dy + 5) * u)], close=False)
        stroke(ctx, mix(hexc("#ffcf33"), hexc("#ff5a36"), k / 2), 3.5 * u)


def icon_blast(ctx, cx, cy, u):
    star(ctx, cx, cy, 15 * u, 7 * u, 9, rot=0.2)
    fs(ctx, hexc("#ff7a2b"), 2 * u)
    star(ctx, cx, cy, 8 * u, 4 * u, 7, rot=0.5)
    fs(ctx, hexc("#ffe066"), 1.2 * u)


def icon_clone(ctx, cx, cy, u):
    draw_mini_plane(ctx, cx - 11.5 * u, cy + 5 * u, 2.6 * u, light(P_PINK, 0.5))
    draw_mini_plane(ctx, cx + 11.5 * u, cy + 5 * u, 2.6 * u, light(P_PINK, 0.5))
    draw_mini_plane(ctx, cx, cy - 2 * u, 4.2 * u, (1, 1, 1))


def icon_heart(ctx, cx, cy, u, col=hexc("#ff3d5a")):
    ctx.move_to(cx, cy + 13 * u)
    ctx.curve_to(cx - 18 * u, cy, cx - 12 * u, cy - 16 * u, cx, cy - 7 * u)
    ctx.curve_to(cx + 12 * u, cy - 16 * u, cx + 18 * u, cy, cx, cy + 13 * u)
    ctx.close_path()
    fs(ctx, col, 2.2 * u)
    ellipse(ctx, cx - 6 * u, cy - 5 * u, 3 * u, 2 * u, -0.6)
    src(ctx, (1, 1, 1), 0.85)
    ctx.fill()


def icon_question(ctx, cx, cy, u, col):
    star(ctx, cx, cy, 14 * u, 6 * u, 5)
    fs(ctx, col, 2 * u)
    circle(ctx, cx, cy + 1 * u, 3.5 * u)
    src(ctx, (1, 1, 1))
    ctx.fill()


BOX_ICONS = {
    "spr_PowerUps_01_monedas": (hexc("#f5a623"), icon_coin),
    "spr_PowerUps_02_escudo_01": (hexc("#2d7ff0"), icon_shield),
    "spr_PowerUps_03_invisivilidad": (hexc("#7b3fc4"), icon_eye),
    "spr_PowerUps_04_doble": (hexc("#2fb45a"), lambda c, x, y, u: icon_bullets(c, x, y, u, 2)),
    "spr_PowerUps_05_small": (hexc("#e0a800"), icon_small),
    "spr_PowerUps_06_rayo": (hexc("#ff7b1c"), icon_bolt),
    "spr_PowerUps_07_triple": (hexc("#6b7b8a"), lambda c, x, y, u: icon_bullets(c, x, y, u, 3)),
    "spr_PowerUps_08_rayo_recto": (hexc("#0fa4b8"), icon_beam),
    "spr_PowerUps_09_disparo_veloz": (hexc("#6aa80f"), icon_rapid),
    "spr_PowerUps_10_explosion": (hexc("#c2263b"), icon_blast),
    "spr_PowerUps_11_clon": (hexc("#e0479b"), icon_clone),
    "spr_PowerUps_12_escudo_02": (hexc("#d99a00"), lambda c, x, y, u: icon_shield(c, x, y, u, hexc("#ffd23f"), True)),
    "spr_PowerUps_13": (hexc("#3f51b5"), lambda c, x, y, u: icon_question(c, x, y, u, hexc("#8fa3ff"))),
    "spr_PowerUps_14": (hexc("#00897b"), lambda c, x, y, u: icon_question(c, x, y, u, hexc("#6fffe0"))),
    "spr_PowerUps_15": (hexc("#8d6e63"), lambda c, x, y, u: icon_question(c, x, y, u, hexc("#ffcc99"))),
    "spr_PowerUps_16": (hexc("#546e7a"), lambda c, x, y, u: icon_question(c, x, y, u, hexc("#cfe8ff"))),
}


def draw_box(ctx, f, w, h, icon):
    col, icon = BOX_ICONS[icon]
    u = w / 48
    rrect(ctx, 2, 2, w - 4, h - 4, 9 * u)
    fs(ctx, col, 2.2 * u)
    rrect(ctx, 5 * u, 5 * u, w - 10 * u, h - 10 * u, 7 * u)
    src(ctx, light(col, 0.25))
    ctx.fill()
    rrect(ctx, 7 * u, 6 * u, w - 14 * u, 10 * u, 5 * u)
    src(ctx, (1, 1, 1), 0.3)
    ctx.fill()
    icon(ctx, w / 2, h / 2 + 1 * u, u)


def draw_life(ctx, f, w, h):
    icon_heart(ctx, w / 2, h / 2, w / 40)


def draw_firerate(ctx, f, w, h):
    u = w / 48
    circle(ctx, w / 2, h / 2, w / 2 - 2)
    fs(ctx, hexc("#ff7b1c"), 2.2 * u)
    circle(ctx, w / 2, h / 2, w / 2 - 6 * u)
    src(ctx, hexc("#ffa24d"))
    ctx.fill()
    icon_rapid(ctx, w / 2, h / 2 + 2 * u, u)


def draw_crate(ctx, f, w, h, frames):
    """Armoured supply crate; a glint sweeps over it and the star pulses. Symmetric under a
    quarter turn, since the level may lay it down at any angle."""
    u = w / 48
    t = f / frames
    rrect(ctx, 3, 3, w - 6, h - 6, 6 * u)
    fs(ctx, hexc("#b86b2c"), 2.2 * u)
    rrect(ctx, 8 * u, 8 * u, w - 16 * u, h - 16 * u, 3 * u)
    fs(ctx, hexc("#d98b45"), 1.5 * u)
    for a in (0, 1):
        poly(ctx, [(9 * u, 9 * u), (w - 9 * u, h - 9 * u)] if a == 0 else [(w - 9 * u, 9 * u), (9 * u, h - 9 * u)], close=False)
        stroke(ctx, hexc("#8a4a1c"), 3 * u)
    for (x, y) in ((6, 6), (42, 6), (6, 42), (42, 42)):
        circle(ctx, x * u, y * u, 2.2 * u)
        fs(ctx, hexc("#f0e0c0"), 1 * u)
    pulse = 0.5 + 0.5 * math.cos(t * TAU)
    glow(ctx, w / 2, h / 2, 14 * u, hexc("#fff27a"), 0.45 + 0.4 * pulse)
    star(ctx, w / 2, h / 2, (8 + 2 * pulse) * u, (3.5 + 1 * pulse) * u, 5)
    fs(ctx, hexc("#ffe14d"), 1.6 * u)
    # glint sweep
    ctx.save()
    rrect(ctx, 3, 3, w - 6, h - 6, 6 * u)
    ctx.clip()
    gx = -w + 3 * w * t
    poly(ctx, [(gx, 0), (gx + 8 * u, 0), (gx + 8 * u - h, h), (gx - h, h)])
    src(ctx, (1, 1, 1), 0.35)
    ctx.fill()
    ctx.restore()


# ---------------------------------------------------------------------------------------
# Hazards


def rock_shape(rng, cx, cy, r, n=11, rough=0.18):
    pts = []
    for i in range(n):
        a = i * TAU / n + rng.uniform(-0.15, 0.15)
        rr = r * (1 - rng.uniform(0, rough))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def draw_rock(ctx, f, w, h, seed, col, spikes=0, bands=False, craters=3):
    rng = random.Random(seed * 100 + f)
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 3
    if spikes:
        pts = []
        for i in range(spikes * 2):
            a = i * TAU / (spikes * 2)
            rr = r if i % 2 == 0 else r * 0.72
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        poly(ctx, pts)
        fs(ctx, dark(col, 0.25), 2.2)
        r *= 0.78
    pts = rock_shape(rng, cx, cy, r)
    smooth(ctx, pts)
    fs(ctx, col, 2.4)
    ctx.save()
    smooth(ctx, pts)
    ctx.clip()
    # shade: lighter top-left, darker bottom-right
    smooth(ctx, [(x - r * 0.18, y - r * 0.2) for x, y in rock_shape(random.Random(seed), cx, cy, r * 0.75)])
    src(ctx, light(col, 0.22))
    ctx.fill()
    for i in range(craters):
        a = rng.uniform(0, TAU)
        d = rng.uniform(0, r * 0.55)
        cr = rng.uniform(r * 0.12, r * 0.24)
        x, y = cx + d * math.cos(a), cy + d * math.sin(a)
        circle(ctx, x, y, cr)
        fs(ctx, dark(col, 0.18), 1.4, dark(col, 0.45))
        ctx.new_path()
        ctx.arc(x, y, cr * 0.8, TAU * 0.1, TAU * 0.45)
        stroke(ctx, light(col, 0.35), 1.2)
    if bands:
        for k in (-0.35, 0.35):
            poly(ctx, [(cx - r, cy + k * r), (cx + r, cy + k * r)], close=False)
            stroke(ctx, INK, 5)
            poly(ctx, [(cx - r, cy + k * r), (cx + r, cy + k * r)], close=False)
            stroke(ctx, hexc("#9aa7b4"), 3)
        for k in (-0.6, 0.0, 0.6):
            circle(ctx, cx + k * r, cy - 0.35 * r, 1.6)
            circle(ctx, cx + k * r, cy + 0.35 * r, 1.6)
            src(ctx, hexc("#e8eef4"))
            ctx.fill()
    ctx.restore()
    smooth(ctx, pts)
    stroke(ctx, INK, 2.4)


def draw_bomb(ctx, f, w, h):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 8
    for i in range(8):
        a = i * TAU / 8
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(a)
        poly(ctx, [(r - 2, -3.5), (r + 6, 0), (r - 2, 3.5)])
        fs(ctx, hexc("#b0bac4"), 1.6)
        ctx.restore()
    circle(ctx, cx, cy, r)
    fs(ctx, hexc("#3b3f55"), 2.4)
    circle(ctx, cx - r * 0.25, cy - r * 0.28, r * 0.55)
    src(ctx, hexc("#555b78"))
    ctx.fill()
    circle(ctx, cx, cy, r * 0.36)
    fs(ctx, hexc("#ff3b3b"), 1.6)
    glow(ctx, cx, cy, r * 0.6, hexc("#ff6b5b"), 0.5)
    circle(ctx, cx - 2, cy - 2, r * 0.12)
    src(ctx, (1, 1, 1), 0.9)
    ctx.fill()


def draw_web(ctx, f, w, h):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 3
    n = 8
    spokes = [(cx + r * math.cos(i * TAU / n), cy + r * math.sin(i * TAU / n)) for i in range(n)]
    for layer, (c, lw) in enumerate(((INK, 3.4), ((0.96, 0.98, 1.0), 1.6))):
        for x, y in spokes:
            poly(ctx, [(cx, cy), (x, y)], close=False)
            stroke(ctx, c, lw, 0.85)
        for k in range(1, 5):
            rr = r * k / 4.6
            ctx.new_path()
            for i in range(n + 1):
                a0 = i * TAU / n
                p = (cx + rr * math.cos(a0), cy + rr * math.sin(a0))
                if i == 0:
                    ctx.move_to(*p)
                else:
                    a1 = (i - 0.5) * TAU / n
                    q = (cx + rr * 0.86 * math.cos(a1), cy + rr * 0.86 * math.sin(a1))
                    prev = ctx.get_current_point()
                    ctx.curve_to(prev[0] + (q[0] - prev[0]) * 0.66, prev[1] + (q[1] - prev[1]) * 0.66,
                                 p[0] + (q[0] - p[0]) * 0.66, p[1] + (q[1] - p[1]) * 0.66, p[0], p[1])
            stroke(ctx, c, lw, 0.85)


def draw_warning(ctx, f, w, h, frames):
    """Lightning warning, upright; blinks and pulses."""
    t = f / frames
    on = f % 2 == 0
    cx, cy = w / 2, h / 2 + 2
    s = (w / 2 - 4) * (1.0 if on else 0.9)
    glow(ctx, cx, cy, w / 2, hexc("#ffe14d"), 0.7 if on else 0.25)
    pts = [(cx, cy - s), (cx + s * 0.95, cy + s * 0.72), (cx - s * 0.95, cy + s * 0.72)]
    poly(ctx, pts)
    fs(ctx, hexc("#ffd23f") if on else hexc("#ff9f1c"), 3)
    bolt_path(ctx, cx, cy + s * 0.2, s * 0.42)
    fs(ctx, INK if on else hexc("#5a2a00"), 0)


def draw_lightning(ctx, f, w, h):
    """Bolt lying along the image x axis: it flies down the screen at rotation 0."""
    rng = random.Random(41 + f)
    cy = h / 2
    pts = [(2, cy)]
    x = 2
    while x < w - 14:
        x += rng.uniform(14, 26)
        pts.append((min(x, w - 2), cy + rng.uniform(-h * 0.3, h * 0.3)))
    pts[-1] = (w - 2, cy)
    glow(ctx, w / 2, cy, w / 2, hexc("#8fe9ff"), 0.0)
    for c, lw, a in ((hexc("#5ad0ff"), 14, 0.35), (INK, 7, 1), (hexc("#bff4ff"), 4.5, 1), ((1, 1, 1), 2, 1)):
        poly(ctx, pts, close=False)
        stroke(ctx, c, lw, a)
    # side forks
    for i in range(2, len(pts) - 1, 3):
        x0, y0 = pts[i]
        fork = [(x0, y0), (x0 + 10, y0 + rng.choice((-1, 1)) * rng.uniform(6, h * 0.35))]
        for c, lw in ((INK, 4), (hexc("#bff4ff"), 2)):
            poly(ctx, fork, close=False)
            stroke(ctx, c, lw)


def draw_finish(ctx, f, w, h):
    """Finish line across the band (image height = screen width)."""
    sq = 12
    ctx.save()
    rrect(ctx, 2, 2, w - 4, h - 4, 4)
    ctx.clip()
    for i in range(int(w // sq) + 1):
        for j in range(int(h // sq) + 1):
            ctx.rectangle(i * sq, j * sq, sq, sq)
            src(ctx, (1, 1, 1) if (i + j) % 2 == 0 else INK)
            ctx.fill()
    ctx.restore()
    rrect(ctx, 2, 2, w - 4, h - 4, 4)
    stroke(ctx, INK, 3)


# ---------------------------------------------------------------------------------------
# Enemy craft bodies / homing projectiles (nose RIGHT) and boss projectiles (nose LEFT)


def draw_propeller(ctx, f, w, h, blades=2, col=hexc("#c8d0d8"), hub=hexc("#5a6270"), blur=True):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 2
    if blur:
        circle(ctx, cx, cy, r)
        src(ctx, (0.9, 0.95, 1.0), 0.18)
        ctx.fill()
    for i in range(blades):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(i * TAU / blades)
        ctx.move_to(0, -r * 0.08)
        ctx.curve_to(r * 0.4, -r * 0.2, r * 0.9, -r * 0.16, r, -r * 0.05)
        ctx.curve_to(r, r * 0.08, r * 0.5, r * 0.1, 0, r * 0.08)
        ctx.close_path()
        fs(ctx, col, 1.6)
        ctx.restore()
    circle(ctx, cx, cy, max(3, r * 0.16))
    fs(ctx, hub, 1.6)


def draw_drone(ctx, f, w, h, variant):
    """Enemy pods (also the homing projectile bodies), nose RIGHT, hub in the middle."""
    cx, cy = w / 2, h / 2
    cols = [hexc("#e84545"), hexc("#2fb45a"), hexc("#9b4dd6"), hexc("#ff8a2b")]
    c = cols[variant]
    if variant == 0:  # round pod with two side guns
        for sy in (-1, 1):
            rrect(ctx, cx - 4, cy + sy * 11 - 3, 18, 6, 3)
            fs(ctx, hexc("#5a6270"), 1.6)
        circle(ctx, cx, cy, 12)
        fs(ctx, c, 2.2)
        ellipse(ctx, cx + 4, cy, 5, 4)
        fs(ctx, hexc("#ffe066"), 1.5)
    elif variant == 1:  # arrowhead
        poly(ctx, [(cx + 16, cy), (cx - 8, cy - 15), (cx - 3, cy), (cx - 8, cy + 15)])
        fs(ctx, c, 2.2)
        ellipse(ctx, cx + 3, cy, 5, 3.5)
        fs(ctx, hexc("#b8ffd0"), 1.5)
    elif variant == 2:  # hexagon with a red eye
        pts = [(cx + 13 * math.cos(a * TAU / 6), cy + 13 * math.sin(a * TAU / 6)) for a in range(6)]
        poly(ctx, pts)
        fs(ctx, c, 2.2)
        poly(ctx, [(cx + 10, cy - 4), (cx + 17, cy), (cx + 10, cy + 4)])
        fs(ctx, hexc("#5a6270"), 1.5)
        circle(ctx, cx + 2, cy, 4.5)
        fs(ctx, hexc("#ff3b3b"), 1.5)
    else:  # twin-hull with fins
        for sy in (-1, 1):
            ellipse(ctx, cx, cy + sy * 7, 14, 5)
            fs(ctx, c, 2.0)
        rrect(ctx, cx - 6, cy - 7, 12, 14, 4)
        fs(ctx, dark(c, 0.2), 1.8)
        circle(ctx, cx + 1, cy, 3.5)
        fs(ctx, hexc("#fff3b0"), 1.4)
    circle(ctx, cx, cy, 2.5)
    src(ctx, INK)
    ctx.fill()


def draw_recto(ctx, f, w, h, variant):
    """Straight boss projectile: flies toward -x, nose LEFT."""
    cx, cy = w / 2, h / 2
    if variant == 0:  # glowing slug
        glow(ctx, cx, cy, w / 2, hexc("#ff6b3d"), 0.5)
        ellipse(ctx, cx, cy, w / 2 - 5, h / 2 - 5)
        fs(ctx, hexc("#ff5a36"), 2)
        ellipse(ctx, cx - 3, cy - 1, w / 4, h / 6)
        src(ctx, hexc("#ffd0a0"))
        ctx.fill()
    else:  # missile with fins
        poly(ctx, [(w - 4, cy - 9), (w - 12, cy - 3), (w - 12, cy + 3), (w - 4, cy + 9)])
        fs(ctx, hexc("#5a6270"), 1.6)
        ctx.move_to(8, cy)
        ctx.curve_to(10, cy - 5, 14, cy - 5, 16, cy - 5)
        ctx.line_to(w - 8, cy - 5)
        ctx.line_to(w - 8, cy + 5)
        ctx.line_to(16, cy + 5)
        ctx.curve_to(14, cy + 5, 10, cy + 5, 8, cy)
        ctx.close_path()
        fs(ctx, hexc("#e8eef4"), 2)
        ctx.rectangle(18, cy - 5, 5, 10)
        src(ctx, hexc("#e84545"))
        ctx.fill()
        ellipse(ctx, w - 4, cy, 3, 3)
        src(ctx, hexc("#ffb03a"))
        ctx.fill()


def draw_toward(ctx, f, w, h, variant):
    """Aimed boss projectile: rotation = direction + 180, so nose LEFT, tail right."""
    cx, cy = w / 2, h / 2
    c = [hexc("#ff4fa3"), hexc("#7cff4f"), hexc("#ffb03a")][variant]
    poly(ctx, [(cx - 2, cy - 6), (w - 2, cy), (cx - 2, cy + 6)])
    src(ctx, c, 0.55)
    ctx.fill()
    r = h / 2 - 3
    circle(ctx, cx - (w / 2 - r - 3), cy, r)
    fs(ctx, c, 2)
    circle(ctx, cx - (w / 2 - r - 3) - r * 0.25, cy - r * 0.25, r * 0.4)
    src(ctx, (1, 1, 1), 0.9)
    ctx.fill()


# ---------------------------------------------------------------------------------------
# Skill objects


def draw_shield_bubble(ctx, f, w, h, col, spikes=False):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 3
    g = cairo.RadialGradient(cx, cy, r * 0.3, cx, cy, r)
    g.add_color_stop_rgba(0, col[0], col[1], col[2], 0.05)
    g.add_color_stop_rgba(0.75, col[0], col[1], col[2], 0.25)
    g.add_color_stop_rgba(1, col[0], col[1], col[2], 0.6)
    ctx.set_source(g)
    circle(ctx, cx, cy, r)
    ctx.fill()
    circle(ctx, cx, cy, r)
    stroke(ctx, INK, 3.5, 0.6)
    circle(ctx, cx, cy, r - 1)
    stroke(ctx, light(col, 0.5), 2.0)
    # hex studs round the rim (they show the spin)
    n = 12 if not spikes else 10
    for i in range(n):
        a = i * TAU / n
        x, y = cx + (r - 6) * math.cos(a), cy + (r - 6) * math.sin(a)
        if spikes:
            ctx.save()
            ctx.translate(cx, cy)
            ctx.rotate(a)
            poly(ctx, [(r - 10, -5), (r + 1, 0), (r - 10, 5)])
            fs(ctx, col, 1.6)
            ctx.restore()
        else:
            pts = [(x + 4 * math.cos(b * TAU / 6), y + 4 * math.sin(b * TAU / 6)) for b in range(6)]
            poly(ctx, pts)
            fs(ctx, light(col, 0.3), 1.2, dark(col, 0.3), alpha=0.8)
    ctx.new_path()
    ctx.arc(cx, cy, r * 0.8, TAU * 0.55, TAU * 0.7)
    stroke(ctx, (1, 1, 1), 3, 0.7)


def draw_beam(ctx, f, w, h):
    """The beam ahead of the craft: starts at its origin (left) and runs to the right."""
    cy = h / 2
    for c, hh, a in ((hexc("#19d3ff"), h / 2 - 1, 0.3), (hexc("#19d3ff"), h / 2 - 7, 0.55), (INK, h / 4 + 2, 0.9),
                     (hexc("#8ff3ff"), h / 4, 1), ((1, 1, 1), h / 9, 1)):
        ctx.move_to(8, cy - hh * 0.5)
        ctx.line_to(w - hh, cy - hh)
        ctx.arc(w - hh, cy, hh, -TAU / 4, TAU / 4)
        ctx.line_to(8, cy + hh * 0.5)
        ctx.arc_negative(8, cy, hh * 0.5, TAU / 4, -TAU / 4)
        ctx.close_path()
        src(ctx, c, a)
        ctx.fill()
    for i in range(18):
        x = 40 + i * (w - 80) / 18
        circle(ctx, x, cy + (7 if i % 2 else -7), 2.2)
        src(ctx, (1, 1, 1), 0.8)
        ctx.fill()


def draw_blast(ctx, f, w, h, frames):
    cx, cy = w / 2, h / 2
    t = f / max(1, frames - 1)
    r = min(w, h) / 2 - 3
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, 1, 1, 0.9, 0.85 - 0.5 * t)
    g.add_color_stop_rgba(0.6, 1, 0.7, 0.2, 0.55 - 0.3 * t)
    g.add_color_stop_rgba(0.92, 1, 0.35, 0.1, 0.8 - 0.3 * t)
    g.add_color_stop_rgba(1, 1, 0.35, 0.1, 0)
    ctx.set_source(g)
    circle(ctx, cx, cy, r)
    ctx.fill()
    circle(ctx, cx, cy, r * 0.93)
    stroke(ctx, hexc("#fff3b0"), 4 - 2 * t, 0.9)
    rng = random.Random(5 + f)
    for i in range(10):
        a = rng.uniform(0, TAU)
        poly(ctx, [(cx + r * 0.45 * math.cos(a), cy + r * 0.45 * math.sin(a)), (cx + r * 0.85 * math.cos(a), cy + r * 0.85 * math.sin(a))], close=False)
        stroke(ctx, (1, 1, 0.85), 2, 0.7)


# ---------------------------------------------------------------------------------------
# Bosses: bodies nose LEFT (they face the player below them), span along the image height.


def boss_palette(name):
    n = int("".join(ch for ch in name.split("_")[2] if ch.isdigit()) or 0) if name.count("_") >= 2 else 0
    pals = [hexc("#e84545"), hexc("#2d7ff0"), hexc("#9b4dd6"), hexc("#2fb45a"), hexc("#ff8a2b"), hexc("#18c6d8"),
            hexc("#c2263b"), hexc("#6b7b8a"), hexc("#e0479b"), hexc("#8bc34a"), hexc("#ffb300"), hexc("#5c6bc0")]
    return pals[n % len(pals)]


def rivets(ctx, pts, r=1.6):
    for x, y in pts:
        circle(ctx, x, y, r)
    src(ctx, (1, 1, 1), 0.7)
    ctx.fill()


def gun(ctx, x, y, length, width, col=hexc("#4a5262")):
    """A barrel pointing image LEFT from (x, y)."""
    rrect(ctx, x - length, y - width / 2, length, width, width / 3)
    fs(ctx, col, 1.8)
    ctx.rectangle(x - length - 1, y - width / 2 - 1, 4, width + 2)
    fs(ctx, dark(col, 0.2), 1.4)


def boss_bomber(ctx, w, h, col, p):
    """Big winged warplane, nose LEFT."""
    cx, cy = w / 2, h / 2
    L, S = w * 0.46, h * 0.47
    sweep = p.get("sweep", 0.25)
    acc = p.get("acc", hexc("#ffd23f"))
    # wings
    for sy in (-1, 1):
        pts = [(cx - L * 0.2, cy + sy * 10), (cx + L * (sweep - 0.05), cy + sy * S), (cx + L * (sweep + 0.22), cy + sy * S),
               (cx + L * 0.35, cy + sy * 12)]
        poly(ctx, pts)
        fs(ctx, light(col, 0.12), 2.4)
        poly(ctx, [pts[1], pts[2], (pts[2][0] - 2, pts[2][1] - sy * 12), (pts[1][0] - 2, pts[1][1] - sy * 12)])
        fs(ctx, acc, 1.6)
        # engines on the wing
        for k in range(p.get("engines", 1)):
            t = 0.4 + 0.3 * k
            ex = pts[0][0] + (pts[1][0] - pts[0][0]) * t - 8
            ey = cy + sy * (10 + (S - 10) * t)
            rrect(ctx, ex - 14, ey - 7, 34, 14, 6)
            fs(ctx, dark(col, 0.25), 2)
            circle(ctx, ex - 14, ey, 5)
            fs(ctx, hexc("#c8d0d8"), 1.5)
    # tailplane
    for sy in (-1, 1):
        poly(ctx, [(cx + L * 0.7, cy + sy * 6), (cx + L * 0.9, cy + sy * S * 0.42), (cx + L * 1.0, cy + sy * S * 0.42), (cx + L * 0.98, cy + sy * 6)])
        fs(ctx, light(col, 0.12), 2.2)
    # fuselage
    ctx.move_to(cx - L, cy)
    ctx.curve_to(cx - L, cy - 16, cx - L * 0.6, cy - 22, cx - L * 0.2, cy - 22)
    ctx.line_to(cx + L * 0.8, cy - 12)
    ctx.curve_to(cx + L, cy - 8, cx + L, cy + 8, cx + L * 0.8, cy + 12)
    ctx.line_to(cx - L * 0.2, cy + 22)
    ctx.curve_to(cx - L * 0.6, cy + 22, cx - L, cy + 16, cx - L, cy)
    ctx.close_path()
    fs(ctx, col, 2.6)
    ellipse(ctx, cx - L * 0.1, cy - 8, L * 0.55, 5)
    src(ctx, light(col, 0.3))
    ctx.fill()
    # cockpit
    ellipse(ctx, cx - L * 0.68, cy, 12, 9)
    fs(ctx, hexc("#7fd6ff"), 2)
    ellipse(ctx, cx - L * 0.72, cy - 3, 4, 2.5)
    src(ctx, (1, 1, 1), 0.9)
    ctx.fill()
    if p.get("guns", True):
        for sy in (-1, 1):
            gun(ctx, cx - L * 0.45, cy + sy * 18, 26, 6)
    rivets(ctx, [(cx + L * k, cy + s * 14) for k in (0.0, 0.25, 0.5) for s in (-1, 1)])


def boss_saucer(ctx, w, h, col, p):
    """Round battle disc; most spin, so it has no front (guns point image LEFT anyway)."""
    cx, cy = w / 2, h / 2
    R = min(w, h) / 2 - 4
    acc = p.get("acc", hexc("#ffd23f"))
    n = p.get("pods", 6)
    for i in range(n):
        a = i * TAU / n + TAU / (2 * n)
        x, y = cx + R * 0.84 * math.cos(a), cy + R * 0.84 * math.sin(a)
        circle(ctx, x, y, R * 0.14)
        fs(ctx, dark(col, 0.25), 2)
        circle(ctx, x, y, R * 0.07)
        fs(ctx, acc, 1.4)
    circle(ctx, cx, cy, R * 0.85)
    fs(ctx, col, 2.8)
    circle(ctx, cx - R * 0.08, cy - R * 0.1, R * 0.7)
    src(ctx, light(col, 0.18))
    ctx.fill()
    circle(ctx, cx, cy, R * 0.6)
    stroke(ctx, dark(col, 0.35), 2.2)
    for i in range(p.get("spokes", 8)):
        a = i * TAU / p.get("spokes", 8)
        poly(ctx, [(cx + R * 0.6 * math.cos(a), cy + R * 0.6 * math.sin(a)), (cx + R * 0.82 * math.cos(a), cy + R * 0.82 * math.sin(a))], close=False)
        stroke(ctx, dark(col, 0.35), 2.2)
    circle(ctx, cx, cy, R * 0.38)
    fs(ctx, dark(col, 0.15), 2.4)
    circle(ctx, cx, cy, R * 0.24)
    fs(ctx, p.get("eye", hexc("#ff3b3b")), 2)
    glow(ctx, cx, cy, R * 0.32, p.get("eye", hexc("#ff3b3b")), 0.5)
    circle(ctx, cx - R * 0.08, cy - R * 0.08, R * 0.07)
    src(ctx, (1, 1, 1), 0.9)
    ctx.fill()
    if p.get("guns", True):
        for sy in (-1, 1):
            gun(ctx, cx - R * 0.5, cy + sy * R * 0.3, R * 0.35, 7)


def boss_gunship(ctx, w, h, col, p):
    """Armoured hexagonal hull with a gun battery on the front (image LEFT)."""
    cx, cy = w / 2, h / 2
    hw, hh = w / 2 - 6, h / 2 - 6
    acc = p.get("acc", hexc("#ffd23f"))
    for sy in (-1, 1):  # side sponsons
        rrect(ctx, cx - hw * 0.4, cy + sy * hh * 0.82 - hh * 0.16, hw * 1.1, hh * 0.32, 8)
        fs(ctx, dark(col, 0.2), 2.2)
        for k in range(3):
            gun(ctx, cx - hw * 0.4, cy + sy * hh * 0.82 + (k - 1) * hh * 0.09, hw * 0.3, 5)
    pts = [(cx - hw, cy - hh * 0.3), (cx - hw * 0.5, cy - hh * 0.72), (cx + hw * 0.85, cy - hh * 0.6), (cx + hw, cy - hh * 0.2),
           (cx + hw, cy + hh * 0.2), (cx + hw * 0.85, cy + hh * 0.6), (cx - hw * 0.5, cy + hh * 0.72), (cx - hw, cy + hh * 0.3)]
    poly(ctx, pts)
    fs(ctx, col, 2.8)
    poly(ctx, [(x * 0.72 + cx * 0.28 - 4, y * 0.72 + cy * 0.28 - 4) for x, y in pts])
    src(ctx, light(col, 0.18))
    ctx.fill()
    for k in (-0.3, 0.3):
        poly(ctx, [(cx - hw * 0.55, cy + k * hh), (cx + hw * 0.8, cy + k * hh)], close=False)
        stroke(ctx, dark(col, 0.35), 2)
    rrect(ctx, cx - hw * 0.2, cy - hh * 0.2, hw * 0.7, hh * 0.4, 8)
    fs(ctx, dark(col, 0.2), 2.2)
    for k in range(p.get("vents", 4)):
        ctx.rectangle(cx - hw * 0.1 + k * hw * 0.14, cy - hh * 0.14, hw * 0.07, hh * 0.28)
        src(ctx, acc)
        ctx.fill()
    ellipse(ctx, cx - hw * 0.62, cy, hw * 0.14, hh * 0.16)
    fs(ctx, hexc("#7fd6ff"), 2)
    gun(ctx, cx - hw * 0.8, cy, hw * 0.28, 10)


def boss_segment(ctx, w, h, col, p, head):
    """Segmented boss part, nose RIGHT (it faces its direction of travel)."""
    cx, cy = w / 2, h / 2
    R = min(w, h) / 2 - 4
    acc = p.get("acc", hexc("#ffd23f"))
    for sy in (-1, 1):  # side armour plates / legs
        poly(ctx, [(cx - R * 0.5, cy + sy * R * 0.5), (cx - R * 0.1, cy + sy * R), (cx + R * 0.3, cy + sy * R * 0.95), (cx + R * 0.35, cy + sy * R * 0.5)])
        fs(ctx, dark(col, 0.25), 2.2)
    if head:
        for sy in (-1, 1):  # mandibles pointing forward (right)
            ctx.move_to(cx + R * 0.4, cy + sy * R * 0.35)
            ctx.curve_to(cx + R * 0.9, cy + sy * R * 0.55, cx + R * 1.05, cy + sy * R * 0.2, cx + R * 0.98, cy + sy * R * 0.05)
            ctx.line_to(cx + R * 0.7, cy + sy * R * 0.22)
            ctx.close_path()
            fs(ctx, acc, 2)
    circle(ctx, cx, cy, R * 0.72)
    fs(ctx, col, 2.8)
    circle(ctx, cx - R * 0.12, cy - R * 0.12, R * 0.5)
    src(ctx, light(col, 0.2))
    ctx.fill()
    for k in (-0.3, 0.05, 0.4):
        ctx.new_path()
        ctx.arc(cx + R * k - R * 0.3, cy, R * 0.62, -0.9, 0.9)
        stroke(ctx, dark(col, 0.3), 2.2)
    if head:
        for sy in (-1, 1):
            circle(ctx, cx + R * 0.35, cy + sy * R * 0.24, R * 0.13)
            fs(ctx, hexc("#ff3b3b"), 1.8)
            glow(ctx, cx + R * 0.35, cy + sy * R * 0.24, R * 0.2, hexc("#ff6b5b"), 0.5)
    else:
        rivets(ctx, [(cx + R * 0.45 * math.cos(a), cy + R * 0.45 * math.sin(a)) for a in (0.6, 1.6, 2.6, 3.6, 4.6, 5.6)], 2)


def boss_turret(ctx, w, h, col, p):
    """Mounted turret that rides on its main part; its guns point image LEFT."""
    cx, cy = w / 2, h / 2
    R = min(w, h) / 2 - 4
    n = p.get("barrels", 2)
    for k in range(n):
        off = (k - (n - 1) / 2) * R * 0.42
        gun(ctx, cx - R * 0.3, cy + off, R * 0.75, max(6, R * 0.16))
    pts = [(cx + R * 0.78 * math.cos(a * TAU / 8 + TAU / 16), cy + R * 0.78 * math.sin(a * TAU / 8 + TAU / 16)) for a in range(8)]
    poly(ctx, pts)
    fs(ctx, col, 2.6)
    circle(ctx, cx, cy, R * 0.45)
    fs(ctx, light(col, 0.25), 2.2)
    circle(ctx, cx, cy, R * 0.2)
    fs(ctx, p.get("acc", hexc("#ffd23f")), 1.8)
    rivets(ctx, [(x * 0.85 + cx * 0.15, y * 0.85 + cy * 0.15) for x, y in pts], 1.8)


def boss_ring(ctx, w, h, col, p):
    """Spinning shield ring: plates round a hollow centre."""
    cx, cy = w / 2, h / 2
    R = min(w, h) / 2 - 4
    n = p.get("plates", 8)
    inner = p.get("inner", 0.72)
    for i in range(n):
        a0 = i * TAU / n + 0.06
        a1 = (i + 1) * TAU / n - 0.06
        ctx.new_path()
        ctx.arc(cx, cy, R, a0, a1)
        ctx.arc_negative(cx, cy, R * inner, a1, a0)
        ctx.close_path()
        fs(ctx, col if i % 2 == 0 else light(col, 0.25), 2.4)
        am = (a0 + a1) / 2
        circle(ctx, cx + R * (1 + inner) / 2 * math.cos(am), cy + R * (1 + inner) / 2 * math.sin(am), R * 0.04 + 1)
        src(ctx, (1, 1, 1), 0.8)
        ctx.fill()
    if p.get("spikes"):
        for i in range(n):
            a = i * TAU / n
            ctx.save()
            ctx.translate(cx, cy)
            ctx.rotate(a)
            poly(ctx, [(R * 0.98, -5), (R + 3, 0), (R * 0.98, 5)])
            fs(ctx, hexc("#e8eef4"), 1.4)
            ctx.restore()


def boss_rotor(ctx, w, h, col, p):
    draw_propeller(ctx, 0, w, h, blades=p.get("blades", 4), col=p.get("blade", hexc("#c8d0d8")), hub=col, blur=True)


def boss_cannon(ctx, w, h, col, p):
    """Cannon turned to face the player: its pivot is the origin, barrel to image LEFT."""
    ox, oy = p["origin"]
    R = h / 2 - 3
    gun(ctx, ox, oy - R * 0.3, ox - 3, R * 0.45)
    gun(ctx, ox, oy + R * 0.3, ox - 3, R * 0.45)
    circle(ctx, ox, oy, R)
    fs(ctx, col, 2.4)
    circle(ctx, ox, oy, R * 0.45)
    fs(ctx, light(col, 0.3), 1.8)


def boss_blades(ctx, w, h, col, p):
    """Ring of blades spun under boss 15's body."""
    cx, cy = w / 2, h / 2
    R = min(w, h) / 2 - 3
    n = p.get("blades", 6)
    for i in range(n):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(i * TAU / n)
        ctx.move_to(R * 0.35, -R * 0.1)
        ctx.curve_to(R * 0.7, -R * 0.25, R * 0.95, -R * 0.1, R, R * 0.15)
        ctx.curve_to(R * 0.7, R * 0.05, R * 0.5, R * 0.08, R * 0.35, R * 0.12)
        ctx.close_path()
        fs(ctx, hexc("#dfe6ee"), 2)
        ctx.restore()
    circle(ctx, cx, cy, R * 0.4)
    fs(ctx, dark(col, 0.2), 2.2)


BOSS_DRAW = {"bomber": boss_bomber, "saucer": boss_saucer, "gunship": boss_gunship, "turret": boss_turret,
             "ring": boss_ring, "rotor": boss_rotor, "cannon": boss_cannon, "blades": boss_blades,
             "head": lambda c, w, h, col, p: boss_segment(c, w, h, col, p, True),
             "segment": lambda c, w, h, col, p: boss_segment(c, w, h, col, p, False)}


def draw_boss(ctx, f, w, h, style, col, p):
    BOSS_DRAW[style](ctx, w, h, col, p)


# ---------------------------------------------------------------------------------------
# Menus: buttons, tiles, panels, title, backgrounds (all upright)


def button_base(ctx, w, h, col, round_=True):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 3
    if round_:
        circle(ctx, cx, cy + 3, r)
        src(ctx, INK, 0.35)
        ctx.fill()
        circle(ctx, cx, cy, r)
        fs(ctx, dark(col, 0.15), 3)
        circle(ctx, cx, cy - 2, r - 5)
        src(ctx, col)
        ctx.fill()
        ellipse(ctx, cx, cy - r * 0.45, r * 0.6, r * 0.28)
        src(ctx, (1, 1, 1), 0.28)
        ctx.fill()
    return cx, cy, r


def draw_btn_play(ctx, f, w, h):
    cx, cy, r = button_base(ctx, w, h, hexc("#39c95a"))
    poly(ctx, [(cx - r * 0.28, cy - r * 0.42), (cx + r * 0.45, cy), (cx - r * 0.28, cy + r * 0.42)])
    fs(ctx, (1, 1, 1), 3.5)


def draw_btn_rate(ctx, f, w, h):
    cx, cy, r = button_base(ctx, w, h, hexc("#ffb300"))
    star(ctx, cx, cy - 6, r * 0.45, r * 0.2)
    fs(ctx, (1, 1, 1), 2.4)


def draw_btn_more(ctx, f, w, h):
    cx, cy, r = button_base(ctx, w, h, hexc("#2d7ff0"))
    s = r * 0.26
    for i, c in enumerate((hexc("#ff5d73"), hexc("#ffd23f"), hexc("#5ce07a"), (1, 1, 1))):
        x = cx + (-1 if i % 2 == 0 else 1) * s * 0.62 - s / 2
        y = cy + (-1 if i < 2 else 1) * s * 0.62 - s / 2
        rrect(ctx, x, y, s, s, s * 0.25)
        fs(ctx, c, 2)


LANG_CODES = ["", "EN", "ES", "FR", "DE", "IT", "PT", "TR", "RU", "MS", "JA", "ZH", "DA", "NO", "PL", "SV", "ID", "VI",
              "AR", "KO", "TH", "HI", "FA"]
# Flag-like badges: three colour bands each (not national flags, only a colour cue per language).
LANG_BANDS = ["", ("#2d4aa8", "#ffffff", "#d62b3a"), ("#d62b3a", "#ffc400", "#d62b3a"), ("#2d4aa8", "#ffffff", "#e03a3e"),
              ("#222222", "#d62b3a", "#ffc400"), ("#1e9a4b", "#ffffff", "#d62b3a"), ("#1e9a4b", "#ffd23f", "#d62b3a"),
              ("#d62b3a", "#ffffff", "#d62b3a"), ("#ffffff", "#2d4aa8", "#d62b3a"), ("#1f3a93", "#ffd23f", "#d62b3a"),
              ("#ffffff", "#e0303a", "#ffffff"), ("#de2910", "#ffde00", "#de2910"), ("#c8102e", "#ffffff", "#c8102e"),
              ("#ba0c2f", "#00205b", "#ba0c2f"), ("#ffffff", "#ffffff", "#dc143c"), ("#006aa7", "#fecc00", "#006aa7"),
              ("#e0303a", "#e0303a", "#ffffff"), ("#da251d", "#ffff00", "#da251d"), ("#1e7b3c", "#ffffff", "#222222"),
              ("#ffffff", "#cd2e3a", "#0047a0"), ("#a51931", "#2d2a4a", "#a51931"), ("#ff9933", "#ffffff", "#138808"),
              ("#239f40", "#ffffff", "#da0000")]


def draw_btn_lang(ctx, f, w, h):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 3
    circle(ctx, cx, cy + 3, r)
    src(ctx, INK, 0.35)
    ctx.fill()
    if f == 0 or f >= len(LANG_CODES):  # no language yet: a globe
        circle(ctx, cx, cy, r)
        fs(ctx, hexc("#2d7ff0"), 3)
        ctx.save()
        circle(ctx, cx, cy, r - 2)
        ctx.clip()
        for blob in ((-0.3, -0.2, 0.35, 0.25), (0.35, 0.25, 0.3, 0.35), (0.1, -0.55, 0.25, 0.12)):
            ellipse(ctx, cx + blob[0] * r, cy + blob[1] * r, blob[2] * r, blob[3] * r)
            fs(ctx, hexc("#3ccf6a"), 2)
        ctx.restore()
        for k in (-0.5, 0, 0.5):
            ellipse(ctx, cx, cy, r * (1 - abs(k)) if k else r * 0.45, r - 3)
        stroke(ctx, (1, 1, 1), 1.5, 0.6)
        return
    bands = [hexc(c) for c in LANG_BANDS[f]]
    ctx.save()
    circle(ctx, cx, cy, r)
    ctx.clip()
    for i, c in enumerate(bands):
        ctx.rectangle(cx - r, cy - r + i * 2 * r / 3, 2 * r, 2 * r / 3 + 1)
        src(ctx, c)
        ctx.fill()
    ellipse(ctx, cx, cy - r * 0.55, r * 0.75, r * 0.32)
    src(ctx, (1, 1, 1), 0.25)
    ctx.fill()
    ctx.restore()
    circle(ctx, cx, cy, r)
    stroke(ctx, INK, 3)
    text(ctx, LANG_CODES[f], cx, cy, r * 0.72, (1, 1, 1), lw=5)


def draw_btn_sound(ctx, f, w, h):
    cx, cy, r = button_base(ctx, w, h, hexc("#9b4dd6") if f == 0 else hexc("#8a8f9c"))
    s = r / 30
    poly(ctx, [(cx - 16 * s, cy - 8 * s), (cx - 7 * s, cy - 8 * s), (cx + 4 * s, cy - 17 * s), (cx + 4 * s, cy + 13 * s),
               (cx - 7 * s, cy + 4 * s), (cx - 16 * s, cy + 4 * s)])
    fs(ctx, (1, 1, 1), 2.4)
    if f == 0:
        for k in (1, 2):
            ctx.new_path()
            ctx.arc(cx + 4 * s, cy - 2 * s, 7 * s * k, -0.8, 0.8)
            stroke(ctx, (1, 1, 1), 3.2 * s)
    else:
        for a in (1, -1):
            poly(ctx, [(cx + 9 * s, cy - 2 * s - 8 * s * a), (cx + 23 * s, cy - 2 * s + 8 * s * a)], close=False)
            stroke(ctx, INK, 7 * s)
            poly(ctx, [(cx + 9 * s, cy - 2 * s - 8 * s * a), (cx + 23 * s, cy - 2 * s + 8 * s * a)], close=False)
            stroke(ctx, hexc("#ff4d5e"), 3.8 * s)


def draw_btn_home(ctx, f, w, h):
    cx, cy, r = button_base(ctx, w, h, hexc("#ff8a2b"))
    s = r / 30
    poly(ctx, [(cx, cy - 19 * s), (cx + 18 * s, cy - 2 * s), (cx + 12 * s, cy - 2 * s), (cx + 12 * s, cy + 14 * s),
               (cx + 4 * s, cy + 14 * s), (cx + 4 * s, cy + 4 * s), (cx - 4 * s, cy + 4 * s), (cx - 4 * s, cy + 14 * s),
               (cx - 12 * s, cy + 14 * s), (cx - 12 * s, cy - 2 * s), (cx - 18 * s, cy - 2 * s)])
    fs(ctx, (1, 1, 1), 2.4)


def draw_btn_next(ctx, f, w, h):
    cx, cy, r = button_base(ctx, w, h, hexc("#39c95a"))
    s = r / 30
    for dx in (-9, 5):
        poly(ctx, [(cx + (dx - 5) * s, cy - 14 * s), (cx + (dx + 10) * s, cy), (cx + (dx - 5) * s, cy + 14 * s)])
        fs(ctx, (1, 1, 1), 2.6)


def draw_btn_repeat(ctx, f, w, h):
    cx, cy, r = button_base(ctx, w, h, hexc("#2d7ff0"))
    s = r / 30
    ctx.new_path()
    ctx.arc(cx, cy, 13 * s, -TAU * 0.2, TAU * 0.62)
    stroke(ctx, INK, 9 * s)
    ctx.new_path()
    ctx.arc(cx, cy, 13 * s, -TAU * 0.2, TAU * 0.62)
    stroke(ctx, (1, 1, 1), 5 * s)
    a = -TAU * 0.2
    x, y = cx + 13 * s * math.cos(a), cy + 13 * s * math.sin(a)
    poly(ctx, [(x - 8 * s, y - 5 * s), (x + 7 * s, y - 4 * s), (x + 1 * s, y + 9 * s)])
    fs(ctx, (1, 1, 1), 2.2)


def draw_tile(ctx, f, w, h):
    """Level tile: 0 done, 1 current, 2 locked. The number is drawn over it by the game."""
    cols = [hexc("#2d7ff0"), hexc("#ffb300"), hexc("#7a8494")]
    c = cols[f]
    rrect(ctx, 3, 6, w - 6, h - 7, 12)
    src(ctx, INK, 0.35)
    ctx.fill()
    rrect(ctx, 3, 3, w - 6, h - 8, 12)
    fs(ctx, dark(c, 0.15), 3)
    rrect(ctx, 8, 7, w - 16, h - 18, 9)
    src(ctx, c)
    ctx.fill()
    rrect(ctx, 11, 9, w - 22, (h - 18) * 0.35, 7)
    src(ctx, (1, 1, 1), 0.25)
    ctx.fill()
    if f == 0:
        star(ctx, w - 15, h - 16, 7, 3)
        fs(ctx, hexc("#ffd23f"), 1.4)
    if f == 1:
        for (x, y) in ((12, 12), (w - 12, 12), (12, h - 16), (w - 12, h - 16)):
            star(ctx, x, y, 5, 2, 4)
            fs(ctx, (1, 1, 1), 1.0)


def draw_lock(ctx, f, w, h):
    cx = w / 2
    ctx.new_path()
    ctx.arc(cx, h * 0.42, w * 0.27, TAU / 2, TAU)
    ctx.line_to(cx + w * 0.27, h * 0.5)
    stroke(ctx, INK, w * 0.16 + 3)
    ctx.new_path()
    ctx.arc(cx, h * 0.42, w * 0.27, TAU / 2, TAU)
    ctx.line_to(cx + w * 0.27, h * 0.5)
    ctx.move_to(cx - w * 0.27, h * 0.42)
    ctx.line_to(cx - w * 0.27, h * 0.5)
    stroke(ctx, hexc("#c8d0d8"), w * 0.16)
    rrect(ctx, w * 0.12, h * 0.45, w * 0.76, h * 0.5, 6)
    fs(ctx, hexc("#ffc21a"), 2.4)
    circle(ctx, cx, h * 0.65, w * 0.08)
    poly(ctx, [(cx - w * 0.04, h * 0.66), (cx + w * 0.04, h * 0.66), (cx + w * 0.05, h * 0.83), (cx - w * 0.05, h * 0.83)])
    src(ctx, INK)
    ctx.fill()


def draw_panel(ctx, f, w, h, col):
    """Plane panel: frame 0 the locked look (see-through, the screen stacks it three times
    over the plane to dim it), frame 1 the open look."""
    if f == 0:
        rrect(ctx, 3, 3, w - 6, h - 6, 14)
        fs(ctx, hexc("#2a2e3e"), 3, alpha=0.5)
        rrect(ctx, 9, 9, w - 18, h - 18, 10)
        stroke(ctx, (1, 1, 1), 1.5, 0.25)
        return
    rrect(ctx, 3, 6, w - 6, h - 7, 14)
    src(ctx, INK, 0.35)
    ctx.fill()
    rrect(ctx, 3, 3, w - 6, h - 8, 14)
    fs(ctx, dark(col, 0.1), 3)
    rrect(ctx, 8, 8, w - 16, h - 18, 10)
    src(ctx, light(col, 0.2))
    ctx.fill()
    rrect(ctx, 11, 10, w - 22, h * 0.2, 8)
    src(ctx, (1, 1, 1), 0.3)
    ctx.fill()


def draw_obras(ctx, f, w, h):
    """Under-construction panel; its gear turns with the frame (the screen shows frame 10)."""
    rrect(ctx, 3, 3, w - 6, h - 6, 14)
    fs(ctx, hexc("#3a3f52"), 3)
    ctx.save()
    rrect(ctx, 3, 3, w - 6, h - 6, 14)
    ctx.clip()
    for i in range(-4, 12):
        x = i * 18
        poly(ctx, [(x, h - 26), (x + 9, h - 26), (x + 9 - 14, h), (x - 14, h)])
        src(ctx, hexc("#ffc21a"))
        ctx.fill()
        poly(ctx, [(x + 9, h - 26), (x + 18, h - 26), (x + 18 - 14, h), (x - 5, h)])
        src(ctx, INK)
        ctx.fill()
    ctx.restore()
    cx, cy = w / 2, h * 0.42
    a0 = f * TAU / 21 / 4
    pts = []
    for i in range(20):
        r = 24 if (i // 2) % 2 == 0 else 17
        a = a0 + i * TAU / 20
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    poly(ctx, pts)
    fs(ctx, hexc("#c8d0d8"), 2.4)
    circle(ctx, cx, cy, 8)
    fs(ctx, hexc("#3a3f52"), 2)
    poly(ctx, [(cx + 14, cy + 20), (cx + 30, cy + 36)], close=False)
    stroke(ctx, INK, 9)
    poly(ctx, [(cx + 14, cy + 20), (cx + 30, cy + 36)], close=False)
    stroke(ctx, hexc("#ff8a2b"), 5)


def draw_title(ctx, f, w, h):
    """The title image: the game's name over a plane climbing through clouds."""
    cx, cy = w / 2, h / 2
    rng = random.Random(9)
    for i in range(9):
        x = rng.uniform(30, w - 30)
        y = rng.uniform(h * 0.55, h - 28)
        r = rng.uniform(18, 30)
        puffs = ((-r * 0.7, 4, 0.7), (0, 0, 1.0), (r * 0.8, 5, 0.65))
        for dx, dy, k in puffs:
            circle(ctx, x + dx, y + dy, r * k + 2.5)
        src(ctx, hexc("#9fb7d4"))
        ctx.fill()
        for dx, dy, k in puffs:
            circle(ctx, x + dx, y + dy, r * k)
        src(ctx, (1, 1, 1))
        ctx.fill()
    # swoosh behind the lettering
    ctx.move_to(20, cy + 40)
    ctx.curve_to(w * 0.3, cy - 10, w * 0.7, cy + 70, w - 20, cy - 40)
    stroke(ctx, INK, 12)
    ctx.move_to(20, cy + 40)
    ctx.curve_to(w * 0.3, cy - 10, w * 0.7, cy + 70, w - 20, cy - 40)
    stroke(ctx, hexc("#ffd23f"), 7)
    ctx.save()
    ctx.translate(w - 48, cy - 58)
    ctx.rotate(math.radians(40))
    draw_plane(ctx, plane_design(1), 12, 0, 0, scale=1.1)
    ctx.restore()
    ctx.select_font_face(FONT, cairo.FONT_SLANT_ITALIC, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(h * 0.42)
    word = "UPDRAFT"
    e = ctx.text_extents(word)
    x0 = cx - e.width / 2 - e.x_bearing - 10
    y0 = cy + e.height / 2 - 20
    ctx.move_to(x0 + 4, y0 + 6)
    ctx.text_path(word)
    src(ctx, INK, 0.45)
    ctx.fill()
    ctx.move_to(x0, y0)
    ctx.text_path(word)
    path = ctx.copy_path()
    stroke(ctx, INK, 9)
    ctx.append_path(path)
    g = cairo.LinearGradient(0, y0 - e.height, 0, y0)
    g.add_color_stop_rgb(0, 1, 0.93, 0.45)
    g.add_color_stop_rgb(0.5, 1, 0.72, 0.2)
    g.add_color_stop_rgb(1, 0.95, 0.35, 0.2)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.new_path()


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


# ---------------------------------------------------------------------------------------
# The sprite table. One row per sprite:
#   S(name, width, height, draw, frames=1, flash=False, origin=None, box=None, shape="box",
#     inset=0.1, **args)
# draw(ctx, frame, width, height, **args) draws one frame in a width x height cell.
# flash=True adds a hit-flash frame (frame 1 = frame 0 washed white); the two-frame bodies
# of projectiles, bosses, decorations and the area bomb use it.
# origin defaults to the centre. box defaults to the bounding box of frame 0's opaque
# pixels, shrunk by inset on each side (a slightly forgiving overlap); shape "disc" uses the
# disc inscribed in the box.


class S:
    def __init__(self, name, w, h, draw, frames=1, flash=False, origin=None, box=None, shape="box", inset=0.1, **args):
        self.name, self.w, self.h, self.draw, self.frames, self.flash = name, w, h, draw, frames, flash
        self.origin = origin if origin is not None else (w / 2, h / 2)
        self.box, self.shape, self.inset, self.args = box, shape, inset, args

    @property
    def total_frames(self):
        return 2 if self.flash else self.frames


SPRITES = []


def add(*a, **k):
    SPRITES.append(S(*a, **k))


# Crafts: 21 bank frames, frame 10 level, nose up. A small box: grazing a wing is forgiven.
for n in range(1, 25):
    add(f"spr_player_{n:02d}", 72, 72, draw_player, frames=21, n=n, inset=0.22)
add("spr_jugador_disparo", 36, 22, lambda c, f, w, h: draw_shot(c, f, w, h), frames=12, inset=0.15)

# Explosions (frame counts set how long the last moment of a level lasts).
SPRITES.append(S("spr_explosion", 64, 64, lambda c, f, w, h: draw_explosion(c, f, w, h, 12, 1), frames=12, shape="disc", inset=0.2))
SPRITES.append(S("spr_jugador_explosion", 128, 128, lambda c, f, w, h: draw_explosion(c, f, w, h, 16, 2, puffs=12, debris=8), frames=16, shape="disc", inset=0.2))
SPRITES.append(S("spr_boss_explosion", 256, 256, lambda c, f, w, h: draw_explosion(c, f, w, h, 16, 3, puffs=18, debris=14, ring=True), frames=16, shape="disc", inset=0.2))
SPRITES.append(S("obj_explosion_powerups".replace("obj_", "spr_"), 96, 96, lambda c, f, w, h: draw_explosion(c, f, w, h, 12, 4, puffs=9, sparkle=True), frames=12, shape="disc", inset=0.2))
SPRITES.append(S("spr_seleccion_nivel_explosion", 128, 128, lambda c, f, w, h: draw_explosion(c, f, w, h, 12, 5, puffs=11, sparkle=True), frames=12, shape="disc", inset=0.2))
SPRITES.append(S("spr_explosion_elegir_avion", 192, 192, lambda c, f, w, h: draw_explosion(c, f, w, h, 16, 6, puffs=14, debris=6, sparkle=True), frames=16, shape="disc", inset=0.2))

# Pickups.
add("spr_monedas", 32, 32, draw_coin, shape="disc", inset=0.0)
for name in BOX_ICONS:
    add(name, 48, 48, draw_box, icon=name, inset=0.05)
add("spr_PowerUps_14_VIDA", 40, 40, draw_life, inset=0.05)
add("spr_PowerUps_15_velocidad", 48, 48, draw_firerate, shape="disc", inset=0.0)
SPRITES.append(S("spr_caja_powerups", 48, 48, lambda c, f, w, h: draw_crate(c, f, w, h, 8), frames=8, inset=0.05))
add("spr_meta", 48, 480, draw_finish, inset=0.0)

# Skill objects.
add("spr_PowerUps_02", 112, 112, lambda c, f, w, h: draw_shield_bubble(c, f, w, h, hexc("#45c4ff")), shape="disc", inset=0.02)
add("spr_PowerUps_08", 720, 48, draw_beam, origin=(0, 24), inset=0.1)
SPRITES.append(S("spr_PowerUps_10", 128, 128, lambda c, f, w, h: draw_blast(c, f, w, h, 8), frames=8, shape="disc", inset=0.02))
add("spr_PowerUps_12", 124, 124, lambda c, f, w, h: draw_shield_bubble(c, f, w, h, hexc("#ffc21a"), spikes=True), shape="disc", inset=0.02)

# Hazards. Plain and moving rocks: four variants each (the frame is the variant).
add("spr_roca", 56, 56, draw_rock, frames=4, seed=1, col=hexc("#9a8a7a"), shape="disc", inset=0.12)
add("spr_roca_movimiento", 56, 56, draw_rock, frames=4, seed=2, col=hexc("#b0735a"), shape="disc", inset=0.12)
add("spr_roca_giratoria", 64, 64, draw_rock, seed=3, col=hexc("#8d7fb0"), spikes=7, shape="disc", inset=0.14)
add("spr_roca_360", 84, 84, draw_rock, seed=4, col=hexc("#6f7580"), bands=True, craters=2, shape="disc", inset=0.1)
add("spr_roca_360_peque", 44, 44, draw_rock, seed=5, col=hexc("#6f7580"), bands=True, craters=1, shape="disc", inset=0.1)
add("spr_roca_360_vertical", 72, 72, draw_rock, seed=6, col=hexc("#5f7a8a"), bands=True, craters=2, shape="disc", inset=0.1)
add("spr_bomba_area", 52, 52, draw_bomb, flash=True, shape="disc", inset=0.12)
add("spr_web", 96, 96, draw_web, shape="disc", inset=0.1)
SPRITES.append(S("spr_advertencia_rayo", 56, 56, lambda c, f, w, h: draw_warning(c, f, w, h, 8), frames=8, inset=0.1))
add("spr_rayo", 240, 56, draw_lightning, box=(4, 16, 236, 40), inset=0.0)

# Enemy craft / homing projectile bodies (nose right) and the propeller under them.
for i, letter in enumerate("ABCD"):
    add(f"spr_boss_disparo_toward_continuo_{letter}", 44, 44, draw_drone, flash=True, variant=i, shape="disc", inset=0.15)
add("spr_boss_disparo_toward_Helice", 60, 60, draw_propeller, flash=True, blades=2, shape="disc", inset=0.3)
add("spr_boss_disparo_recto_A", 30, 18, draw_recto, flash=True, variant=0, inset=0.12)
add("spr_boss_disparo_recto_B", 44, 22, draw_recto, flash=True, variant=1, inset=0.12)
add("spr_boss_disparo_toward_A", 34, 20, draw_toward, flash=True, variant=0, inset=0.12)
add("spr_boss_disparo_toward_B", 40, 24, draw_toward, flash=True, variant=1, inset=0.12)
add("spr_boss_disparo_toward", 30, 18, draw_toward, flash=True, variant=2, inset=0.12)  # the aimed kind's own default

# Bosses. Rows: (sprite name, width, height, style, colour, shape, params). Body sprites are
# "spr_" + the kind's name without "obj_"; decorations carry the names the boss drawing
# tables use. The twin parts of bosses 16 and 17 wear spr_boss_16_B_cuerpo and
# spr_boss_17_B_cuerpo: the names spr_boss_16_B and spr_boss_17_B belong to the rotors that
# both parts of those bosses draw under their bodies. Add rows here for new boss art.
C = hexc
BOSSES = [
    ("spr_boss_01_A", 240, 240, "bomber", C("#e84545"), "box", dict(engines=2)),
    ("spr_boss_01_B", 110, 110, "turret", C("#b0bac4"), "disc", dict(barrels=2)),
    ("spr_boss_02_A", 220, 250, "bomber", C("#2d7ff0"), "box", dict(engines=0, sweep=0.15)),
    ("spr_boss_02_Helices", 84, 84, "rotor", C("#4a5262"), "disc", dict(blades=3)),
    ("spr_boss_02_canon", 96, 44, "cannon", C("#6b7b8a"), "box", dict(origin=(70, 22))),
    ("spr_boss_03_A", 150, 150, "saucer", C("#9b4dd6"), "disc", dict(pods=5)),
    ("spr_boss_03_B", 150, 150, "saucer", C("#e0479b"), "disc", dict(pods=5)),
    ("spr_boss_03_A_Escudo", 210, 210, "ring", C("#c8d0d8"), "disc", dict(plates=6, inner=0.76, spikes=True)),
    ("spr_boss_04_A", 190, 190, "saucer", C("#2fb45a"), "disc", dict(pods=8, spokes=12)),
    ("spr_boss_04_Helices", 250, 250, "rotor", C("#3a3f52"), "disc", dict(blades=4)),
    ("spr_boss_04_A_Escudo", 270, 270, "ring", C("#45c4ff"), "disc", dict(plates=10, inner=0.86)),
    ("spr_boss_05_A", 230, 280, "gunship", C("#ff8a2b"), "box", dict(vents=5)),
    ("spr_boss_05_A_Helices", 300, 300, "rotor", C("#3a3f52"), "disc", dict(blades=6)),
    ("spr_boss_06_A", 180, 200, "bomber", C("#18c6d8"), "box", dict(engines=1, sweep=0.3)),
    ("spr_boss_06_B", 180, 200, "bomber", C("#ffb300"), "box", dict(engines=1, sweep=0.3)),
    ("spr_boss_06_helice", 210, 210, "rotor", C("#4a5262"), "disc", dict(blades=3)),
    ("spr_boss07_A", 200, 200, "saucer", C("#c2263b"), "disc", dict(pods=7, eye=C("#ffe14d"))),
    ("spr_boss_8_A", 260, 260, "gunship", C("#6b7b8a"), "box", dict(vents=6, acc=C("#ff5a36"))),
    ("spr_boss_08_A_izq", 84, 44, "cannon", C("#4a5262"), "box", dict(origin=(60, 22))),
    ("spr_boss_9_A", 120, 120, "head", C("#8bc34a"), "disc", {}),
    ("spr_boss_9_B", 100, 100, "segment", C("#5f8a2e"), "disc", {}),
    ("spr_boss_10_A", 120, 120, "head", C("#ff6f00"), "disc", {}),
    ("spr_boss_10_B", 100, 100, "segment", C("#b34d00"), "disc", {}),
    ("spr_boss_11_A", 120, 120, "head", C("#5c6bc0"), "disc", {}),
    ("spr_boss_11_B", 100, 100, "segment", C("#3a4590"), "disc", {}),
    ("spr_boss_12_A", 220, 220, "saucer", C("#ffb300"), "disc", dict(pods=8, guns=False)),
    ("spr_boss_12_B", 110, 110, "turret", C("#e84545"), "disc", dict(barrels=3)),
    ("spr_boss_13_A", 180, 180, "saucer", C("#18c6d8"), "disc", dict(pods=6, eye=C("#ff4fa3"))),
    ("spr_boss_13_Helice", 220, 220, "rotor", C("#3a3f52"), "disc", dict(blades=4)),
    ("spr_boss_14_A", 210, 230, "bomber", C("#9b4dd6"), "box", dict(engines=0, sweep=0.2)),
    ("spr_boss_14_B", 100, 100, "turret", C("#c8d0d8"), "disc", dict(barrels=2, acc=C("#9b4dd6"))),
    ("spr_boss_14_Helice", 72, 72, "rotor", C("#4a5262"), "disc", dict(blades=3)),
    ("spr_boss_15_A", 170, 170, "head", C("#c2263b"), "disc", dict(acc=C("#ffd23f"))),
    ("spr_boss_15_B", 240, 240, "blades", C("#3a3f52"), "disc", dict(blades=7)),
    ("spr_boss_16_A", 180, 200, "gunship", C("#2d7ff0"), "box", dict(vents=3)),
    ("spr_boss_16_B_cuerpo", 180, 200, "gunship", C("#e84545"), "box", dict(vents=3)),
    ("spr_boss_16_B", 230, 230, "rotor", C("#3a3f52"), "disc", dict(blades=2)),
    ("spr_boss_17_A", 180, 190, "bomber", C("#2fb45a"), "box", dict(engines=1, sweep=0.1)),
    ("spr_boss_17_B_cuerpo", 180, 190, "bomber", C("#ff8a2b"), "box", dict(engines=1, sweep=0.1)),
    ("spr_boss_17_B", 220, 220, "rotor", C("#3a3f52"), "disc", dict(blades=3)),
    ("spr_boss_18_A", 130, 130, "head", C("#e0479b"), "disc", {}),
    ("spr_boss_18_B", 110, 110, "segment", C("#a02e6c"), "disc", {}),
    ("spr_boss_18_A_Helices", 170, 170, "rotor", C("#3a3f52"), "disc", dict(blades=3)),
    ("spr_boss_18_B_Helices", 150, 150, "rotor", C("#3a3f52"), "disc", dict(blades=3)),
    ("spr_boss_19_A", 190, 210, "gunship", C("#18c6d8"), "box", dict(vents=4)),
    ("spr_boss_19_B", 190, 210, "gunship", C("#9b4dd6"), "box", dict(vents=4)),
    ("spr_boss_20_A", 280, 290, "gunship", C("#c2263b"), "box", dict(vents=7, acc=C("#ffd23f"))),
    ("spr_boss_105_A", 250, 250, "bomber", C("#3a3f52"), "box", dict(engines=2, acc=C("#ff3b3b"))),
    ("spr_boss_105_B", 120, 120, "turret", C("#ff5a36"), "disc", dict(barrels=2)),
    ("spr_boss_110_A", 260, 260, "saucer", C("#5c6bc0"), "disc", dict(pods=9, spokes=12, eye=C("#8fe9ff"))),
    ("spr_boss_115_A", 160, 160, "saucer", C("#2fb45a"), "disc", dict(pods=5, eye=C("#8fe9ff"))),
    ("spr_boss_115_B", 160, 160, "saucer", C("#18c6d8"), "disc", dict(pods=5, eye=C("#ffe14d"))),
    ("spr_boss_115_A_Escudo", 220, 220, "ring", C("#ffd23f"), "disc", dict(plates=8, inner=0.78, spikes=True)),
    ("spr_boss_120_A", 200, 200, "saucer", C("#c2263b"), "disc", dict(pods=8, spokes=10)),
    ("spr_boss_120_A_Escudo", 280, 280, "ring", C("#ff9f1c"), "disc", dict(plates=12, inner=0.86)),
    ("spr_boss_125_A", 260, 300, "gunship", C("#3a3f52"), "box", dict(vents=6, acc=C("#8fe9ff"))),
    ("spr_boss_130_A", 210, 230, "bomber", C("#c2263b"), "box", dict(engines=2, sweep=0.35)),
    ("spr_boss_130_B", 210, 230, "bomber", C("#5c6bc0"), "box", dict(engines=2, sweep=0.35)),
]
for name, w, h, style, col, shape, params in BOSSES:
    origin = params.get("origin")
    add(name, w, h, draw_boss, flash=True, origin=origin, shape=shape, inset=0.12, style=style, col=col, p=params)

# Menu scenes (not turned): buttons, tiles, panels, title.
add("spr_boton_menu_play", 180, 180, draw_btn_play, shape="disc", inset=0.02)
add("spr_boton_valorar", 96, 96, draw_btn_rate, shape="disc", inset=0.02)
add("spr_boton_more_games", 96, 96, draw_btn_more, shape="disc", inset=0.02)
add("spr_boton_idiomas", 96, 96, draw_btn_lang, frames=23, shape="disc", inset=0.02)
add("spr_boton_musica", 96, 96, draw_btn_sound, frames=2, shape="disc", inset=0.02)
add("spr_boton_inicio", 96, 96, draw_btn_home, shape="disc", inset=0.02)
add("spr_boton_next_level", 150, 150, draw_btn_next, shape="disc", inset=0.02)
add("spr_boton_repetir", 150, 150, draw_btn_repeat, shape="disc", inset=0.02)
add("spr_seleccion_nivel", 80, 80, draw_tile, frames=3, inset=0.02)
# The lock is drawn with the tile's frame index (2 on a locked tile), so it has three frames.
add("spr_seleccion_nivel_candado", 40, 48, lambda c, f, w, h: draw_lock(c, f, w, h), frames=3, inset=0.02)
add("spr_seleccion_avion", 108, 136, draw_panel, frames=2, col=hexc("#2d7ff0"), inset=0.02)
add("spr_seleccion_avion_mejora", 108, 136, draw_panel, frames=2, col=hexc("#2fb45a"), inset=0.02)
add("spr_seleccion_avion_obras", 108, 136, draw_obras, frames=21, inset=0.02)
add("spr_titulo", 440, 210, draw_title, inset=0.02)
add("bg_1", 512, 512, draw_bg_ground, inset=0.0, box=(0, 0, 512, 512))
add("bg_3", 512, 512, draw_bg_clouds, inset=0.0, box=(0, 0, 512, 512))


# ---------------------------------------------------------------------------------------
# Rendering, packing and the manifest


def render_strip(sp):
    n = sp.total_frames
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, sp.w * n, sp.h)
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    for f in range(n):
        ctx.save()
        ctx.translate(f * sp.w, 0)
        ctx.rectangle(0, 0, sp.w, sp.h)
        ctx.clip()
        ctx.push_group()
        sp.draw(ctx, 0 if sp.flash else f, sp.w, sp.h, **sp.args)
        if sp.flash and f == 1:
            ctx.set_operator(cairo.OPERATOR_ATOP)
            ctx.set_source_rgba(1, 1, 1, 0.7)
            ctx.paint()
        ctx.pop_group_to_source()
        ctx.paint()
        ctx.restore()
    surf.flush()
    return surf


def alpha_bbox(surf, w, h, threshold=96):
    data = bytes(surf.get_data())
    stride = surf.get_stride()
    rows = [data[y * stride + 3 : y * stride + 4 * w : 4] for y in range(h)]
    ys = [y for y in range(h) if max(rows[y]) > threshold]
    if not ys:
        return (0, 0, w, h)
    xs = [x for x in range(w) if any(rows[y][x] > threshold for y in ys)]
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


def overlap_box(sp, surf):
    if sp.box is not None:
        return sp.box
    l, t, r, b = alpha_bbox(surf, sp.w, sp.h)
    dx, dy = (r - l) * sp.inset, (b - t) * sp.inset
    return (round(l + dx, 1), round(t + dy, 1), round(r - dx, 1), round(b - dy, 1))


def pack(strips):
    """Shelf packing, tallest first, into atlases of at most ATLAS_MAX square."""
    order = sorted(strips, key=lambda s: (-s[1].get_height(), -s[1].get_width(), s[0].name))
    atlases, place = [], {}
    cur = None
    for sp, surf in order:
        w, h = surf.get_width(), surf.get_height()
        if w > ATLAS_MAX or h > ATLAS_MAX:
            raise SystemExit(f"{sp.name}: strip {w}x{h} does not fit an atlas")
        while True:
            if cur is None:
                cur = {"shelves": [], "height": 0, "items": []}
                atlases.append(cur)
            fit = None
            for shelf in cur["shelves"]:
                if shelf["x"] + w <= ATLAS_MAX and h <= shelf["h"]:
                    fit = shelf
                    break
            if fit is None and cur["height"] + h <= ATLAS_MAX:
                fit = {"y": cur["height"], "h": h, "x": 0}
                cur["shelves"].append(fit)
                cur["height"] += h + PAD
            if fit is None:
                cur = None
                continue
            place[sp.name] = (len(atlases) - 1, fit["x"], fit["y"])
            cur["items"].append((sp, surf, fit["x"], fit["y"]))
            fit["x"] += w + PAD
            break
    return atlases, place


def main():
    os.makedirs(OUT, exist_ok=True)
    names = [s.name for s in SPRITES]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        raise SystemExit(f"duplicate sprite names: {sorted(dup)}")
    strips = [(sp, render_strip(sp)) for sp in SPRITES]
    atlases, place = pack(strips)
    for old in os.listdir(OUT):
        if old.startswith("atlas_") and old.endswith(".png"):
            os.remove(os.path.join(OUT, old))
    for i, atlas in enumerate(atlases):
        width = max(x + s.get_width() for _, s, x, _ in atlas["items"])
        height = max(y + s.get_height() for _, s, _, y in atlas["items"])
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        ctx = cairo.Context(surf)
        for _, s, x, y in atlas["items"]:
            ctx.set_source_surface(s, x, y)
            ctx.paint()
        surf.write_to_png(os.path.join(OUT, f"atlas_{i}.png"))
        print(f"atlas_{i}.png: {width}x{height}, {len(atlas['items'])} sprites")
    lines = [
        "# Sprite manifest, written by tools/gen_art.py; do not edit by hand.",
        "# name frames width height origin_x origin_y box_l box_t box_r box_b shape atlas atlas_x atlas_y",
        "# Frames run left to right from (atlas_x, atlas_y). Box in sprite pixels; disc = the disc inscribed in it.",
        "# Bodies of the twin parts of bosses 16 and 17: spr_boss_16_B_cuerpo, spr_boss_17_B_cuerpo",
        "# (spr_boss_16_B and spr_boss_17_B are the rotors drawn under both parts of those bosses).",
    ]
    for sp, surf in strips:
        a, x, y = place[sp.name]
        bl, bt, br, bb = overlap_box(sp, surf)
        ox, oy = sp.origin
        lines.append(f"{sp.name} {sp.total_frames} {sp.w} {sp.h} {ox:g} {oy:g} {bl:g} {bt:g} {br:g} {bb:g} {sp.shape} atlas_{a}.png {x} {y}")
    with open(os.path.join(OUT, "sprites.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"sprites.txt: {len(strips)} sprites")


if __name__ == "__main__":
    main()
