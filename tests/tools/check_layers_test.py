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


def run_check(src: pathlib.Path, *more: str) -> subprocess.CompletedProcess:
    return subprocess.run([sys.executable, str(CHECK), str(src), *more], capture_output=True,
                          text=True)


# A few headers of the real folders, enough for includes to name project files.
TINY_TREE = {
    "runtime/world.h": "",
    "runtime/world.cpp": '#include "runtime/world.h"\n',
    "runtime/headless/recorders.h": '#include "runtime/world.h"\n',
    "runtime/sdl/renderer.h": "#include <SDL.h>\n#include <SDL2/SDL_ttf.h>\n",
    "i18n/labels.cpp": "",
    "state/save.cpp": '#include "i18n/../runtime/world.h"\n',
    "common/drift.h": "",
    "hazards/fields.h": "",
    "hazards/rocks.cpp": '#include "fields.h"\n#include "../common/drift.h"\n',
    "planes/roster.cpp": "#include <common/drift.h>\n",
    "level/nivel.h": "",
    "level/nivel.cpp": '#include "nivel.h"\n',
    "app/headless.h": '#include "runtime/headless/recorders.h"\n#include "level/nivel.h"\n',
    "desktop/host.cpp": '#include <SDL_image.h>\n#include "runtime/sdl/renderer.h"\n',
    "web/web_host.cpp": '#include <SDL.h>\n#include "runtime/headless/recorders.h"\n',
    "main.cpp": '#include "app/headless.h"\n#include <dlfcn.h>\n',
}


def plant_tree(root: pathlib.Path, extra: dict[str, str]) -> pathlib.Path:
    src = root / "src"
    for file, text in {**TINY_TREE, **extra}.items():
        (src / file).parent.mkdir(parents=True, exist_ok=True)
        (src / file).write_text(text)
    return src


class CheckLayers(unittest.TestCase):
    def test_the_source_tree_passes(self):
        result = run_check(ROOT / "src")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_planted_includes_fail_with_file_and_line(self):
        cases = [
            ("runtime/world.cpp", '#include "app/game.h"', "runtime (line 1) includes app/game.h"),
            ("runtime/world.cpp", '#include "runtime/sdl/renderer.h"', "includes runtime/sdl/renderer.h"),
            ("hazards/rocks.cpp", '#include "level/nivel.h"', "hazards (line 6) includes level/nivel.h"),
            ("planes/roster.cpp", '#include "hazards/fields.h"', "planes (line 6) includes hazards"),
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

    def test_a_tiny_tree_that_keeps_the_order_passes(self):
        with tempfile.TemporaryDirectory() as tmp:
            result = run_check(plant_tree(pathlib.Path(tmp), {}))
            self.assertEqual(result.returncode, 0, result.stderr)

    def test_climbs_however_written_and_sdl_outside_the_backend_fail(self):
        cases = [
            # A climb the compiler cannot see: resolved beside the including file.
            ("hazards/rocks.cpp", '#include "../level/nivel.h"', "hazards (line 6) includes level/nivel.h"),
            ("runtime/world.cpp", '#include "headless/recorders.h"',
             "includes runtime/headless/recorders.h"),
            ("hazards/rocks.cpp", "#include <level/nivel.h>", "includes level/nivel.h"),
            ("hazards/rocks.cpp", '#include"level/nivel.h"', "includes level/nivel.h"),
            ("hazards/rocks.cpp", "  #  include<level/nivel.h>", "includes level/nivel.h"),
            # The game sees neither the backend nor the recording stand-ins.
            ("state/save.cpp", '#include "runtime/sdl/renderer.h"', "includes runtime/sdl/renderer.h"),
            ("i18n/labels.cpp", '#include "runtime/headless/recorders.h"',
             "includes runtime/headless/recorders.h"),
            ("runtime/sdl/renderer.h", '#include "runtime/headless/recorders.h"',
             "includes runtime/headless/recorders.h"),
            ("desktop/host.cpp", '#include "web/web_host.cpp"', "includes web/web_host.cpp"),
            ("level/nivel.cpp", "#include <SDL2/SDL.h>", "level includes SDL2/SDL.h"),
            ("level/nivel.cpp", "#include <SDL.h>", "level includes SDL.h"),
            ("state/save.cpp", '#include "SDL_image.h"', "state includes SDL_image.h"),
            ("runtime/world.cpp", "#include <SDL_mixer.h>", "runtime includes SDL_mixer.h"),
            # The headless program stays free of SDL, so a run without a window loads none of it.
            ("main.cpp", "#include <SDL.h>", "src includes SDL.h"),
        ]
        for file, include, reason in cases:
            with self.subTest(file=file, include=include), tempfile.TemporaryDirectory() as tmp:
                src = plant_tree(pathlib.Path(tmp), {file: TINY_TREE[file] + "\n" + include + "\n"})
                result = run_check(src)
                self.assertEqual(result.returncode, 1, result.stderr)
                line = TINY_TREE[file].count("\n") + 2
                self.assertIn(f"{file}:{line}: ", result.stderr)
                self.assertIn(reason, result.stderr)

    def test_the_order_is_read_from_the_architecture_notes(self):
        doc = ROOT / "docs" / "ARCHITECTURE.md"
        result = subprocess.run([sys.executable, str(CHECK), "--sits-on", str(doc)],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        sits_on = {line.split()[0]: line.split()[1:] for line in result.stdout.splitlines()}
        # Every folder with sources has a library, and each line sits on what the notes say.
        folders = {p.parent.relative_to(ROOT / "src").as_posix()
                   for p in (ROOT / "src").rglob("*.cpp")}
        self.assertEqual(set(sits_on), folders)
        self.assertEqual(sits_on["runtime"], [])
        self.assertEqual(sits_on["i18n"], ["runtime"])
        self.assertEqual(sits_on["level"], ["planes", "hazards", "bosses"])
        self.assertEqual(sits_on["app"], ["level", "screens", "runtime/headless"])

    def test_an_order_that_does_not_read_fails_with_the_reason(self):
        cases = [
            ("1. `runtime/`\n2. `state/` on `level/`\n3. `level/`\n",
             "state/ sits on level/, which is not listed above it"),
            ("1. `runtime/`\n2. `level/`, `runtime/`\n", "runtime/ is listed twice"),
            ("No list here.\n", "no numbered list"),
        ]
        for order, reason in cases:
            with self.subTest(order=order), tempfile.TemporaryDirectory() as tmp:
                doc = pathlib.Path(tmp) / "ARCHITECTURE.md"
                doc.write_text("# Architecture\n\n### The layer order\n\n" + order)
                src = plant_tree(pathlib.Path(tmp), {})
                result = run_check(src, str(doc))
                self.assertEqual(result.returncode, 2)
                self.assertIn(f"{doc}: {reason}", result.stderr)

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
