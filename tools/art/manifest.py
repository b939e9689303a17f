"""Writing the atlases and the manifest sprites.txt."""

import os

import cairo

from .pack import overlap_box, pack, render_strip


def write(sprites, out):
    """Renders the sprites, packs them and writes the atlases and sprites.txt into out."""
    os.makedirs(out, exist_ok=True)
    names = [s.name for s in sprites]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        raise SystemExit(f"duplicate sprite names: {sorted(dup)}")
    strips = [(sp, render_strip(sp)) for sp in sprites]
    atlases, place = pack(strips)
    for old in os.listdir(out):
        if old.startswith("atlas_") and old.endswith(".png"):
            os.remove(os.path.join(out, old))
    for i, atlas in enumerate(atlases):
        width = max(x + s.get_width() for _, s, x, _ in atlas["items"])
        height = max(y + s.get_height() for _, s, _, y in atlas["items"])
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        ctx = cairo.Context(surf)
        for _, s, x, y in atlas["items"]:
            ctx.set_source_surface(s, x, y)
            ctx.paint()
        surf.write_to_png(os.path.join(out, f"atlas_{i}.png"))
        print(f"atlas_{i}.png: {width}x{height}, {len(atlas['items'])} sprites")
    lines = [
        "# Sprite manifest, written by tools/gen_art.py; do not edit by hand.",
        "# name frames width height origin_x origin_y box_l box_t box_r box_b shape atlas atlas_x atlas_y",
        "# Frames run left to right from (atlas_x, atlas_y). Box in sprite pixels; disc = the disc inscribed in it.",
        "# Bodies of the twin parts of bosses 16 and 17: spr_boss_16_B_cuerpo, spr_boss_17_B_cuerpo",
        "# (spr_boss_16_B and spr_boss_17_B are the rotors drawn under both parts of those bosses).",
    ]
    for sp, surf in strips:
        a, x, y = place[sp.name]
        bl, bt, br, bb = overlap_box(sp, surf)
        ox, oy = sp.origin
        lines.append(f"{sp.name} {sp.total_frames} {sp.w} {sp.h} {ox:g} {oy:g} {bl:g} {bt:g} {br:g} {bb:g} {sp.shape} atlas_{a}.png {x} {y}")
    with open(os.path.join(out, "sprites.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"sprites.txt: {len(strips)} sprites")
