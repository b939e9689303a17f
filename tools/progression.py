#!/usr/bin/env python3
"""What a player has on reaching each boss, if they fly every course before it as the committed
flights do and take the coins those flights take.

Coins are never spent: the coin total alone opens the planes and gives the extra lives and the
fire rate, at the thresholds of the plane selection screen (src/screens/plane_select.cpp). The
player is taken to reach each boss with the coins of the poorest of the three seeds' flights of
every course before it (tests/fixtures/levels/flights.tsv; the bosses' own coins are left out),
and to choose the newest plane those coins open.

  tools/progression.py          the table for docs/LEVELS.md
  tools/progression.py --tsv    level, coins, plane, lives, fast fire: what the boss flights
                                start from (tools/plan_boss_flights.sh)
"""
import csv
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FLIGHTS = ROOT / "tests/fixtures/levels/flights.tsv"
CURVE = ROOT / "tools/levels/curve.tsv"
PANELS = ROOT / "src/screens/plane_select.cpp"
BOSS_LEVELS = [n for n in range(5, 131, 5) if n != 105]  # the bosses with a level scene

PANEL = re.compile(r'\{"obj_seleccion_avion_(\w+)",\s*(\d+),\s*(\d+)')


def thresholds():
    """(planes {plane: coins}, lives [coins], fast fire coins) from the panel table."""
    planes, lives, fast = {}, [], None
    for name, plane, coins in PANEL.findall(PANELS.read_text()):
        if name.startswith("vida"):
            lives.append(int(coins))
        elif name.startswith("velocidad"):
            fast = int(coins)
        else:
            planes[int(plane)] = int(coins)
    if len(planes) != 12 or len(lives) != 3 or fast is None:
        sys.exit(f"{PANELS}: expected 12 planes, 3 lives and the fire rate in the panel table")
    return planes, sorted(lives), fast


def course_coins():
    """{level: the fewest coins any seed's flight of that course took}."""
    out = {}
    with FLIGHTS.open() as f:
        for row in csv.DictReader(f, delimiter="\t"):
            level, coins = int(row["level"]), int(row["coins"])
            if level % 5 == 0:
                continue
            out[level] = min(out.get(level, coins), coins)
    return out


def courses():
    """The course levels of the difficulty curve."""
    lines = [l for l in CURVE.read_text().splitlines() if l and not l.startswith("#")]
    return [int(l.split("\t")[0]) for l in lines[1:]]


def progression():
    planes, lives, fast = thresholds()
    coins = course_coins()
    for boss in BOSS_LEVELS:
        missing = [n for n in courses() if n < boss and n not in coins]
        if missing:
            sys.exit(f"{FLIGHTS}: no flight of level {missing[0]}, which comes before boss {boss}")
        total = sum(c for n, c in coins.items() if n < boss)
        plane = max(p for p, need in planes.items() if total >= need)
        yield boss, total, plane, sum(total >= need for need in lives), int(total >= fast)


def main():
    rows = list(progression())
    if sys.argv[1:] == ["--tsv"]:
        for row in rows:
            print("\t".join(map(str, row)))
        return
    if sys.argv[1:]:
        sys.exit(__doc__)
    print("| Boss level | Coins | Plane | Extra lives | Fast fire |")
    print("|---|---|---|---|---|")
    for boss, total, plane, lives, quick in rows:
        print(f"| {boss} | {total} | {plane} | {lives} | {'yes' if quick else 'no'} |")


if __name__ == "__main__":
    main()
