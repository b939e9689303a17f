"""The player's planes (a small 3D model per design, rolled for the bank frames) and their shots."""

import math

from .draw import (
    INK, TAU, circle, dark, ellipse, fs, glow, hexc, hue_shift, light, poly,
    rrect, src, stroke,
)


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


# The player's shots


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
