#!/usr/bin/python3
"""Writes the level table of docs/LEVELS.md and the plot docs/screenshots/curve.png.

    /usr/bin/python3 tools/level_report.py      (Debian's python, for python3-matplotlib)

Reads the course files, their rows of tools/levels/curve.tsv (the landscape) and the planner's
report of the committed flights, tests/fixtures/levels/flights.tsv (tools/plan_flights.sh). The
boss levels come from the report of the boss flights, tests/fixtures/levels/boss_flights.tsv
(tools/plan_boss_flights.sh): their s is the longest of the three fights, in seconds.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels"))
import courses  # noqa: E402

FLIGHTS = os.path.join(courses.ROOT, "tests", "fixtures", "levels", "flights.tsv")
BOSS_FLIGHTS = os.path.join(courses.ROOT, "tests", "fixtures", "levels", "boss_flights.tsv")
DOC = os.path.join(courses.ROOT, "docs", "LEVELS.md")
PLOT = os.path.join(courses.ROOT, "docs", "screenshots", "curve.png")
BEGIN, END = "<!-- level table: tools/level_report.py -->", "<!-- end of level table -->"

# Table columns: heading and the kinds it counts.
COLUMNS = [
    ("rocks", ("obj_roca", "obj_roca_giratoria")),
    ("moving", ("obj_roca_movimiento",)),
    ("solid", ("obj_roca_360", "obj_roca_360_vertical")),
    ("bombs", ("obj_bomba_area",)),
    ("webs", ("obj_web",)),
    ("enemies", ("obj_enemigo_01", "obj_enemigo_02")),
    ("lightning", ("obj_advertencia_rayo",)),
    ("crates", ("obj_caja_powerups",)),
    ("coins", ("obj_monedas",)),
]


# How the plot names a kind where it is first met.
NAMES = {
    "obj_roca_movimiento": "moving rock", "obj_bomba_area": "bomb", "obj_roca_360": "solid rock",
    "obj_enemigo_01": "enemy", "obj_advertencia_rayo": "lightning", "obj_roca_360_vertical": "bouncing solid",
    "obj_enemigo_02": "holding enemy",
}


def flights(path=FLIGHTS):
    out = {}
    for r in courses.read_tsv(path):
        out[(int(r["level"]), int(r["seed"]))] = r
    return out


def boss_rows(curve):
    """One row per boss level that has a fight in the report, in the landscape of its scene."""
    fought = flights(BOSS_FLIGHTS) if os.path.exists(BOSS_FLIGHTS) else {}
    out = []
    for level in sorted({n for n, _ in fought}):
        passes = [fought.get((level, s)) for s in (1, 2, 3)]
        won = [p for p in passes if p and p["outcome"] == "room_nivel_completado"]
        out.append({
            "level": level,
            "theme": curve[max(n for n in curve if n < level)]["theme"],
            "seconds": max(int(p["frames"]) for p in won) / 60 if won else None,
            "closest": [int(p["closest"]) if p in won else None for p in passes],
            "boss": True,
        })
    return out


def rows():
    curve, flown, w = courses.curve(), flights(), courses.weights()
    out = []
    for level in sorted(curve):
        seconds, figure, counts = courses.figures(courses.scene_path(level), w)
        passes = [flown.get((level, s)) for s in (1, 2, 3)]
        out.append({
            "level": level,
            "theme": curve[level]["theme"],
            "seconds": seconds,
            "figure": figure,
            "counts": [sum(counts.get(k, 0) for k in kinds) for _, kinds in COLUMNS],
            "closest": [int(p["closest"]) if p and p["outcome"] == "room_nivel_completado" else None
                        for p in passes],
            "hand": courses.is_hand_made(courses.scene_path(level)),
            "kinds": {k for k in counts if k in w},
        })
    met = set()
    for r in out:
        r["new"] = sorted(r["kinds"] - met)
        met |= r["kinds"]
    return out


def table(data):
    head = ["level", "landscape", "s", "figure"] + [c for c, _ in COLUMNS] + ["closest pass (seeds 1, 2, 3)"]
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for r in sorted(data + boss_rows(courses.curve()), key=lambda r: r["level"]):
        closest = ", ".join("failed" if c is None else f"{c}" for c in r["closest"])
        if r.get("boss"):
            s = "-" if r["seconds"] is None else f"{r['seconds']:.0f}"
            cells = [f"{r['level']} (boss)", r["theme"], s, "-"] + ["-"] * len(COLUMNS) + [closest]
            lines.append("| " + " | ".join(cells) + " |")
            continue
        level = f"{r['level']}{' (hand-made)' if r['hand'] else ''}"
        cells = [level, r["theme"], f"{r['seconds']:.0f}", f"{r['figure']:.2f}"] + [str(n) for n in r["counts"]] + [closest]
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines)


def write_doc(data):
    with open(DOC) as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        raise SystemExit(f"{DOC}: the markers of the level table are missing")
    before, rest = text.split(BEGIN, 1)
    after = rest.split(END, 1)[1]
    with open(DOC, "w") as f:
        f.write(before + BEGIN + "\n" + table(data) + "\n" + END + after)


def plot(data):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    order = list(range(len(data)))
    labels = [r["level"] for r in data]
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(11, 6.5), sharex=True, gridspec_kw={"height_ratios": [3, 2]})
    top.plot(order, [r["figure"] for r in data], "o-", ms=3, color="#c0392b", label="difficulty figure (weighted hazards a second)")
    top.scatter([i for i in order if data[i]["hand"]], [data[i]["figure"] for i in order if data[i]["hand"]],
                s=40, facecolors="none", edgecolors="#1c1b2e", label="hand-made course", zorder=3)
    # Where each kind is first met, level 1's aside.
    for i in order:
        if data[i]["new"] and i:
            names = ", ".join(NAMES.get(k, k) for k in data[i]["new"])
            top.axvline(i, color="#999", lw=0.6, ls=":")
            top.text(i + 0.3, 0.97, names, rotation=90, ha="left", va="top", fontsize=7, color="#1c1b2e",
                     transform=top.get_xaxis_transform())
    top.set_ylabel("figure")
    top.set_ylim(0, 1.15 * max(r["figure"] for r in data))
    top.grid(alpha=0.3)
    top.legend(loc="upper center", fontsize=8)
    for s, mark in zip((1, 2, 3), ("v", "^", "s")):
        ys = [r["closest"][s - 1] for r in data]
        bottom.scatter([i for i, y in zip(order, ys) if y is not None], [y for y in ys if y is not None],
                       s=10, marker=mark, label=f"seed {s}")
    bottom.axhline(12, color="#c0392b", lw=0.8, ls="--", label="floor past level 4")
    bottom.set_ylabel("closest pass, px")
    bottom.grid(alpha=0.3)
    bottom.legend(loc="upper right", fontsize=8, ncol=4)
    ticks = [i for i, n in enumerate(labels) if n in (1, 21, 41, 61, 81, 100, 108, 129)]
    bottom.set_xticks(ticks, [str(labels[i]) for i in ticks])
    bottom.set_xlabel("course, in play order (level number)")
    # The landscapes' bands behind both plots.
    start, band = 0, 0
    for i in range(1, len(data) + 1):
        if i == len(data) or data[i]["theme"] != data[start]["theme"]:
            for ax in (top, bottom):
                ax.axvspan(start - 0.5, i - 0.5, color="#000", alpha=0.06 if band % 2 else 0.0)
            band += 1
            top.text((start + i - 1) / 2, 0.05, data[start]["theme"], ha="center", fontsize=8, color="#555",
                     transform=top.get_xaxis_transform())
            start = i
    fig.suptitle("The courses: difficulty and the planner's closest pass")
    fig.tight_layout()
    fig.savefig(PLOT, dpi=90)


if __name__ == "__main__":
    data = rows()
    write_doc(data)
    plot(data)
    print(f"{DOC}: {len(data)} courses; {PLOT}")
