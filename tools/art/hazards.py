"""Hazards (rocks, the area bomb, the web, lightning, the finish line), the enemy craft bodies
and the boss projectiles."""

import math
import random

from .draw import (
    INK, TAU, bolt_path, circle, dark, ellipse, fs, glow, hexc, light, poly,
    rim, rim_fs, round_poly, rrect, smooth, src, stroke,
)


def rock_shape(rng, cx, cy, r, n=11, rough=0.18):
    pts = []
    for i in range(n):
        a = i * TAU / n + rng.uniform(-0.15, 0.15)
        rr = r * (1 - rng.uniform(0, rough))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def draw_rock(ctx, f, w, h, seed, col, spikes=0, bands=False, craters=3, hot=False):
    """A rock that hurts, with its rim. hot: the indestructible kind that costs a life every
    frame of contact, its craters glowing like embers."""
    rng = random.Random(seed * 100 + f)
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 3
    edge = light(col, 0.72) if not hot else hexc("#ffc34d")
    if spikes:
        pts = []
        for i in range(spikes * 2):
            a = i * TAU / (spikes * 2)
            rr = r if i % 2 == 0 else r * 0.72
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        poly(ctx, pts)
        rim_fs(ctx, dark(col, 0.25), edge, 2.2)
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
        fs(ctx, hexc("#c8321e") if hot else dark(col, 0.18), 1.4, dark(col, 0.45))
        if hot:
            glow(ctx, x, y, cr * 0.9, hexc("#ffd23f"), 0.9)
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
    rim(ctx, ctx.copy_path(), edge)


def draw_pebble(ctx, f, w, h, seed, col):
    """The small rock that does the craft no harm: a smooth pebble of the same outline, in soft
    tones and without the rim, bands or craters of the rocks that hurt."""
    rng = random.Random(seed * 100 + f)
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 3
    pts = rock_shape(rng, cx, cy, r)
    smooth(ctx, pts)
    fs(ctx, col, 2.4, dark(col, 0.35))
    ctx.save()
    smooth(ctx, pts)
    ctx.clip()
    smooth(ctx, [(x - r * 0.15, y - r * 0.18) for x, y in rock_shape(random.Random(seed), cx, cy, r * 0.7)])
    src(ctx, light(col, 0.25))
    ctx.fill()
    for _ in range(3):  # moss
        a, d = rng.uniform(0, TAU), rng.uniform(r * 0.2, r * 0.6)
        ellipse(ctx, cx + d * math.cos(a), cy + d * math.sin(a), r * 0.22, r * 0.14, a)
        src(ctx, hexc("#8fb05a"), 0.8)
        ctx.fill()
    ctx.restore()


def draw_bomb(ctx, f, w, h):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 8
    for i in range(8):
        a = i * TAU / 8
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(a)
        poly(ctx, [(r - 2, -3.5), (r + 6, 0), (r - 2, 3.5)])
        fs(ctx, hexc("#eef2f6"), 1.6)
        ctx.restore()
    circle(ctx, cx, cy, r)
    body = ctx.copy_path()
    fs(ctx, hexc("#3b3f55"), 0)
    circle(ctx, cx - r * 0.25, cy - r * 0.28, r * 0.55)
    src(ctx, hexc("#555b78"))
    ctx.fill()
    circle(ctx, cx, cy, r * 0.36)
    fs(ctx, hexc("#ff3b3b"), 1.6)
    glow(ctx, cx, cy, r * 0.6, hexc("#ff6b5b"), 0.5)
    circle(ctx, cx - 2, cy - 2, r * 0.12)
    src(ctx, (1, 1, 1), 0.9)
    ctx.fill()
    rim(ctx, body, hexc("#ffb0a0"))


def draw_web(ctx, f, w, h):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 3
    n = 8
    spokes = [(cx + r * math.cos(i * TAU / n), cy + r * math.sin(i * TAU / n)) for i in range(n)]
    for layer, (c, lw) in enumerate(((INK, 4.2), ((0.96, 0.98, 1.0), 2.0))):
        for x, y in spokes:
            poly(ctx, [(cx, cy), (x, y)], close=False)
            stroke(ctx, c, lw)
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
            stroke(ctx, c, lw)


def draw_warning(ctx, f, w, h):
    """Lightning warning, upright; blinks and pulses."""
    on = f % 2 == 0
    cx, cy = w / 2, h / 2 + 2
    s = (w / 2 - 4) * (1.0 if on else 0.9)
    glow(ctx, cx, cy, w / 2, hexc("#ffe14d"), 0.7 if on else 0.25)
    pts = [(cx, cy - s), (cx + s * 0.95, cy + s * 0.72), (cx - s * 0.95, cy + s * 0.72)]
    round_poly(ctx, pts, 4)
    rim_fs(ctx, hexc("#ffd23f") if on else hexc("#ff9f1c"), hexc("#fff3b0"), 3)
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


# Enemy craft bodies / homing projectiles (nose RIGHT) and boss projectiles (nose LEFT)


def draw_propeller(ctx, f, w, h, blades=2, col=hexc("#c8d0d8"), hub=hexc("#5a6270"), blur=True, rimmed=False):
    """Blades round a hub; rimmed: the hub wears the rim of what hurts (the enemy craft's)."""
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
    if rimmed:
        rim_fs(ctx, hub, light(hub, 0.75), 1.6)
    else:
        fs(ctx, hub, 1.6)


def draw_drone(ctx, f, w, h, variant):
    """Enemy pods (also the homing projectile bodies), nose RIGHT, hub in the middle."""
    cx, cy = w / 2, h / 2
    cols = [hexc("#e84545"), hexc("#2fb45a"), hexc("#9b4dd6"), hexc("#ff8a2b")]
    c = cols[variant]
    if variant == 0:  # round pod with two side guns, which lie over it so that their rims show
        circle(ctx, cx, cy, 12)
        rim_fs(ctx, c, light(c, 0.7), 2.2)
        for sy in (-1, 1):
            rrect(ctx, cx - 4, cy + sy * 11 - 3, 18, 6, 3)
            rim_fs(ctx, hexc("#9aa4b0"), hexc("#f4f6f8"), 1.6)
        ellipse(ctx, cx + 4, cy, 5, 4)
        fs(ctx, hexc("#ffe066"), 1.5)
    elif variant == 1:  # arrowhead
        round_poly(ctx, [(cx + 16, cy), (cx - 8, cy - 15), (cx - 3, cy), (cx - 8, cy + 15)], 3)
        rim_fs(ctx, c, light(c, 0.7), 2.2)
        ellipse(ctx, cx + 3, cy, 5, 3.5)
        fs(ctx, hexc("#b8ffd0"), 1.5)
    elif variant == 2:  # hexagon with a red eye
        pts = [(cx + 13 * math.cos(a * TAU / 6), cy + 13 * math.sin(a * TAU / 6)) for a in range(6)]
        poly(ctx, pts)
        rim_fs(ctx, c, light(c, 0.7), 2.2)
        poly(ctx, [(cx + 10, cy - 4), (cx + 17, cy), (cx + 10, cy + 4)])
        fs(ctx, hexc("#d8dee4"), 1.5)
        circle(ctx, cx + 2, cy, 4.5)
        fs(ctx, hexc("#ff3b3b"), 1.5)
    else:  # twin-hull with fins
        for sy in (-1, 1):
            ellipse(ctx, cx, cy + sy * 7, 14, 5)
            rim_fs(ctx, c, light(c, 0.7), 2.0)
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
        body = ctx.copy_path()
        fs(ctx, hexc("#ff5a36"), 0)
        ellipse(ctx, cx - 3, cy - 1, w / 4, h / 6)
        src(ctx, hexc("#ffd0a0"))
        ctx.fill()
        rim(ctx, body, hexc("#ffd0a0"), 2)
    else:  # missile with fins
        round_poly(ctx, [(w - 4, cy - 9), (w - 12, cy - 3), (w - 12, cy + 3), (w - 4, cy + 9)], 1.5)
        rim_fs(ctx, hexc("#5a6270"), hexc("#d8dee4"), 1.6)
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
    body = ctx.copy_path()
    fs(ctx, c, 0)
    circle(ctx, cx - (w / 2 - r - 3) - r * 0.25, cy - r * 0.25, r * 0.4)
    src(ctx, (1, 1, 1), 0.9)
    ctx.fill()
    rim(ctx, body, light(c, 0.7), 2)
