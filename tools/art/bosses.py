"""Boss bodies and decorations, one drawing per style; the boss table in table.py picks a
style, a colour and parameters for each sprite."""

import math

from .draw import TAU, circle, dark, ellipse, fs, glow, hexc, light, poly, rrect, src, stroke
from .hazards import draw_propeller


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
