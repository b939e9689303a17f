"""Rendering each sprite into a strip of frames, its overlap box, and shelf packing of the
strips into atlases."""

import cairo

ATLAS_MAX = 4096  # the largest texture side the renderers are asked to take
PAD = 2  # transparent pixels between strips, so filtering never bleeds a neighbour in


def render_strip(sp):
    n = sp.total_frames
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, sp.w * n, sp.h)
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    for f in range(n):
        ctx.save()
        ctx.translate(f * sp.w, 0)
        ctx.rectangle(0, 0, sp.w, sp.h)
        ctx.clip()
        ctx.push_group()
        sp.draw(ctx, 0 if sp.flash else f, sp.w, sp.h, **sp.args)
        if sp.flash and f == 1:
            ctx.set_operator(cairo.OPERATOR_ATOP)
            ctx.set_source_rgba(1, 1, 1, 0.7)
            ctx.paint()
        ctx.pop_group_to_source()
        ctx.paint()
        ctx.restore()
    surf.flush()
    return surf


def alpha_bbox(surf, w, h, threshold=96):
    data = bytes(surf.get_data())
    stride = surf.get_stride()
    rows = [data[y * stride + 3 : y * stride + 4 * w : 4] for y in range(h)]
    ys = [y for y in range(h) if max(rows[y]) > threshold]
    if not ys:
        return (0, 0, w, h)
    xs = [x for x in range(w) if any(rows[y][x] > threshold for y in ys)]
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


def overlap_box(sp, surf):
    if sp.box is not None:
        return sp.box
    l, t, r, b = alpha_bbox(surf, sp.w, sp.h)
    dx, dy = (r - l) * sp.inset, (b - t) * sp.inset
    return (round(l + dx, 1), round(t + dy, 1), round(r - dx, 1), round(b - dy, 1))


def pack(strips):
    """The shelf packing (below) of the narrowest width whose atlases hold the fewest pixels:
    an atlas is decoded whole, so its empty corners cost as much memory as its sprites."""
    widest = max(surf.get_width() for _, surf in strips)
    widths = sorted(set(range(widest, ATLAS_MAX, 32)) | {ATLAS_MAX})
    tries = [pack_shelves(strips, w) for w in widths]
    return min(tries, key=lambda t: (sum(extent(a["items"])[0] * extent(a["items"])[1] for a in t[0]), len(t[0])))


def extent(items):
    """Width and height of an atlas holding the placed strips (sprite, surface, x, y)."""
    return max(x + s.get_width() for _, s, x, _ in items), max(y + s.get_height() for _, s, _, y in items)


def pack_shelves(strips, width):
    """Shelf packing, tallest first, into atlases at most width wide and ATLAS_MAX tall."""
    order = sorted(strips, key=lambda s: (-s[1].get_height(), -s[1].get_width(), s[0].name))
    atlases, place = [], {}
    cur = None
    for sp, surf in order:
        w, h = surf.get_width(), surf.get_height()
        if w > width or h > ATLAS_MAX:
            raise SystemExit(f"{sp.name}: strip {w}x{h} does not fit an atlas")
        while True:
            if cur is None:
                cur = {"shelves": [], "height": 0, "items": []}
                atlases.append(cur)
            fit = None
            for shelf in cur["shelves"]:
                if shelf["x"] + w <= width and h <= shelf["h"]:
                    fit = shelf
                    break
            if fit is None and cur["height"] + h <= ATLAS_MAX:
                fit = {"y": cur["height"], "h": h, "x": 0}
                cur["shelves"].append(fit)
                cur["height"] += h + PAD
            if fit is None:
                cur = None
                continue
            place[sp.name] = (len(atlases) - 1, fit["x"], fit["y"])
            cur["items"].append((sp, surf, fit["x"], fit["y"]))
            fit["x"] += w + PAD
            break
    return atlases, place
