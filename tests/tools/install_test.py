#!/usr/bin/env python3
"""`cmake --install` lays the game out under a prefix, and the installed game plays from any
folder, even after the whole prefix is moved, with what a desktop needs to list it.

Usage: install_test.py CMAKE BUILD_DIR BINDIR APP_ID VERSION   (BINDIR relative to the prefix)
Needs appstreamcli (Debian package appstream) and desktop-file-validate (desktop-file-utils)."""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

CMAKE, BUILD, BINDIR, APP_ID, VERSION = sys.argv[1:6]
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG"
    return struct.unpack(">II", head[16:24])


class InstalledGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="updraft-install-")
        cls.prefix = os.path.join(cls.tmp, "prefix")
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", cls.prefix], check=True,
                       stdout=subprocess.DEVNULL)
        # Far from the build and the source tree, and from the folder it was installed to.
        cls.moved = os.path.join(cls.tmp, "moved")
        shutil.copytree(cls.prefix, cls.moved, symlinks=True)
        cls.elsewhere = os.path.join(cls.tmp, "elsewhere")
        os.makedirs(cls.elsewhere)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def run_game(self, prefix, *args):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        return subprocess.run([os.path.join(prefix, BINDIR, "updraft"), *args], cwd=self.elsewhere,
                              env=env, capture_output=True, text=True, timeout=120)

    def test_plays_headless_from_another_folder_wherever_the_prefix_lies(self):
        for prefix in (self.prefix, self.moved):
            run = self.run_game(prefix, "--headless", "--frames", "60")
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(json.loads(run.stdout)["frames"], 60)

    def test_opens_its_window_from_the_installed_module(self):
        data = os.path.join(self.tmp, "data")
        run = self.run_game(self.moved, "--frames", "30", "--data-dir", data)
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_uses_its_installed_assets_and_no_others(self):
        broken = os.path.join(self.tmp, "broken")
        shutil.copytree(self.prefix, broken, symlinks=True)
        os.remove(os.path.join(broken, "share", "games", "updraft", "config", "game.cfg"))
        run = self.run_game(broken, "--headless", "--frames", "1")
        self.assertEqual(run.returncode, 1)
        self.assertIn("no asset folder found", run.stderr)
        self.assertIn(os.path.join(broken, "share", "games", "updraft"), run.stderr)

    def test_prints_its_version(self):
        run = self.run_game(self.prefix, "--version")
        self.assertEqual((run.returncode, run.stdout), (0, f"updraft {VERSION}\n"))

    def test_installs_the_game_alone(self):
        self.assertEqual(os.listdir(os.path.join(self.prefix, BINDIR)), ["updraft"])
        for dirpath, _, names in os.walk(self.prefix):
            for name in names:
                self.assertFalse(name.startswith(("test_", "bench_", "plan_flight")),
                                 os.path.join(dirpath, name))

    def test_desktop_entry_and_appstream_description_validate(self):
        share = os.path.join(self.prefix, "share")
        desktop = os.path.join(share, "applications", f"{APP_ID}.desktop")
        run = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
        self.assertEqual((run.returncode, run.stdout), (0, ""))
        metainfo = os.path.join(share, "metainfo", f"{APP_ID}.metainfo.xml")
        run = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        with open(desktop) as f:
            self.assertIn("Icon=updraft\n", f.read())

    def test_icons_come_in_every_size_and_the_licence_is_shipped(self):
        icons = os.path.join(self.prefix, "share", "icons", "hicolor")
        for size in ICON_SIZES:
            path = os.path.join(icons, f"{size}x{size}", "apps", "updraft.png")
            self.assertEqual(png_size(path), (size, size))
        doc = os.path.join(self.prefix, "share", "doc", "updraft")
        self.assertTrue(os.listdir(doc))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
