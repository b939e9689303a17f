#!/usr/bin/env python3
"""The course tool writes every committed course file as it stands, and a row it cannot lay
fails or warns, naming the row."""
import contextlib
import io
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
TOOL = ROOT / "tools" / "gen_courses.py"
LEVELS = ROOT / "assets" / "levels"
sys.path.insert(0, str(ROOT / "tools"))
import gen_courses  # noqa: E402

GENERATED = "written by tools/gen_courses.py"


def course(level=21):
    return gen_courses.Course(gen_courses.courses.curve()[level])


class CommittedCourses(unittest.TestCase):
    def test_the_tool_reproduces_every_generated_course_file(self):
        with tempfile.TemporaryDirectory() as out:
            result = subprocess.run([sys.executable, str(TOOL), "--out", out], capture_output=True,
                                    text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            written = {p.name: p.read_bytes() for p in pathlib.Path(out).iterdir()}
        committed = {p.name: p.read_bytes() for p in LEVELS.glob("room_nivel_*.scene")
                     if GENERATED in p.read_text().splitlines()[0]}
        self.assertTrue(committed)
        self.assertEqual(sorted(written), sorted(committed))
        for name, text in committed.items():
            with self.subTest(name=name):
                self.assertEqual(written[name], text, f"{name} differs from what the tool writes")


class Lanes(unittest.TestCase):
    def test_lanes_come_apart_when_they_fit(self):
        ys = course().spread(3, 110)
        self.assertEqual(len(ys), 3)
        self.assertTrue(all(b - a >= 110 for a, b in zip(ys, ys[1:])), ys)

    def test_lanes_that_cannot_be_placed_fail_naming_the_row(self):
        cases = [
            (5, 110, "do not fit"),           # 440 px of gaps in a 380 px band
            (4, 127, "do not fit"),           # 381 px
            (4, 126, "leave too little room"),  # fits by 2 px: no draw of the seed lands so
        ]
        for n, apart, reason in cases:
            with self.subTest(n=n, apart=apart):
                with self.assertRaises(gen_courses.RowError) as caught:
                    course(21).spread(n, apart)
                self.assertIn("the row of level 21", str(caught.exception))
                self.assertIn(reason, str(caught.exception))


class Coins(unittest.TestCase):
    def say(self, placed, n, finish):
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            coins = course(31).coins(placed, n, finish)
        return coins, err.getvalue()

    def test_coins_short_of_the_row_are_reported(self):
        everywhere = [("obj_roca", x, 240) for x in range(1000, 6000, 100)]
        coins, said = self.say(everywhere, 12, 5000)
        self.assertEqual(coins, [])
        self.assertIn("the row of level 31: warning: 0 of the 12 loose coins", said)

    def test_coins_that_all_find_room_say_nothing(self):
        coins, said = self.say([], 12, 5000)
        self.assertEqual(len(coins), 12)
        self.assertEqual(said, "")


class Kinds(unittest.TestCase):
    def build(self, level, **change):
        """The placements of a level's row, changed; coins short of the row are not the point."""
        row = dict(gen_courses.courses.curve()[level], **change)
        with contextlib.redirect_stderr(io.StringIO()):
            return gen_courses.Course(row).build()[2]

    def test_every_kind_a_row_names_stands_on_its_course(self):
        cases = [
            (7, "roca,roca_giratoria,roca_360_peque", 0, 0),
            (31, "roca,roca_giratoria,roca_360_vertical,web,bomba_area", 1, 1),
            (52, "roca,roca_giratoria,roca_360,roca_movimiento,enemigo_02", 2, 0),
        ]
        for level, kinds, enemies, lightning in cases:
            with self.subTest(level=level, kinds=kinds):
                change = {"kinds": kinds, "enemies": str(enemies), "lightning": str(lightning)}
                laid = {k for k, _, _ in self.build(level, **change)}
                row = dict(gen_courses.courses.curve()[level], **change)
                self.assertLessEqual(gen_courses.courses.row_kinds(row), laid)

    def test_a_kind_met_for_the_first_time_comes_first_and_alone(self):
        placed = self.build(11)  # the first lightning
        harm = [(k, x) for k, x, _ in placed if k in gen_courses.courses.weights()]
        first = min(x for k, x in harm if k == "obj_advertencia_rayo")
        self.assertEqual(min(x for _, x in harm), first)
        others = [x for k, x in harm if k != "obj_advertencia_rayo"]
        self.assertTrue(all(abs(x - first) >= gen_courses.ROOM for x in others), first)

    def test_a_row_too_short_for_its_kinds_fails_naming_the_row(self):
        with self.assertRaises(gen_courses.RowError) as caught:
            self.build(31, seconds="8", kinds="roca,roca_giratoria,roca_360_vertical,web,bomba_area")
        self.assertIn("the row of level 31", str(caught.exception))
        self.assertIn("no room left for", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
