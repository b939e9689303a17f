#!/usr/bin/python3
"""Draws every sprite of the game with Cairo and packs them into atlases.

    /usr/bin/python3 tools/gen_art.py      (Debian's python, for python3-cairo)

Writes the atlases assets/sprites/atlas_<group>.png (grouped by what one screen draws: see
tools/art/table.py) and the manifest assets/sprites/sprites.txt (and assets/sprites/flashes.txt, what the
reduce-flashing setting draws softer), one line per sprite:
name frames width height origin_x origin_y box_l box_t box_r box_b shape atlas x y (frames left
to right from (x, y); box in sprite pixels; shape box or disc). Where it saves room, a sprite's
frames are cut to their visible pixels and packed one by one: its line then ends with one piece
per frame, x,y,w,h,dx,dy (from (x, y) in the atlas, drawn at (dx, dy) in the frame).

The drawing lives in the package tools/art/ (one module per subject, the sprite table in
tools/art/table.py); this file only runs it.

Style: bright flat colours, a dark outline round every shape, one lighter and one darker
tone for a hint of form. Everything is drawn at 1x with antialiasing; random details come
from fixed seeds, so a run always writes the same images.

Which way a sprite faces. The level camera is turned by 90 degrees: a scene point (x, y)
shows at screen column y - (T + 160), row (L + 640) - x, so scene +x is UP the screen and
scene +y is to its RIGHT. A sprite drawn at rotation 0 therefore shows turned a quarter turn
counterclockwise: image right -> screen up, image down -> screen right, image up -> screen
left, image left -> screen down. Rotation angles are counterclockwise, so at angle a the
image's +x axis points along direction a.
  * Craft and wing clones: rotation -90, image up -> +x -> up the screen. Drawn nose UP,
    banking frames as they should look on screen.
  * Player shot: rotation = its direction of motion (0 when flying straight up the screen),
    so its image +x is the way it flies: drawn nose RIGHT.
  * Homing projectile and the enemy craft that wear its bodies: rotation = direction of
    motion: nose RIGHT. The enemy that holds at the top is mirrored (x scale -1) and keeps
    the placed angle, so its nose then points down the screen at the player. The propeller
    spins, so it has no facing.
  * Aimed projectile: rotation = direction + 180: its nose is image LEFT. Straight
    projectile: flies toward -x at rotation 0, so also nose LEFT.
  * Bosses fly in from the top of the screen (toward -x) at rotation 0 and face the player
    below them: bodies are drawn nose LEFT, with their span along the image's height (which
    is the screen's width). Their decoration offsets such as (15, -90) are scene offsets,
    so image (x + 15, y - 90). Cannons turned to "direction to the craft + 180" have their
    barrel on image LEFT. Parts that "face their direction" (the segmented bosses 09, 10,
    11, 18) and boss 15, whose body is turned toward the craft, are drawn nose RIGHT.
    Spinning parts are round.
  * Skill box, life icon, lightning warning: rotation -90 in a level, so they are drawn
    upright. Lightning flies down the screen at rotation 0: long along the image x axis.
    The beam skill object is drawn at rotation 0 ahead (+x) of the craft: it starts at its
    origin on the left and runs to the right. The finish line covers the band's width
    (scene y 0..480), which is the image's height.
  * Menu scenes are not turned: buttons, tiles, panels and the title are drawn upright.
"""

import os

from art import typeface
from art.backgrounds import MAX_COVER, THEMES, cover
from art.manifest import write, write_flashes
from art.pack import render_strip
from art.table import SPRITES

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")

def check_cover():
    """Each landscape's near layers must leave the hazards, shots and coins in plain view."""
    by_name = {s.name: s for s in SPRITES}
    worst = 0
    for theme in THEMES:
        share = cover(render_strip(by_name[f"bg_{theme}_1"]), render_strip(by_name[f"bg_{theme}_2"]))
        print(f"bg_{theme}: near layers cover {100 * share:.1f}% of the screen")
        worst = max(worst, share)
    if worst > MAX_COVER:
        raise SystemExit(f"near layers over {100 * MAX_COVER:.0f}% of the screen")


if __name__ == "__main__":
    wrong = typeface.wrong_faces()
    if wrong:
        raise SystemExit("the art's own fonts are not in reach:\n" + "\n".join(wrong))
    check_cover()
    write(SPRITES, os.path.normpath(OUT))
    write_flashes(SPRITES, os.path.normpath(OUT))
