#!/usr/bin/python3
"""Writes docs/screenshots/landscapes.png: one frame of a course in each landscape, side by side.

    /usr/bin/python3 tools/landscapes.py [path/to/updraft]      (Debian's python, for python3-cairo)

Each frame is the game's own --screenshot of a course flown by its committed seed-1 flight, from
a build of the desktop backend; this tool only lays the six next to one another, named.
"""
import os
import subprocess
import sys
import tempfile

from art import typeface  # before cairo draws any text: it points fontconfig at the art's fonts

import cairo

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels"))
import courses  # noqa: E402

SHOTS = [(9, 700), (29, 700), (49, 700), (69, 700), (89, 700), (119, 700)]  # level, frame
SCALE = 0.5
OUT = os.path.join(courses.ROOT, "docs", "screenshots", "landscapes.png")


def shot(game, level, frames, path):
    flight = os.path.join(courses.ROOT, "tests", "fixtures", "levels", "flights", f"nivel_{level:03d}_seed_1.input")
    env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "dummy"),
               SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    subprocess.run([game, "--headless", "--scene", f"room_nivel_{level:03d}", "--set", f"nivel={level}",
                    "--set", "monedas=0", "--set", "avion=1", "--seed", "1", "--frames", str(frames),
                    "--input", flight, "--screenshot", path], check=True, stdout=subprocess.DEVNULL, env=env)


def main(game):
    themes = courses.curve()
    with tempfile.TemporaryDirectory() as tmp:
        frames = []
        for level, at in SHOTS:
            path = os.path.join(tmp, f"{level}.png")
            shot(game, level, at, path)
            frames.append((level, cairo.ImageSurface.create_from_png(path)))
        w, h = frames[0][1].get_width() * SCALE, frames[0][1].get_height() * SCALE
        gap, label = 8, 28
        out = cairo.ImageSurface(cairo.FORMAT_RGB24, int(len(frames) * (w + gap) - gap), int(h + label))
        ctx = cairo.Context(out)
        ctx.set_source_rgb(0.11, 0.11, 0.18)
        ctx.paint()
        typeface.use(ctx, 15, "".join(f"{themes[level]['theme']}: level {level}" for level, _ in SHOTS))
        for i, (level, surf) in enumerate(frames):
            x = i * (w + gap)
            ctx.save()
            ctx.translate(x, label)
            ctx.scale(SCALE, SCALE)
            ctx.set_source_surface(surf, 0, 0)
            ctx.get_source().set_filter(cairo.FILTER_GOOD)
            ctx.paint()
            ctx.restore()
            ctx.set_source_rgb(1, 1, 1)
            ctx.move_to(x + 6, 19)
            ctx.show_text(f"{themes[level]['theme']}: level {level}")
        out.write_to_png(OUT)
    print(OUT)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(courses.ROOT, "build", "updraft"))
