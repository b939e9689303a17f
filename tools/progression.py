#!/usr/bin/env python3
"""What a player has on reaching each boss, if they fly every course before it as the committed
flights do and take the coins those flights take.

Coins are never spent: the coin total alone opens the planes and gives the extra lives and the
fire rate, at the thresholds of the plane selection screen (src/screens/plane_select.cpp). The
player is taken to reach each boss with the coins of the poorest of the three seeds' flights of
every course before it (tests/fixtures/levels/flights.tsv; the bosses' own coins are left out),
and to choose the newest plane those coins open.

  tools/progression.py          the boss table: each boss's starting state, and the length and
                                closest pass of its committed fights
                                (tests/fixtures/levels/boss_flights.tsv)
  tools/progression.py --doc    writes that table into docs/LEVELS.md
  tools/progression.py --tsv    level, coins, plane, lives, fast fire: what the boss flights
                                start from (tools/plan_boss_flights.sh)
  tools/progression.py --renote gives each committed boss flight the coin total of its level's
                                state where only that total changed, and prints the levels whose
                                plane, lives or fire rate changed: those are to be planned again
"""
import csv
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FLIGHTS = ROOT / "tests/fixtures/levels/flights.tsv"
CURVE = ROOT / "tools/levels/curve.tsv"
FIGHTS = ROOT / "tests/fixtures/levels/boss_flights.tsv"
DOC = ROOT / "docs/LEVELS.md"
BEGIN, END = "<!-- boss table: tools/progression.py -->", "<!-- end of boss table -->"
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


def reached(total, planes, lives, fast):
    """(newest plane, extra lives, fast fire) that a coin total opens."""
    plane = max(p for p, need in planes.items() if total >= need)
    return plane, sum(total >= need for need in lives), int(total >= fast)


def progression():
    limits = thresholds()
    coins = course_coins()
    for boss in BOSS_LEVELS:
        missing = [n for n in courses() if n < boss and n not in coins]
        if missing:
            sys.exit(f"{FLIGHTS}: no flight of level {missing[0]}, which comes before boss {boss}")
        total = sum(c for n, c in coins.items() if n < boss)
        yield (boss, total) + reached(total, *limits)


def fights():
    """{(level, seed): the planner's report line} of the committed boss flights."""
    if not FIGHTS.exists():
        return {}
    with FIGHTS.open() as f:
        return {(int(r["level"]), int(r["seed"])): r for r in csv.DictReader(f, delimiter="\t")}


FLIGHT_DIR = ROOT / "tests/fixtures/levels/flights"
NOTE = re.compile(r"^# replay (set avion|set monedas|save SEC1 global.monedas) (\S+)$", re.M)


def renote(rows):
    """Moves each boss flight whose start differs from its level's state by the coin total alone
    to the new total: the total decides only the plane, the lives and the fire rate, so the fight
    flies the same. Yields the levels where more than the total changed."""
    limits = thresholds()
    for boss, total, *state in rows:
        stale = False
        for seed in (1, 2, 3):
            path = FLIGHT_DIR / f"nivel_{boss:03d}_seed_{seed}.input"
            text = path.read_text() if path.exists() else ""
            notes = dict(NOTE.findall(text))
            if "set monedas" not in notes or "set avion" not in notes:
                stale = True
                continue
            old = float(notes["set monedas"])
            plane = int(notes["set avion"])
            if (plane, *reached(old, *limits)[1:]) != tuple(state):
                stale = True
                continue
            text = NOTE.sub(lambda m: f"# replay {m.group(1)} " +
                            (m.group(2) if m.group(1) == "set avion" else str(total)), text)
            text = re.sub(r"^(# Fights \S+ with plane \d+ and )\S+( coins)", rf"\g<1>{total}\2",
                          text, count=1, flags=re.M)
            path.write_text(text)
        if stale:
            yield boss


def table(rows):
    fought = fights()
    lines = ["| boss level | coins | plane | extra lives | fast fire | fight, frames (seeds 1, 2, 3) "
             "| closest pass, px |", "|---|---|---|---|---|---|---|"]
    for boss, total, plane, lives, quick in rows:
        runs = [fought.get((boss, s)) for s in (1, 2, 3)]
        won = [r if r and r["outcome"] == "room_nivel_completado" else None for r in runs]
        frames = ", ".join(r["frames"] if r else "not beaten" for r in won)
        closest = ", ".join(r["closest"] if r else "-" for r in won)
        lines.append(f"| {boss} | {total} | {plane} | {lives} | {'yes' if quick else 'no'} "
                     f"| {frames} | {closest} |")
    return "\n".join(lines)


def main():
    rows = list(progression())
    if sys.argv[1:] == ["--tsv"]:
        for row in rows:
            print("\t".join(map(str, row)))
    elif sys.argv[1:] == ["--renote"]:
        print(" ".join(map(str, renote(rows))))
    elif sys.argv[1:] == ["--doc"]:
        text = DOC.read_text()
        if BEGIN not in text or END not in text:
            sys.exit(f"{DOC}: the markers of the boss table are missing")
        before, rest = text.split(BEGIN, 1)
        DOC.write_text(before + BEGIN + "\n" + table(rows) + "\n" + END + rest.split(END, 1)[1])
    elif sys.argv[1:]:
        sys.exit(__doc__)
    else:
        print(table(rows))


if __name__ == "__main__":
    main()
