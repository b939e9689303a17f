"""Rendering each sprite into a strip of frames, its overlap box, cutting the frames down to
their visible pixels, and packing the strips and pieces into atlases."""

import cairo

ATLAS_MAX = 4096  # the largest texture side the renderers are asked to take
PAD = 2  # transparent pixels between strips, so filtering never bleeds a neighbour in
# Clear pixels kept round a frame cut to its visible pixels, inside the frame: a filter that
# reaches past the visible pixels reads the same clear ones as in the whole frame, and the
# output pixels it tints there are still drawn.
BORDER = 1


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


class Piece:
    """What a sprite is packed as: its whole strip (frame None), or one frame cut to its visible
    pixels, a surface of its own, whose corner lies at (dx, dy) inside the frame."""

    def __init__(self, sp, surf, frame=None, dx=0, dy=0):
        self.sp, self.surf, self.frame, self.dx, self.dy = sp, surf, frame, dx, dy
        self.name = sp.name if frame is None else f"{sp.name} frame {frame}"


def visible_box(surf, x0, w, h):
    """(l, t, r, b) of the pixels that are not fully clear in the w x h frame at column x0 of
    the surface, or None when there are none."""
    data, stride = bytes(surf.get_data()), surf.get_stride()
    l, t, r, b = w, None, 0, 0
    for y in range(h):
        alpha = data[y * stride + 4 * x0 + 3 : y * stride + 4 * (x0 + w) : 4]
        lead = len(alpha) - len(alpha.lstrip(b"\0"))
        if lead == w:
            continue
        t = y if t is None else t
        b = y + 1
        l = min(l, lead)
        r = max(r, w - (len(alpha) - len(alpha.rstrip(b"\0"))))
    return None if t is None else (l, t, r, b)


def cut(sp, strip):
    """The pieces a sprite is packed as: each frame cut to its visible pixels and BORDER more
    (a frame that shows nothing takes no room), or the whole strip when the pieces would not
    take less room, padding included, or when the sprite is kept whole (background layers are
    copied whole)."""
    whole = [Piece(sp, strip)]
    if sp.whole:
        return whole
    pieces = []
    for f in range(sp.total_frames):
        box = visible_box(strip, f * sp.w, sp.w, sp.h)
        if box is None:
            continue
        l, t = max(box[0] - BORDER, 0), max(box[1] - BORDER, 0)
        r, b = min(box[2] + BORDER, sp.w), min(box[3] + BORDER, sp.h)
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, r - l, b - t)
        ctx = cairo.Context(surf)
        ctx.set_operator(cairo.OPERATOR_SOURCE)
        ctx.set_source_surface(strip, -(f * sp.w + l), -t)
        ctx.paint()
        surf.flush()
        pieces.append(Piece(sp, surf, f, l, t))
    padded = sum((p.surf.get_width() + PAD) * (p.surf.get_height() + PAD) for p in pieces)
    return pieces if padded < (strip.get_width() + PAD) * (strip.get_height() + PAD) else whole


def pack(strips):
    """The packing (below) whose atlases hold the fewest pixels, over the widths from the widest
    strip to ATLAS_MAX and a few orders of the strips: an atlas is decoded whole, so its empty
    corners cost as much memory as its sprites."""
    widest = max(surf.get_width() for _, surf in strips)
    widths = sorted(set(range(widest, ATLAS_MAX, 16)) | {ATLAS_MAX})
    orders = [
        lambda s: (-s[1].get_height(), -s[1].get_width(), s[0].name),
        lambda s: (-s[1].get_width(), -s[1].get_height(), s[0].name),
        lambda s: (-s[1].get_width() * s[1].get_height(), s[0].name),
    ]
    tries = [pack_skyline(sorted(strips, key=order), w) for order in orders for w in widths]
    return min(tries, key=lambda t: (sum(area(a["items"]) for a in t[0]), len(t[0])))


def extent(items):
    """Width and height of an atlas holding the placed strips (sprite, surface, x, y)."""
    return max(x + s.get_width() for _, s, x, _ in items), max(y + s.get_height() for _, s, _, y in items)


def area(items):
    w, h = extent(items)
    return w * h


def pack_skyline(strips, width):
    """Bottom-left skyline packing, in the order given, into atlases at most width wide and
    ATLAS_MAX tall: each strip goes where its top edge is highest up, then leftmost."""
    atlases, place = [], {}
    sky = None  # the atlas being filled: [(x, y, w)] segments of its skyline, left to right
    for sp, surf in strips:
        w, h = surf.get_width() + PAD, surf.get_height() + PAD
        if w - PAD > width or h - PAD > ATLAS_MAX:
            raise SystemExit(f"{sp.name}: strip {w - PAD}x{h - PAD} does not fit an atlas")
        spot = best_spot(sky, w, h, width) if sky else None
        if spot is None:
            atlases.append({"items": []})
            sky = [(0, 0, width + PAD)]
            spot = best_spot(sky, w, h, width)
        x, y = spot
        place[sp.name] = (len(atlases) - 1, x, y)
        atlases[-1]["items"].append((sp, surf, x, y))
        sky = raise_skyline(sky, x, y + h, w)
    return atlases, place


def best_spot(sky, w, h, width):
    """The (x, y) on the skyline where a w x h box (padding included) rests highest up."""
    best = None
    for i, (x, _, _) in enumerate(sky):
        if x + w > width + PAD:
            break
        top, reach, j = 0, 0, i
        while reach < w:
            top = max(top, sky[j][1])
            reach = sky[j][0] + sky[j][2] - x
            j += 1
        if top + h <= ATLAS_MAX + PAD and (best is None or top < best[1]):
            best = (x, top)
    return best


def raise_skyline(sky, x, y, w):
    """The skyline with the span x..x+w lifted to y."""
    out = []
    for sx, sy, sw in sky:
        for a, b in ((sx, min(sx + sw, x)), (max(sx, x + w), sx + sw)):
            if b > a:
                out.append((a, sy, b - a))
    out.append((x, y, w))
    out.sort()
    merged = [out[0]]
    for seg in out[1:]:
        px, py, pw = merged[-1]
        if py == seg[1] and px + pw == seg[0]:
            merged[-1] = (px, py, pw + seg[2])
        else:
            merged.append(seg)
    return merged
