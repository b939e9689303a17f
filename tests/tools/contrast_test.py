#!/usr/bin/python3
"""Every hazard stands out at 3:1 or more on every landscape of the committed art, docs/ART.md
shows the figures the art gives, and the measure itself fails a rim that does not read.

Needs python3-cairo, which only Debian's own interpreter sees: /usr/bin/python3."""
import math
import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

import cairo  # noqa: E402

import contrast  # noqa: E402

INK = (0x1C, 0x1B, 0x2E)
PALE = (0xF0, 0xF0, 0xE8)
DARK_GROUND, MID_GROUND, LIGHT_GROUND = (0x1E, 0x24, 0x36), (0x65, 0x59, 0x44), (0xE8, 0xE8, 0xE8)


def disc(fill, outline=INK, inner=None, gap=False, alpha=1.0, size=28):
    """A disc of radius 10 as pixel rows: filled, outlined 2.4 px wide, with a light line
    inside the outline when inner is given (missing over a quarter turn when gap)."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surf)
    c = size / 2

    def colour(rgb):
        ctx.set_source_rgba(*(v / 255 for v in rgb), alpha)

    ctx.arc(c, c, 10, 0, 2 * math.pi)
    colour(fill)
    ctx.fill()
    if inner:
        ctx.set_line_width(2)
        ctx.arc(c, c, 8, math.pi / 2 if gap else 0, 2 * math.pi)
        colour(inner)
        ctx.stroke()
    ctx.arc(c, c, 10, 0, 2 * math.pi)
    ctx.set_line_width(2.4)
    colour(outline)
    ctx.stroke()
    return contrast.pixels(surf)


class Measure(unittest.TestCase):
    def test_ratios_are_those_of_relative_luminance(self):
        cases = {
            "white on black": ((255, 255, 255), (0, 0, 0), 21.0),
            "a colour on itself": ((120, 40, 200), (120, 40, 200), 1.0),
            "either order": ((0, 0, 0), (255, 255, 255), 21.0),
            "mid grey on white": ((119, 119, 119), (255, 255, 255), 4.48),
        }
        for what, (a, b, expected) in cases.items():
            with self.subTest(what):
                got = contrast.ratio(contrast.luminance(a), contrast.luminance(b))
                self.assertAlmostEqual(got, expected, places=2)

    def test_a_rim_reads_only_where_one_of_its_lines_stands_out_all_round(self):
        # (rim, ground, whether it reaches 3:1)
        cases = {
            "dark outline on light ground": (disc(INK), LIGHT_GROUND, True),
            "dark outline on dark ground": (disc(INK), DARK_GROUND, False),
            "dark outline on mid ground": (disc(INK), MID_GROUND, False),
            "dark and light lines on dark ground": (disc(INK, inner=PALE), DARK_GROUND, True),
            "dark and light lines on mid ground": (disc(INK, inner=PALE), MID_GROUND, True),
            "dark and light lines on light ground": (disc(INK, inner=PALE), LIGHT_GROUND, True),
            "light line broken over a quarter": (disc(INK, inner=PALE, gap=True), MID_GROUND, False),
            "a pale fill serves as the light line": (disc(PALE), MID_GROUND, True),
        }
        for what, (frame, ground, reads) in cases.items():
            with self.subTest(what):
                self.assertEqual(contrast.Rim(frame).worst(ground) >= contrast.GOAL, reads)

    def test_a_faint_glow_has_no_edge_to_measure(self):
        self.assertEqual(contrast.Rim(disc(PALE, alpha=0.5)).points, [])

    def test_ground_colours_run_from_the_darkest_pixel_to_the_lightest_with_the_near_layers_over(self):
        black, white, red = (0, 0, 0, 255), (255, 255, 255, 255), (255, 0, 0, 255)
        far = [[black] * 4 + [white] * 4 for _ in range(8)]
        clear = [[(0, 0, 0, 0)] * 4 for _ in range(4)]
        colours = contrast.ground_colours(([far], clear, clear))
        self.assertEqual((colours[0], colours[-1]), ((0, 0, 0), (255, 255, 255)))
        covered = contrast.ground_colours(([far], clear, [[red] * 4 for _ in range(4)]))
        self.assertEqual(set(covered), {(255, 0, 0)})

    def test_a_doc_without_the_markers_is_refused(self):
        with self.assertRaises(SystemExit):
            contrast.with_table("# Art\n", {})


class CommittedArt(unittest.TestCase):
    def test_every_hazard_reaches_three_to_one_on_every_landscape_as_the_doc_says(self):
        table = contrast.measure()
        self.assertEqual(len(table), len(contrast.HAZARDS) * len(contrast.THEMES))
        low = {pair: round(v, 2) for pair, v in table.items() if v < contrast.GOAL}
        self.assertEqual(low, {})
        doc = pathlib.Path(contrast.DOC).read_text()
        self.assertEqual(contrast.with_table(doc, table), doc, "docs/ART.md: run tools/contrast.py")


if __name__ == "__main__":
    unittest.main()
