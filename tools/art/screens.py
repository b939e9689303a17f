"""Menu and result screens (not turned): buttons, language badges, level tiles, the lock,
plane panels, the under-construction panel and the title."""

import math
import random

import cairo

from .crafts import draw_plane, plane_design
from . import typeface
from .languages import LABELS, LANGUAGE_COUNT
from .draw import (
    INK, TAU, bolt_path, circle, dark, ellipse, fs, hexc, light, poly, rrect, src,
    star, stroke, text,
)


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
    """The menu's play button, and the pause panel's resume button at a smaller size."""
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
if len(LANG_CODES) != LANGUAGE_COUNT + 1 or len(LANG_BANDS) != LANGUAGE_COUNT + 1:
    raise SystemExit(f"tools/art/screens.py: LANG_CODES and LANG_BANDS need one badge for each of the "
                     f"{LANGUAGE_COUNT} languages of {LABELS}, after the empty one")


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


def draw_btn_pause(ctx, f, w, h):
    cx, cy, r = button_base(ctx, w, h, hexc("#2d7ff0"))
    s = r / 30
    for dx in (-8, 8):
        rrect(ctx, cx + (dx - 4.5) * s, cy - 14 * s, 9 * s, 28 * s, 2 * s)
        fs(ctx, (1, 1, 1), 2.4)


def draw_btn_settings(ctx, f, w, h):
    cx, cy, r = button_base(ctx, w, h, hexc("#6b7285"))
    s = r / 30
    teeth = 8
    pts = []
    for i in range(teeth * 2):
        a = TAU * i / (teeth * 2)
        for da, rr in ((-0.12, 17 if i % 2 == 0 else 12.5), (0.12, 17 if i % 2 == 0 else 12.5)):
            pts.append((cx + rr * s * math.cos(a + da), cy + rr * s * math.sin(a + da)))
    poly(ctx, pts)
    fs(ctx, (1, 1, 1), 2.4)
    circle(ctx, cx, cy, 5.5 * s)
    fs(ctx, hexc("#6b7285"), 2.2)


def draw_btn_volume(ctx, f, w, h):
    """Frame 0 lowers the volume (a minus), frame 1 raises it (a plus)."""
    cx, cy, r = button_base(ctx, w, h, hexc("#9b4dd6"))
    s = r / 30
    rrect(ctx, cx - 15 * s, cy - 4 * s, 30 * s, 8 * s, 2 * s)
    fs(ctx, (1, 1, 1), 2.4)
    if f == 1:
        rrect(ctx, cx - 4 * s, cy - 15 * s, 8 * s, 30 * s, 2 * s)
        fs(ctx, (1, 1, 1), 2.4)
        rrect(ctx, cx - 15 * s + 1, cy - 4 * s + 1, 30 * s - 2, 8 * s - 2, 2 * s)
        src(ctx, (1, 1, 1))
        ctx.fill()


def draw_btn_flashing(ctx, f, w, h):
    """Frame 0: flashing as drawn, a bright bolt; frame 1: reduced, a dim bolt on green."""
    cx, cy, r = button_base(ctx, w, h, hexc("#ffb300") if f == 0 else hexc("#2fb45a"))
    s = r / 30
    bolt_path(ctx, cx, cy, 18 * s)
    fs(ctx, (1, 1, 1) if f == 0 else hexc("#d8f5e0"), 2.4)


def draw_btn_back(ctx, f, w, h):
    cx, cy, r = button_base(ctx, w, h, hexc("#ff8a2b"))
    s = r / 30
    poly(ctx, [(cx - 17 * s, cy), (cx - 2 * s, cy - 14 * s), (cx - 2 * s, cy - 6 * s), (cx + 16 * s, cy - 6 * s),
               (cx + 16 * s, cy + 6 * s), (cx - 2 * s, cy + 6 * s), (cx - 2 * s, cy + 14 * s)])
    fs(ctx, (1, 1, 1), 2.4)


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
    word = "UPDRAFT"
    typeface.use(ctx, h * 0.42, word, cairo.FONT_SLANT_ITALIC)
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
