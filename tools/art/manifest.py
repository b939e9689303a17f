"""Writing the atlases and the manifest sprites.txt."""

import os

import cairo

from .pack import cut, extent, overlap_box, pack, render_strip


def write(sprites, out):
    """Renders the sprites, packs them and writes the atlases and sprites.txt into out."""
    os.makedirs(out, exist_ok=True)
    names = [s.name for s in sprites]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        raise SystemExit(f"duplicate sprite names: {sorted(dup)}")
    strips = [(sp, render_strip(sp)) for sp in sprites]
    pieces = {sp.name: cut(sp, surf) for sp, surf in strips}
    groups = {}  # atlas name -> its sprites' pieces, in table order
    for sp, _ in strips:
        groups.setdefault(sp.atlas, []).extend((p, p.surf) for p in pieces[sp.name])
    for old in os.listdir(out):
        if old.startswith("atlas_") and old.endswith(".png"):
            os.remove(os.path.join(out, old))
    place = {}  # piece name -> (atlas file, x, y)
    for group, members in groups.items():
        if not members:
            continue  # its sprites show nothing at all
        atlases, where = pack(members)
        # A group too big for one atlas spills into numbered ones.
        files = [f"atlas_{group}.png" if len(atlases) == 1 else f"atlas_{group}_{i}.png" for i in range(len(atlases))]
        for file, atlas in zip(files, atlases):
            write_atlas(atlas["items"], os.path.join(out, file))
        for name, (i, x, y) in where.items():
            place[name] = (files[i], x, y)
    lines = [
        "# Sprite manifest, written by tools/gen_art.py; do not edit by hand.",
        "# name frames width height origin_x origin_y box_l box_t box_r box_b shape atlas atlas_x atlas_y [pieces]",
        "# Frames run left to right from (atlas_x, atlas_y). Box in sprite pixels; disc = the disc inscribed in it.",
        "# A sprite whose frames are cut to their visible pixels lists one piece per frame, x,y,w,h,dx,dy: the",
        "# frame's pixels lie at (atlas_x + x, atlas_y + y) in the atlas, w x h of them, drawn at (dx, dy) in the",
        "# frame; the rest of the frame is clear, and a frame that shows nothing has the piece 0,0,0,0,0,0.",
        "# Atlases by what one screen draws: atlas_backdrop, atlas_clouds, atlas_menu and atlas_languages (the first",
        "# screen), one per other menu screen, atlas_level (shared by every level), one per craft, landscape and boss,",
        "# atlas_boss (shared by the boss levels).",
        "# Bodies of the twin parts of bosses 16 and 17: spr_boss_16_B_cuerpo, spr_boss_17_B_cuerpo",
        "# (spr_boss_16_B and spr_boss_17_B are the rotors drawn under both parts of those bosses).",
    ]
    for sp, surf in strips:
        bl, bt, br, bb = overlap_box(sp, surf)
        ox, oy = sp.origin
        where = placement(sp, pieces[sp.name], place, f"atlas_{sp.atlas}.png")
        lines.append(f"{sp.name} {sp.total_frames} {sp.w} {sp.h} {ox:g} {oy:g} {bl:g} {bt:g} {br:g} {bb:g} {sp.shape} {where}")
    with open(os.path.join(out, "sprites.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"sprites.txt: {len(strips)} sprites, {sum(map(is_cut, pieces.values()))} of them cut to their pixels")


def is_cut(pieces):
    return not (len(pieces) == 1 and pieces[0].frame is None)


def placement(sp, pieces, place, atlas):
    """The manifest's "atlas atlas_x atlas_y [pieces]" for a sprite packed as these pieces."""
    if not is_cut(pieces):
        return "{} {} {}".format(*place[sp.name])
    files = {place[p.name][0] for p in pieces} or {atlas}
    if len(files) > 1:
        raise SystemExit(f"{sp.name}: its frames were packed into {len(files)} atlases; give it a group of its own")
    by_frame = {p.frame: (place[p.name][1], place[p.name][2], p) for p in pieces}
    x0 = min((x for x, _, _ in by_frame.values()), default=0)
    y0 = min((y for _, y, _ in by_frame.values()), default=0)
    groups = []
    for f in range(sp.total_frames):
        if f not in by_frame:
            groups.append("0,0,0,0,0,0")
            continue
        x, y, p = by_frame[f]
        groups.append(f"{x - x0},{y - y0},{p.surf.get_width()},{p.surf.get_height()},{p.dx},{p.dy}")
    return f"{files.pop()} {x0} {y0} " + " ".join(groups)


def write_atlas(items, path):
    width, height = extent(items)
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surf)
    for _, s, x, y in items:
        ctx.set_source_surface(s, x, y)
        ctx.paint()
    surf.write_to_png(path)
    mb = width * height * 4 / 2**20
    print(f"{os.path.basename(path)}: {width}x{height}, {mb:.2f} MB decoded, {len(items)} strips and pieces")


def write_flashes(sprites, out):
    """Writes flashes.txt: what the reduce-flashing setting draws softer, and how."""
    lines = [
        "# What the reduce-flashing setting draws softer, written by tools/gen_art.py; do not edit by hand.",
        "# name hit: frame 1, the hit flash, is drawn as frame 0 with a faint wash of frame 1 over it.",
        "# name fade A: a bright effect, drawn at A times its alpha.",
    ]
    for sp in sprites:
        if sp.flash:
            lines.append(f"{sp.name} hit")
        if sp.bright is not None:
            lines.append(f"{sp.name} fade {sp.bright:g}")
    with open(os.path.join(out, "flashes.txt"), "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")
