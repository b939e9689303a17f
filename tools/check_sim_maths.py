#!/usr/bin/env python3
"""Fails when the simulation calls the C library's transcendental functions.

glibc and the browser's musl round sin, cos, atan2, hypot, pow, exp, log... differently, so a
replay recorded on one host would drift apart on another. The simulation uses its own
functions (src/runtime/sim_math.h) instead; only the drawing code (runtime/sdl) and the hosts
(desktop, web) may call the C library's. Square roots, fmod, floor and the like are exactly
rounded everywhere and allowed.

Usage: check_sim_maths.py [SRC_DIR]   (default: the src/ folder beside tools/)
"""
import pathlib
import re
import sys

DRAWING = ("runtime/sdl", "desktop", "web")
NAMES = ("sin cos tan asin acos atan atan2 sinh cosh tanh asinh acosh atanh exp exp2 expm1 log "
         "log2 log10 log1p logb pow cbrt hypot erf erfc tgamma lgamma").split()
NAME = r"(?:%s)[fl]?" % "|".join(NAMES)
# std::sin anywhere (a call or a function pointer), or a bare sin( that is no member, no other
# namespace's and no definition of its own.
CALL = re.compile(r"\bstd::(%s)\b|(?<![\w:.>])(?<!double )(%s)\s*\(" % (NAME, NAME))
COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def blank(match: re.Match) -> str:
    return re.sub(r"[^\n]", " ", match.group(0))


def check(src: pathlib.Path) -> list[str]:
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src).as_posix()
        if relative.startswith(tuple(d + "/" for d in DRAWING)):
            continue
        code = COMMENT_OR_TEXT.sub(blank, path.read_text(encoding="utf-8"))
        for number, line in enumerate(code.splitlines(), 1):
            for match in CALL.finditer(line):
                name = match.group(1) or match.group(2)
                problems.append(f"{relative}:{number}: the simulation calls the C library's {name}; "
                                f"use runtime/sim_math.h, which every host rounds alike")
    return problems


def main() -> int:
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src"
    problems = check(src)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
