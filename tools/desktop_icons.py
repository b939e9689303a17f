#!/usr/bin/python3
"""Draws the installed game's icons, the same picture as the browser's home-screen icons
(tools/web_icons.py), at the sizes desktops look for in the hicolor theme, and the window's
own icon.

    /usr/bin/python3 tools/desktop_icons.py      (Debian's python, for python3-cairo)

Writes data/icons/hicolor/NxN/apps/updraft.png and assets/icon.png."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from web_icons import draw_icon  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
WINDOW = 64  # what window managers show in title bars and task switchers


if __name__ == "__main__":
    for s in SIZES:
        folder = os.path.join(ROOT, "data", "icons", "hicolor", f"{s}x{s}", "apps")
        os.makedirs(folder, exist_ok=True)
        draw_icon(s).write_to_png(os.path.join(folder, "updraft.png"))
    draw_icon(WINDOW).write_to_png(os.path.join(ROOT, "assets", "icon.png"))
