"""Writing the atlases and the manifest sprites.txt."""

import os

import cairo

from .pack import extent, overlap_box, pack, render_strip


def write(sprites, out):
    """Renders the sprites, packs them and writes the atlases and sprites.txt into out."""
    os.makedirs(out, exist_ok=True)
    names = [s.name for s in sprites]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        raise SystemExit(f"duplicate sprite names: {sorted(dup)}")
    strips = [(sp, render_strip(sp)) for sp in sprites]
    groups = {}  # atlas name -> its sprites' strips, in table order
    for sp, surf in strips:
        groups.setdefault(sp.atlas, []).append((sp, surf))
    for old in os.listdir(out):
        if old.startswith("atlas_") and old.endswith(".png"):
            os.remove(os.path.join(out, old))
    place = {}  # sprite name -> (atlas file, x, y)
    for group, members in groups.items():
        atlases, where = pack(members)
        # A group too big for one atlas spills into numbered ones.
        files = [f"atlas_{group}.png" if len(atlases) == 1 else f"atlas_{group}_{i}.png" for i in range(len(atlases))]
        for file, atlas in zip(files, atlases):
            write_atlas(atlas["items"], os.path.join(out, file))
        for name, (i, x, y) in where.items():
            place[name] = (files[i], x, y)
    lines = [
        "# Sprite manifest, written by tools/gen_art.py; do not edit by hand.",
        "# name frames width height origin_x origin_y box_l box_t box_r box_b shape atlas atlas_x atlas_y",
        "# Frames run left to right from (atlas_x, atlas_y). Box in sprite pixels; disc = the disc inscribed in it.",
        "# Atlases by what one screen draws: atlas_backdrop, atlas_clouds, atlas_menu and atlas_languages (the first",
        "# screen), one per other menu screen, atlas_level (shared by every level), one per craft, landscape and boss,",
        "# atlas_boss (shared by the boss levels).",
        "# Bodies of the twin parts of bosses 16 and 17: spr_boss_16_B_cuerpo, spr_boss_17_B_cuerpo",
        "# (spr_boss_16_B and spr_boss_17_B are the rotors drawn under both parts of those bosses).",
    ]
    for sp, surf in strips:
        a, x, y = place[sp.name]
        bl, bt, br, bb = overlap_box(sp, surf)
        ox, oy = sp.origin
        lines.append(f"{sp.name} {sp.total_frames} {sp.w} {sp.h} {ox:g} {oy:g} {bl:g} {bt:g} {br:g} {bb:g} {sp.shape} {a} {x} {y}")
    with open(os.path.join(out, "sprites.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"sprites.txt: {len(strips)} sprites")


def write_atlas(items, path):
    width, height = extent(items)
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surf)
    for _, s, x, y in items:
        ctx.set_source_surface(s, x, y)
        ctx.paint()
    surf.write_to_png(path)
    print(f"{os.path.basename(path)}: {width}x{height}, {len(items)} sprites")
