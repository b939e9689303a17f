#!/usr/bin/python3
"""Draws the browser build's home-screen icons from the game's own art: the first craft,
level, on a sky disc that survives a launcher's round or square mask.

    /usr/bin/python3 tools/web_icons.py      (Debian's python, for python3-cairo)

Writes src/web/page/icon-192.png and icon-512.png."""

import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art.crafts import draw_player  # noqa: E402
from art.draw import hexc  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "web", "page")
CRAFT = 72  # the craft's own drawing size in pixels, as in the atlas


def draw_icon(size):
    """The icon at `size` x `size` pixels, as a cairo surface."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surf)
    sky = cairo.LinearGradient(0, 0, 0, size)
    sky.add_color_stop_rgb(0, *hexc("#5fb8ff"))
    sky.add_color_stop_rgb(1, *hexc("#1f6fd1"))
    ctx.set_source(sky)
    ctx.paint()
    # The craft fills the middle 60%, inside the safe zone of a maskable icon.
    scale = size * 0.6 / CRAFT
    ctx.translate((size - CRAFT * scale) / 2, (size - CRAFT * scale) / 2)
    ctx.scale(scale, scale)
    draw_player(ctx, 10, CRAFT, CRAFT, 1)  # frame 10: wings level
    return surf


if __name__ == "__main__":
    for s in (192, 512):
        draw_icon(s).write_to_png(os.path.join(OUT, f"icon-{s}.png"))
