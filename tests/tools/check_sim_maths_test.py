#!/usr/bin/env python3
"""The simulation's maths check passes on the real tree and fails on planted C library calls."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "tools" / "check_sim_maths.py"


def run_check(src: pathlib.Path) -> subprocess.CompletedProcess:
    return subprocess.run([sys.executable, str(CHECK), str(src)], capture_output=True, text=True)


class CheckSimMaths(unittest.TestCase):
    def test_the_source_tree_passes(self):
        result = run_check(ROOT / "src")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_planted_calls_fail_with_file_and_line(self):
        cases = [
            ("runtime/geometry.cpp", "double f(double a) { return std::sin(a); }", "sin"),
            ("hazards/rocks.cpp", "double f(double a) { return std::pow(a, 1.5); }", "pow"),
            ("bosses/boss.h", "inline double f(double a) { return atan2f(a, 1.0f); }", "atan2f"),
            ("app/game.cpp", "double (*f)(double) = std::exp;", "exp"),
        ]
        for file, code, name in cases:
            with self.subTest(file=file, code=code), tempfile.TemporaryDirectory() as tmp:
                src = pathlib.Path(tmp) / "src"
                shutil.copytree(ROOT / "src", src)
                target = src / file
                target.write_text(target.read_text() + "\n// the game's own\n" + code + "\n")
                result = run_check(src)
                self.assertEqual(result.returncode, 1)
                self.assertIn(f"{file}:", result.stderr)
                self.assertIn(f"the C library's {name};", result.stderr)

    def test_drawing_comments_and_the_own_functions_pass(self):
        cases = [
            ("runtime/sdl/renderer.cpp", "double f(double a) { return std::sin(a); }"),
            ("web/main.cpp", "double f(double a) { return std::cos(a); }"),
            ("runtime/geometry.cpp", "// std::sin(a) rounds differently on each host\nconst char* s = \"log(\";"),
            ("planes/roster.cpp", "double f(double a) { return rt::sim::hypot(a, a) + std::sqrt(a); }"),
        ]
        for file, code in cases:
            with self.subTest(file=file, code=code), tempfile.TemporaryDirectory() as tmp:
                src = pathlib.Path(tmp) / "src"
                shutil.copytree(ROOT / "src", src)
                target = src / file
                target.write_text(target.read_text() + "\n" + code + "\n")
                result = run_check(src)
                self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
