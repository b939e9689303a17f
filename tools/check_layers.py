#!/usr/bin/env python3
"""Fails when a source file includes a header from a higher layer of the game.

Folders under src/ are ranked from the engine up to the hosts. A file may include headers of its
own folder and of folders ranked below it; folders of the same rank stay out of each other. The
order is written in docs/ARCHITECTURE.md.

Usage: check_layers.py [SRC_DIR]   (default: the src/ folder beside tools/)
"""
import pathlib
import re
import sys

# Lower numbers sit lower; a folder may include only folders with a lower number (or itself).
RANKS = {
    "runtime": 0,
    "runtime/sdl": 1,
    "i18n": 2,
    "state": 3,
    "ads": 4,
    "common": 4,
    "planes": 5,
    "hazards": 5,
    "bosses": 5,
    "level": 6,
    "screens": 6,
    "app": 7,
    "host": 8,  # what the window and the page share
    "desktop": 9,
    "web": 9,
    "": 10,  # src/main.cpp
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(relative: pathlib.PurePosixPath) -> str:
    """The ranked folder a path under src/ belongs to: its longest ranked prefix."""
    parts = relative.parent.parts
    if parts[:2] == ("runtime", "headless"):
        return "runtime"  # the recording stand-ins are part of the engine itself
    if not parts:
        return ""
    for n in range(len(parts), 0, -1):
        name = "/".join(parts[:n])
        if name in RANKS:
            return name
    raise KeyError(str(relative))


def check(src: pathlib.Path) -> list[str]:
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = pathlib.PurePosixPath(path.relative_to(src).as_posix())
        try:
            own = folder_of(relative)
        except KeyError:
            problems.append(f"{relative}: folder has no layer; add it to tools/check_layers.py")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = pathlib.PurePosixPath(match.group(1))
            if not (src / target).is_file():
                continue  # a system or third-party header
            other = folder_of(target)
            if other != own and RANKS[other] >= RANKS[own]:
                problems.append(f"{relative}:{number}: {own or 'src'} (layer {RANKS[own]}) includes "
                                f"{target} from {other or 'src'} (layer {RANKS[other]})")
    return problems


def main() -> int:
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src"
    problems = check(src)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
