#!/usr/bin/env python3
"""Fails when a source file includes a header from a layer it does not sit on, or SDL outside it.

The layer order is the numbered list under "### The layer order" in docs/ARCHITECTURE.md: each
line names its folders and sits on the line above it, or on the folders named after "on". A
file may include headers of its own folder and of every folder its folder sits on, directly or
through another; folders of one line stay out of each other. The build reads the same list
(--sits-on) to link each layer's library with just the layers it sits on.

Usage: check_layers.py [SRC_DIR [ARCHITECTURE_MD]]   (default: the src/ and docs/ beside tools/)
       check_layers.py --sits-on [ARCHITECTURE_MD]   (prints "folder below..." lines; "." is src/)
"""
import os
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADING = "### The layer order"
ITEM = re.compile(r"^\d+\.\s+(.*)$")
NAME = re.compile(r"`([^`]+/)`")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
# SDL's own headers and those of its companion libraries: <SDL.h>, <SDL_ttf.h>, <SDL2/SDL.h>.
SDL_HEADER = re.compile(r"^(SDL2/|SDL[A-Za-z0-9_]*\.h$)")
# The engine's backend and the hosts that drive it; the game and the headless program never
# see SDL, so a run without a window loads none of it.
SDL_FOLDERS = ("runtime/sdl", "desktop", "web")


class LayerOrder:
    """The folders in order, what each sits on directly, and all it may include."""

    def __init__(self, lines: list[tuple[list[str], list[str]]]):
        self.direct: dict[str, list[str]] = {}
        self.line: dict[str, int] = {}
        above: list[str] = []
        for number, (folders, below) in enumerate(lines, 1):
            for folder in folders:
                if folder in self.direct:
                    raise ValueError(f"{folder or 'src'}/ is listed twice")
                self.direct[folder] = below if below else above
                self.line[folder] = number
            above = folders
        for folder, below in self.direct.items():
            for other in below:
                if other not in self.direct or self.line[other] >= self.line[folder]:
                    raise ValueError(f"{folder or 'src'}/ sits on {other}/, which is not listed "
                                     "above it")
        self.sees: dict[str, set[str]] = {}
        for folder in self.direct:  # listed lowest first, so every folder below is done
            seen = set(self.direct[folder])
            for other in self.direct[folder]:
                seen |= self.sees[other]
            self.sees[folder] = seen


def read_order(doc: pathlib.Path) -> LayerOrder:
    """Parses the numbered list under the layer order heading."""
    text = doc.read_text(encoding="utf-8").splitlines()
    if HEADING not in text:
        raise ValueError(f"{doc}: no '{HEADING}' heading")
    lines = []
    for line in text[text.index(HEADING) + 1:]:
        if line.startswith("#"):
            break
        match = ITEM.match(line)
        if not match:
            if lines and line.strip():
                break  # the text after the list
            continue
        own, _, below = match.group(1).partition(" on ")
        lines.append(([name_of(n) for n in NAME.findall(own)],
                      [name_of(n) for n in NAME.findall(below)]))
    if not lines:
        raise ValueError(f"{doc}: no numbered list under '{HEADING}'")
    try:
        return LayerOrder(lines)
    except ValueError as e:
        raise ValueError(f"{doc}: {e}") from None


def name_of(written: str) -> str:
    """A folder as the list writes it ("level/", "src/") to its path under src/ ("level", "")."""
    folder = written.rstrip("/")
    return "" if folder == "src" else folder


def folder_of(order: LayerOrder, relative: pathlib.PurePosixPath) -> str:
    """The listed folder a path under src/ belongs to: its longest listed prefix."""
    parts = relative.parent.parts
    if not parts and "" in order.direct:
        return ""
    for n in range(len(parts), 0, -1):
        name = "/".join(parts[:n])
        if name in order.direct:
            return name
    raise KeyError(str(relative))


def resolve(src: pathlib.Path, including: pathlib.PurePosixPath, quote: str,
            target: str) -> pathlib.PurePosixPath | None:
    """The project header an include names, as a path under src/, as the compiler finds it: a
    quoted name beside the including file first, then any name under src/."""
    candidates = [including.parent / target] if quote == '"' else []
    candidates.append(pathlib.PurePosixPath(target))
    for candidate in candidates:
        normal = pathlib.PurePosixPath(os.path.normpath(candidate))
        if normal.parts and normal.parts[0] != ".." and (src / normal).is_file():
            return normal
    return None


def check(src: pathlib.Path, order: LayerOrder) -> list[str]:
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = pathlib.PurePosixPath(path.relative_to(src).as_posix())
        try:
            own = folder_of(order, relative)
        except KeyError:
            problems.append(f"{relative}: folder has no layer; add it to the layer order in "
                            "docs/ARCHITECTURE.md")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, written = match.groups()
            if SDL_HEADER.match(written) and own not in SDL_FOLDERS:
                problems.append(f"{relative}:{number}: {own or 'src'} includes {written}; only "
                                f"{', '.join(SDL_FOLDERS)} may see SDL")
                continue
            target = resolve(src, relative, quote, written)
            if target is None:
                continue  # a system or third-party header
            try:
                other = folder_of(order, target)
            except KeyError:
                continue  # reported as a file of its own
            if other != own and other not in order.sees[own]:
                problems.append(f"{relative}:{number}: {own or 'src'} (line {order.line[own]}) "
                                f"includes {target} from {other or 'src'} (line "
                                f"{order.line[other]}), which it does not sit on")
    return problems


def main(args: list[str]) -> int:
    try:
        if args[:1] == ["--sits-on"]:
            order = read_order(pathlib.Path(args[1]) if len(args) > 1 else
                               ROOT / "docs" / "ARCHITECTURE.md")
            for folder, below in order.direct.items():
                print(" ".join([folder or "."] + below))
            return 0
        src = pathlib.Path(args[0]) if args else ROOT / "src"
        order = read_order(pathlib.Path(args[1]) if len(args) > 1 else
                           ROOT / "docs" / "ARCHITECTURE.md")
    except (OSError, ValueError) as e:
        print(e, file=sys.stderr)
        return 2
    problems = check(src, order)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
