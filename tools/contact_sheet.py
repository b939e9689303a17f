#!/usr/bin/python3
"""Draws every sprite of assets/sprites/sprites.txt onto one sheet, docs/screenshots/art.png.

    /usr/bin/python3 tools/contact_sheet.py

Each sprite shows frame 0, followed by its other frames for animated sprites, over a
checkerboard (to show transparency), with its name, frame count and atlas under it. Large sprites
are scaled down to fit; the overlap box is outlined in green (or its disc) on frame 0.
"""

import math
import os

from art import typeface  # before cairo draws any text: it points fontconfig at the art's fonts

import cairo

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
MANIFEST = os.path.join(ROOT, "assets", "sprites", "sprites.txt")
OUT = os.path.join(ROOT, "docs", "screenshots", "art.png")
SHEET_W = 2200
MAX_H = 150  # frames taller than this are scaled down
MAX_STRIP = 12  # at most this many frames shown per sprite
GAP = 14
LABEL_H = 18


def read_manifest():
    sprites = []
    with open(MANIFEST) as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            name, frames, w, h, ox, oy, bl, bt, br, bb, shape, atlas, ax, ay = line[:14]
            # Each frame's piece (x, y, w, h, dx, dy) in atlas pixels; whole frames side by side
            # when the sprite lists none.
            ax, ay, fw, fh = int(ax), int(ay), int(w), int(h)
            pieces = [tuple(map(int, g.split(","))) for g in line[14:]]
            pieces = [(ax + px, ay + py, pw, ph, dx, dy) for px, py, pw, ph, dx, dy in pieces] or \
                [(ax + f * fw, ay, fw, fh, 0, 0) for f in range(int(frames))]
            sprites.append(dict(name=name, frames=int(frames), w=fw, h=fh, box=tuple(map(float, (bl, bt, br, bb))),
                                origin=(float(ox), float(oy)), shape=shape, atlas=atlas, pieces=pieces))
    return sprites


def frame_image(atlas, sp, f):
    """Frame f of the sprite on a surface of its own, its piece put back in place."""
    px, py, pw, ph, dx, dy = sp["pieces"][f]
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, sp["w"], sp["h"])
    ctx = cairo.Context(surf)
    ctx.rectangle(dx, dy, pw, ph)
    ctx.clip()
    ctx.set_source_surface(atlas, dx - px, dy - py)
    ctx.paint()
    return surf


def label(sp):
    """Name, frame count when animated, and the atlas without its "atlas_" and ".png"."""
    frames = f"  [{sp['frames']}]" if sp["frames"] > 1 else ""
    return f"{sp['name']}{frames}  {sp['atlas'][len('atlas_'):-len('.png')]}"


def checker(ctx, x, y, w, h):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.set_source_rgb(0.36, 0.45, 0.58)
    ctx.paint()
    ctx.set_source_rgb(0.42, 0.51, 0.64)
    s = 8
    for i in range(int(w // s) + 1):
        for j in range(int(h // s) + 1):
            if (i + j) % 2 == 0:
                ctx.rectangle(x + i * s, y + j * s, s, s)
    ctx.fill()
    ctx.restore()


def main():
    sprites = read_manifest()
    atlases = {}
    blocks = []
    for sp in sprites:
        scale = min(1.0, MAX_H / sp["h"], (SHEET_W - 2 * GAP) / sp["w"])
        shown = min(sp["frames"], MAX_STRIP)
        fw, fh = sp["w"] * scale, sp["h"] * scale
        per_row = max(1, int((SHEET_W - 2 * GAP) // (fw + 2)))
        rows = math.ceil(shown / per_row)
        bw = min(shown, per_row) * (fw + 2)
        bh = rows * (fh + 2) + LABEL_H
        label_w = 7.2 * len(label(sp))
        blocks.append((sp, scale, shown, per_row, max(bw, label_w), bh))
    # flow layout
    x, y, row_h, placed = GAP, GAP, 0, []
    for b in blocks:
        bw, bh = b[4], b[5]
        if x + bw > SHEET_W - GAP:
            x, y, row_h = GAP, y + row_h + GAP, 0
        placed.append((b, x, y))
        x += bw + GAP
        row_h = max(row_h, bh)
    height = int(y + row_h + GAP)
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, SHEET_W, height)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.13, 0.14, 0.2)
    ctx.paint()
    typeface.use(ctx, 12, "".join(label(sp) for sp in sprites))
    for (sp, scale, shown, per_row, bw, bh), x, y in placed:
        if sp["atlas"] not in atlases:
            atlases[sp["atlas"]] = cairo.ImageSurface.create_from_png(os.path.join(os.path.dirname(MANIFEST), sp["atlas"]))
        atlas = atlases[sp["atlas"]]
        fw, fh = sp["w"] * scale, sp["h"] * scale
        for f in range(shown):
            cx = x + (f % per_row) * (fw + 2)
            cy = y + (f // per_row) * (fh + 2)
            checker(ctx, cx, cy, fw, fh)
            ctx.save()
            ctx.translate(cx, cy)
            ctx.scale(scale, scale)
            ctx.set_source_surface(frame_image(atlas, sp, f), 0, 0)
            ctx.get_source().set_filter(cairo.FILTER_GOOD)
            ctx.paint()
            if f == 0:
                l, t, r, b = sp["box"]
                if sp["shape"] == "disc":
                    rad = min(r - l, b - t) / 2
                    ctx.arc((l + r) / 2, (t + b) / 2, rad, 0, 2 * math.pi)
                else:
                    ctx.rectangle(l, t, r - l, b - t)
                ctx.set_source_rgba(0.3, 1, 0.4, 0.7)
                ctx.set_line_width(1 / scale)
                ctx.stroke()
                ox, oy = sp["origin"]
                ctx.arc(ox, oy, 2 / scale, 0, 2 * math.pi)
                ctx.set_source_rgba(1, 0.2, 0.8, 0.9)
                ctx.fill()
            ctx.restore()
        ctx.set_source_rgb(0.95, 0.95, 0.98)
        ctx.move_to(x, y + bh - 5)
        ctx.show_text(label(sp))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    surf.write_to_png(OUT)
    print(f"{OUT}: {SHEET_W}x{height}, {len(sprites)} sprites")


if __name__ == "__main__":
    main()
