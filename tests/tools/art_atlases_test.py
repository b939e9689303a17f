#!/usr/bin/python3
"""The committed atlases hold every sprite exactly as the art tools draw it, no two sprites
share a pixel, and the packer keeps strips apart and inside the largest atlas.

Needs python3-cairo, which only Debian's own interpreter sees: /usr/bin/python3."""
import io
import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SPRITES = ROOT / "assets" / "sprites"
sys.path.insert(0, str(ROOT / "tools"))

try:
    import cairo
except ImportError:
    sys.exit("this test needs python3-cairo: apt-get install python3-cairo")

from art.pack import ATLAS_MAX, PAD, pack, render_strip  # noqa: E402
from art.table import SPRITES as TABLE  # noqa: E402


def manifest():
    rows = {}
    for line in (SPRITES / "sprites.txt").read_text().splitlines():
        f = line.split("#")[0].split()
        if f:
            rows[f[0]] = dict(frames=int(f[1]), w=int(f[2]), h=int(f[3]), atlas=f[11], x=int(f[12]), y=int(f[13]))
    return rows


def png_round_trip(surf):
    """The surface as a PNG would give it back: PNG keeps straight alpha, Cairo premultiplied."""
    buf = io.BytesIO()
    surf.write_to_png(buf)
    buf.seek(0)
    return cairo.ImageSurface.create_from_png(buf)


def rows_of(surf, x, y, w, h):
    data, stride = bytes(surf.get_data()), surf.get_stride()
    return [data[(y + r) * stride + 4 * x:(y + r) * stride + 4 * (x + w)] for r in range(h)]


class FakeStrip:
    def __init__(self, w, h):
        self.w, self.h = w, h

    def get_width(self):
        return self.w

    def get_height(self):
        return self.h


class FakeSprite:
    def __init__(self, name):
        self.name = name


def overlaps(a, b, gap=0):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw + gap and bx < ax + aw + gap and ay < by + bh + gap and by < ay + ah + gap


class CommittedAtlases(unittest.TestCase):
    def test_every_sprite_keeps_its_pixels_where_the_manifest_says(self):
        rows = manifest()
        self.assertEqual(set(rows), {sp.name for sp in TABLE})
        atlases = {}
        for sp in TABLE:
            row = rows[sp.name]
            with self.subTest(sprite=sp.name):
                self.assertEqual((row["frames"], row["w"], row["h"]), (sp.total_frames, sp.w, sp.h))
                self.assertEqual(row["atlas"], f"atlas_{sp.atlas}.png")
                if row["atlas"] not in atlases:
                    atlases[row["atlas"]] = cairo.ImageSurface.create_from_png(str(SPRITES / row["atlas"]))
                atlas = atlases[row["atlas"]]
                w = row["frames"] * row["w"]
                self.assertLessEqual(row["x"] + w, atlas.get_width())
                self.assertLessEqual(row["y"] + row["h"], atlas.get_height())
                drawn = png_round_trip(render_strip(sp))
                self.assertTrue(rows_of(atlas, row["x"], row["y"], w, row["h"]) == rows_of(drawn, 0, 0, w, row["h"]),
                                f"{sp.name}: the atlas differs from the drawing")

    def test_no_two_sprites_of_an_atlas_overlap(self):
        by_atlas = {}
        for name, row in manifest().items():
            by_atlas.setdefault(row["atlas"], []).append((name, (row["x"], row["y"], row["frames"] * row["w"], row["h"])))
        for atlas, items in by_atlas.items():
            for i, (a, ra) in enumerate(items):
                for b, rb in items[i + 1:]:
                    self.assertFalse(overlaps(ra, rb), f"{atlas}: {a} and {b} overlap")


class Packer(unittest.TestCase):
    def placed(self, sizes):
        strips = [(FakeSprite(f"s{i}"), FakeStrip(w, h)) for i, (w, h) in enumerate(sizes)]
        atlases, where = pack(strips)
        boxes = {}
        for sp, strip in strips:
            i, x, y = where[sp.name]
            boxes[sp.name] = (i, (x, y, strip.w, strip.h))
        return atlases, boxes

    def test_strips_stay_apart_and_inside_the_largest_atlas(self):
        cases = {
            "one strip": [(100, 40)],
            "a tall one beside many small": [(48, 480)] + [(40, 30)] * 30 + [(700, 48)],
            "mixed": [(w, h) for w in (30, 90, 250) for h in (20, 64, 130)],
            "two that fill a side": [(4096, 100), (4096, 100)],
            "too many for one atlas": [(4096, 3000), (4096, 3000)],
        }
        for what, sizes in cases.items():
            with self.subTest(what):
                atlases, boxes = self.placed(sizes)
                for i, r in boxes.values():
                    x, y, w, h = r
                    self.assertTrue(0 <= x and x + w <= ATLAS_MAX and 0 <= y and y + h <= ATLAS_MAX, r)
                items = list(boxes.items())
                for n, (a, (ia, ra)) in enumerate(items):
                    for b, (ib, rb) in items[n + 1:]:
                        # Strips of one atlas keep PAD clear pixels between them.
                        self.assertFalse(ia == ib and overlaps(ra, rb, PAD), f"{a} {ra} and {b} {rb}")
                self.assertEqual(len(atlases), 2 if what == "too many for one atlas" else 1)

    def test_wastes_little_on_strips_that_tile(self):
        # Sixteen 100 x 100 squares cost no more than laid four by four, padding between.
        atlases, _ = self.placed([(100, 100)] * 16)
        items = atlases[0]["items"]
        w = max(x + s.get_width() for _, s, x, _ in items)
        h = max(y + s.get_height() for _, s, _, y in items)
        self.assertLessEqual(w * h, (4 * 100 + 3 * PAD) ** 2)

    def test_a_strip_wider_than_an_atlas_is_refused_with_its_name(self):
        with self.assertRaises(SystemExit) as raised:
            self.placed([(ATLAS_MAX + 1, 10)])
        self.assertIn("s0", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
