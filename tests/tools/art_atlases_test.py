#!/usr/bin/python3
"""The committed atlases hold every sprite exactly as the art tools draw it, whole or cut to its
visible pixels, no two sprites share a pixel, plane select's icons are the level's, and the
packer keeps strips apart and inside the largest atlas. The art's letters come from its own
fonts, whatever fonts and fontconfig settings the machine has.

Needs python3-cairo, which only Debian's own interpreter sees: /usr/bin/python3."""
import hashlib
import io
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SPRITES = ROOT / "assets" / "sprites"
sys.path.insert(0, str(ROOT / "tools"))

try:
    from art import typeface  # first: it points fontconfig at the art's own fonts
    import cairo
except ModuleNotFoundError as missing:
    if missing.name != "cairo":
        raise
    sys.exit("this test needs python3-cairo: apt-get install python3-cairo")

from art.pack import ATLAS_MAX, BORDER, PAD, cut, pack, render_strip  # noqa: E402
from art.table import PLANE_SELECT_ICONS, S, SPRITES as TABLE, plane_select_icon  # noqa: E402

LETTERED = ("spr_titulo", "spr_boton_idiomas")  # the sprites that carry text


def manifest():
    """Each sprite's fields, with its pieces (x, y, w, h, dx, dy) in atlas pixels when its
    frames are cut to their visible pixels, else None."""
    rows = {}
    for line in (SPRITES / "sprites.txt").read_text().splitlines():
        f = line.split("#")[0].split()
        if f:
            x, y = int(f[12]), int(f[13])
            pieces = [tuple(map(int, g.split(","))) for g in f[14:]] or None
            if pieces:
                pieces = [(x + px, y + py, w, h, dx, dy) for px, py, w, h, dx, dy in pieces]
            rows[f[0]] = dict(frames=int(f[1]), w=int(f[2]), h=int(f[3]), atlas=f[11], x=x, y=y, pieces=pieces)
    return rows


def rectangles(row):
    """The atlas rectangles a sprite's pixels lie in: its strip, or its pieces that show."""
    if row["pieces"] is None:
        return [(row["x"], row["y"], row["frames"] * row["w"], row["h"])]
    return [(x, y, w, h) for x, y, w, h, _, _ in row["pieces"] if w and h]


def png_round_trip(surf):
    """The surface as a PNG would give it back: PNG keeps straight alpha, Cairo premultiplied."""
    buf = io.BytesIO()
    surf.write_to_png(buf)
    buf.seek(0)
    return cairo.ImageSurface.create_from_png(buf)


def rows_of(surf, x, y, w, h):
    data, stride = bytes(surf.get_data()), surf.get_stride()
    return [data[(y + r) * stride + 4 * x:(y + r) * stride + 4 * (x + w)] for r in range(h)]


def clear(rows):
    return not any(any(r) for r in rows)


def surface(w, h, boxes):
    """A w x h surface, clear but for opaque white boxes (x, y, w, h)."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surf)
    ctx.set_source_rgba(1, 1, 1, 1)
    for box in boxes:
        ctx.rectangle(*box)
    ctx.fill()
    surf.flush()
    return surf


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


def lettering_digest():
    """A digest of the pixels of the sprites that carry text, as drawn here."""
    by_name = {sp.name: sp for sp in TABLE}
    digest = hashlib.sha256()
    for name in LETTERED:
        digest.update(bytes(render_strip(by_name[name]).get_data()))
    return digest.hexdigest()


class CommittedAtlases(unittest.TestCase):
    def test_every_sprite_keeps_its_pixels_where_the_manifest_says(self):
        # A machine without the art's fonts in reach draws other letters: say so, rather than
        # which pixels differ.
        wrong = typeface.wrong_faces()
        if wrong:
            self.fail("the art is not drawn with its own fonts:\n" + "\n".join(wrong))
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
                for x, y, w, h in rectangles(row):
                    self.assertLessEqual(x + w, atlas.get_width())
                    self.assertLessEqual(y + h, atlas.get_height())
                drawn = png_round_trip(render_strip(sp))
                if row["pieces"] is None:
                    w = row["frames"] * row["w"]
                    self.assertTrue(rows_of(atlas, row["x"], row["y"], w, row["h"]) == rows_of(drawn, 0, 0, w, row["h"]),
                                    f"{sp.name}: the atlas differs from the drawing")
                    continue
                self.assertFalse(sp.whole, f"{sp.name} is to be kept whole")
                for f, piece in enumerate(row["pieces"]):
                    self.assert_piece_holds_the_frame(sp.name, f, atlas, drawn, piece, row["w"], row["h"])

    def assert_piece_holds_the_frame(self, name, f, atlas, drawn, piece, fw, fh):
        """The piece holds the drawn frame's pixels at its place in the frame, the frame is clear
        beyond it, and a clear border runs round it wherever the frame leaves room for one."""
        x, y, w, h, dx, dy = piece
        fx = f * fw
        self.assertTrue(rows_of(atlas, x, y, w, h) == rows_of(drawn, fx + dx, dy, w, h),
                        f"{name} frame {f}: the piece differs from the drawing")
        frame = rows_of(drawn, fx, 0, fw, fh)
        outside = [r[:4 * dx] + r[4 * (dx + w):] for r in frame[dy:dy + h]] + frame[:dy] + frame[dy + h:]
        self.assertTrue(clear(outside), f"{name} frame {f}: pixels shown outside the piece")
        if not (w and h):
            return
        for side, (bx, by, bw, bh) in {
            "left": (dx, dy, BORDER, h), "top": (dx, dy, w, BORDER),
            "right": (dx + w - BORDER, dy, BORDER, h), "bottom": (dx, dy + h - BORDER, w, BORDER),
        }.items():
            at_edge = {"left": dx == 0, "top": dy == 0, "right": dx + w == fw, "bottom": dy + h == fh}[side]
            if not at_edge:
                self.assertTrue(clear(rows_of(drawn, fx + bx, by, bw, bh)), f"{name} frame {f}: no clear {side} border")

    def test_no_two_sprites_of_an_atlas_overlap(self):
        # Every strip and piece keeps PAD clear pixels from the others, so a filter that reaches
        # past one's edge reads nothing of its neighbours.
        by_atlas = {}
        for name, row in manifest().items():
            by_atlas.setdefault(row["atlas"], []).extend((name, r) for r in rectangles(row))
        for atlas, items in by_atlas.items():
            for i, (a, ra) in enumerate(items):
                for b, rb in items[i + 1:]:
                    self.assertFalse(overlaps(ra, rb, PAD), f"{atlas}: {a} {ra} and {b} {rb} are not kept apart")


class PlaneSelectIcons(unittest.TestCase):
    def test_plane_select_shows_the_level_icons_pixel_for_pixel_from_its_own_atlas(self):
        # Plane select draws copies of the level's icons so as not to hold the level's atlas for
        # them; a copy that drifted from its original would show another icon than the level.
        rows = manifest()
        atlases = {}

        def shown(row):
            """Each piece of the sprite's pixels, where it is drawn in the strip and what it holds."""
            if row["atlas"] not in atlases:
                atlases[row["atlas"]] = cairo.ImageSurface.create_from_png(str(SPRITES / row["atlas"]))
            atlas = atlases[row["atlas"]]
            pieces = row["pieces"] or [(row["x"], row["y"], row["frames"] * row["w"], row["h"], 0, 0)]
            return [(w, h, dx, dy, rows_of(atlas, x, y, w, h)) for x, y, w, h, dx, dy in pieces]

        for name in PLANE_SELECT_ICONS:
            copy, level = rows[plane_select_icon(name)], rows[name]
            with self.subTest(icon=name):
                self.assertEqual(copy["atlas"], "atlas_plane_select.png")
                self.assertEqual(level["atlas"], "atlas_level.png")
                self.assertEqual((copy["frames"], copy["w"], copy["h"]), (level["frames"], level["w"], level["h"]))
                self.assertTrue(shown(copy) == shown(level), f"{name}: plane select's copy differs")


class Grounds(unittest.TestCase):
    def test_every_ground_tile_meets_every_other_without_a_seam(self):
        # The game lays a landscape's far ground tiles in any order along the course (image x),
        # so each one's first and last columns must be every other's, to within antialiasing.
        for name, row in manifest().items():
            if not (name.startswith("bg_") and name.endswith("_0")):
                continue
            with self.subTest(landscape=name):
                self.assertGreater(row["frames"], 1)
                atlas = cairo.ImageSurface.create_from_png(str(SPRITES / row["atlas"]))
                w, h = row["w"], row["h"]
                for column in (0, w - 1):
                    edges = [rows_of(atlas, row["x"] + f * w + column, row["y"], 1, h) for f in range(row["frames"])]
                    worst = max(abs(a - b) for edge in edges[1:] for r0, r in zip(edges[0], edge) for a, b in zip(r0, r))
                    self.assertLessEqual(worst, 12, f"column {column}")


class ArtFonts(unittest.TestCase):
    def test_the_machines_fontconfig_settings_change_no_letter(self):
        # A configuration that a user or a distribution might have, at its most hostile: the
        # system's fonts, and every rendering setting that could reach the glyphs forced on.
        hostile = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <match target="pattern"><edit name="family" mode="prepend" binding="strong">
    <string>DejaVu Sans</string></edit></match>
  <match target="font">
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
    <edit name="autohint" mode="assign"><bool>true</bool></edit>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>rgb</const></edit>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="matrix" mode="assign"><times><name>matrix</name>
      <matrix><double>1</double><double>0.3</double><double>0</double><double>1</double></matrix>
    </times></edit>
  </match>
</fontconfig>
"""
        with tempfile.TemporaryDirectory() as home:
            conf = pathlib.Path(home, ".config", "fontconfig", "fonts.conf")
            conf.parent.mkdir(parents=True)
            conf.write_text(hostile)
            env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=str(conf.parent.parent),
                       FONTCONFIG_FILE=str(conf))
            env.pop("FC_DEBUG", None)  # fontconfig writes its debug output to stdout
            child = subprocess.run(
                [sys.executable, "-c", "import art_atlases_test as t; print(t.lettering_digest())"],
                cwd=pathlib.Path(__file__).parent, env=env, capture_output=True, text=True)
        self.assertEqual(child.returncode, 0, child.stderr)
        self.assertEqual(child.stdout.strip(), lettering_digest())

    def test_text_the_fonts_lack_is_refused_naming_what_is_missing(self):
        # The fonts hold printable ASCII; anything else would be drawn as empty boxes.
        ctx = cairo.Context(cairo.ImageSurface(cairo.FORMAT_ARGB32, 8, 8))
        cases = {
            "a letter with a diacritic": ("ES\u00d1", cairo.FONT_SLANT_NORMAL, ["'\u00d1'"], ["'E'"]),
            "Cyrillic in the title": ("UP\u0416", cairo.FONT_SLANT_ITALIC, ["'\u0416'"], ["'U'"]),
            "an arrow and a dash": ("A\u2192B\u2014", cairo.FONT_SLANT_NORMAL, ["'\u2192'", "'\u2014'"], ["'A'"]),
        }
        for what, (text, slant, named, unnamed) in cases.items():
            with self.subTest(what):
                with self.assertRaises(SystemExit) as raised:
                    typeface.use(ctx, 20, text, slant)
                message = str(raised.exception)
                self.assertIn(typeface.FACES[slant], message)
                for ch in named:
                    self.assertIn(ch, message)
                for ch in unnamed:
                    self.assertNotIn(ch, message)
        typeface.use(ctx, 20, "".join(chr(c) for c in range(0x20, 0x7F)))  # all of ASCII is there


class Cutting(unittest.TestCase):
    def test_frames_are_cut_to_their_visible_pixels_only_where_that_saves_room(self):
        # Sprites of 3 frames of 20 x 16 and the white boxes drawn on the strip; the pieces
        # expected, (frame, dx, dy, w, h), or None for the whole strip.
        cases = {
            "a box in each frame": (dict(), [(2, 3, 4, 5), (20 + 10, 0, 10, 16), (40 + 0, 14, 3, 2)],
                                    [(0, 1, 2, 6, 7), (1, 9, 0, 11, 16), (2, 0, 13, 4, 3)]),
            "a frame that shows nothing": (dict(), [(5, 5, 2, 2), (40 + 5, 5, 2, 2)],
                                           [(0, 4, 4, 4, 4), (2, 4, 4, 4, 4)]),
            "nothing at all": (dict(), [], []),
            "full frames": (dict(), [(0, 0, 60, 16)], None),
            "nearly full frames": (dict(), [(1, 1, 58, 14)], None),  # the padding would cost more
            "kept whole": (dict(whole=True), [(2, 3, 4, 5)], None),
        }
        for what, (options, boxes, expected) in cases.items():
            with self.subTest(what):
                sp = S("test", "spr_test", 20, 16, None, frames=3, **options)
                strip = surface(60, 16, boxes)
                pieces = cut(sp, strip)
                if expected is None:
                    self.assertEqual([(p.frame, p.surf) for p in pieces], [(None, strip)])
                    continue
                got = [(p.frame, p.dx, p.dy, p.surf.get_width(), p.surf.get_height()) for p in pieces]
                self.assertEqual(got, expected)
                for p in pieces:
                    w, h = p.surf.get_width(), p.surf.get_height()
                    self.assertTrue(rows_of(p.surf, 0, 0, w, h) == rows_of(strip, p.frame * 20 + p.dx, p.dy, w, h))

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
