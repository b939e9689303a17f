"""Explosions, the coin, the skill boxes with their icons, the life and fire-rate icons, the crate."""

import math
import random

from .crafts import P_PINK
from .draw import (
    INK, TAU, bolt_path, circle, ellipse, fs, glow, hexc, light, mix, poly, rrect,
    src, star, stroke,
)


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
