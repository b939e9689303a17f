#!/usr/bin/env python3
"""The layer check passes on the real tree and fails on a planted upward include."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "tools" / "check_layers.py"


def run_check(src: pathlib.Path) -> subprocess.CompletedProcess:
    return subprocess.run([sys.executable, str(CHECK), str(src)], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_the_source_tree_passes(self):
        result = run_check(ROOT / "src")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_planted_includes_fail_with_file_and_line(self):
        cases = [
            ("runtime/world.cpp", '#include "app/game.h"', "runtime (layer 0) includes app/game.h"),
            ("runtime/world.cpp", '#include "runtime/sdl/renderer.h"', "includes runtime/sdl/renderer.h"),
            ("hazards/rocks.cpp", '#include "level/nivel.h"', "hazards (layer 5) includes level/nivel.h"),
            ("planes/roster.cpp", '#include "hazards/fields.h"', "planes (layer 5) includes hazards"),
        ]
        for file, include, reason in cases:
            with self.subTest(file=file, include=include), tempfile.TemporaryDirectory() as tmp:
                src = pathlib.Path(tmp) / "src"
                shutil.copytree(ROOT / "src", src)
                target = src / file
                target.write_text(target.read_text() + include + "\n")
                result = run_check(src)
                self.assertEqual(result.returncode, 1)
                self.assertIn(f"{file}:", result.stderr)
                self.assertIn(reason, result.stderr)

    def test_a_folder_without_a_layer_fails(self):
        with tempfile.TemporaryDirectory() as tmp:
            src = pathlib.Path(tmp) / "src"
            (src / "gadgets").mkdir(parents=True)
            (src / "gadgets" / "x.cpp").write_text("int x;\n")
            result = run_check(src)
            self.assertEqual(result.returncode, 1)
            self.assertIn("gadgets/x.cpp: folder has no layer", result.stderr)


if __name__ == "__main__":
    unittest.main()
