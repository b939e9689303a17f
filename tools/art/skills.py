"""Skill objects: the shield bubbles, the beam and the blast."""

import math
import random

import cairo

from .draw import INK, TAU, circle, dark, fs, hexc, light, poly, src, stroke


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
