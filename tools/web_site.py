#!/usr/bin/env python3
"""Assembles the browser build's site: the page, the compiled game, the first download (every
asset file the menu needs, packed into menu.data) and the files that come after the first
frame (the atlases of the other screens), with a service worker that caches all of it."""

import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

# The first screen draws only from these atlases; the others are fetched once it is up.
MENU_ATLASES = {"atlas_backdrop.png", "atlas_clouds.png", "atlas_menu.png", "atlas_languages.png"}
PACKAGER = "/usr/share/emscripten/tools/file_packager.py"


def later_files(assets):
    sprites = os.path.join(assets, "sprites")
    names = sorted(n for n in os.listdir(sprites) if n.endswith(".png") and n not in MENU_ATLASES)
    return [f"sprites/{n}" for n in names]


def pack_first_download(assets, out, later):
    with tempfile.TemporaryDirectory() as stage:
        root = os.path.join(stage, "assets")
        shutil.copytree(assets, root, ignore=shutil.ignore_patterns("README.md", "LICENSE"))
        for rel in later:
            os.remove(os.path.join(root, rel))
        subprocess.run([sys.executable, PACKAGER, os.path.join(out, "menu.data"),
                        "--preload", f"{root}@/assets", "--no-node",
                        "--js-output=" + os.path.join(out, "menu.data.js")],
                       check=True, stdout=subprocess.DEVNULL)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--build", required=True, help="the Emscripten build folder")
    ap.add_argument("--assets", required=True)
    ap.add_argument("--page", required=True, help="the page's own files")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()

    shutil.rmtree(a.out, ignore_errors=True)
    os.makedirs(a.out)
    for name in os.listdir(a.page):
        shutil.copy(os.path.join(a.page, name), a.out)
    for name in ("updraft.js", "updraft.wasm"):
        shutil.copy(os.path.join(a.build, name), a.out)
    later = later_files(a.assets)
    pack_first_download(a.assets, a.out, later)
    for rel in later:
        os.makedirs(os.path.join(a.out, "assets", os.path.dirname(rel)), exist_ok=True)
        shutil.copy(os.path.join(a.assets, rel), os.path.join(a.out, "assets", rel))
    with open(os.path.join(a.out, "later.json"), "w") as f:
        json.dump([{"url": f"assets/{rel}", "path": f"/assets/{rel}"} for rel in later], f)

    # The service worker caches every file of the site under a name that changes with them.
    files = sorted(os.path.relpath(os.path.join(d, n), a.out)
                   for d, _, ns in os.walk(a.out) for n in ns if n != "sw.js")
    digest = hashlib.sha256()
    for rel in files:
        with open(os.path.join(a.out, rel), "rb") as f:
            digest.update(rel.encode() + f.read())
    sw = os.path.join(a.out, "sw.js")
    with open(sw) as f:
        text = f.read()
    text = text.replace("__VERSION__", "updraft-" + digest.hexdigest()[:12])
    text = text.replace("__FILES__", json.dumps(["./"] + [f for f in files if f != "index.html"]))
    with open(sw, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
