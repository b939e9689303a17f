#!/usr/bin/env python3
"""Measures the game against its peers side by side and writes docs/PERFORMANCE.md.

Run by tools/bench.sh, which installs the peers, builds, and starts the X server: this script
expects DISPLAY set and the build in BUILD (default build/). Every ratio is of two figures
taken in this one run, alternating the two programs, so that the machine's other load falls
on both alike; each figure is the median of its runs (the fastest, for the engine's own
benchmarks, whose runs have nothing else to wait for).
"""

import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, os.environ.get("BUILD", "build"))
GAME = os.path.join(BUILD, "updraft")
MINIMAL = os.path.join(BUILD, "bench", "minimal_window")
MINIMAL_MEDIA = os.path.join(BUILD, "bench", "minimal_window_media")
PEER = os.environ.get("PEER", "/usr/games/chromium-bsu")
TIME = "/usr/bin/time"
PEER_NAME = "chromium-bsu"
RENDERERS = ("opengl", "software")
TICK = os.sysconf("SC_CLK_TCK")
ROUNDS = int(os.environ.get("ROUNDS", "3"))
WARM, SPAN = 3.0, 5.0  # seconds before measuring, seconds measured

DATA = tempfile.mkdtemp(prefix="updraft-bench-")
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy")
LEVEL = ["--scene", "room_nivel_006", "--set", "nivel=6", "--set", "monedas=0", "--set", "avion=1",
         "--seed", "1",
         "--input", os.path.join(ROOT, "tests/fixtures/levels/flights/nivel_006_seed_1.input")]
WALK = ["--input", os.path.join(ROOT, "tests/fixtures/screens/first_play.input"), "--frames", "400"]


def log(*args):
    print(*args, file=sys.stderr, flush=True)


def game(renderer, *args):
    return [GAME, "--renderer", renderer, "--data-dir", DATA, *args]


def cpu_seconds(pid):
    """User and system time of every thread of the process so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def cpu_per_second(proc):
    """CPU seconds per wall second over the next SPAN seconds."""
    if proc.poll() is not None:
        sys.exit(f"bench_run.py: {' '.join(proc.args)} ended before it was measured")
    c0, t0 = cpu_seconds(proc.pid), time.monotonic()
    time.sleep(SPAN)
    if proc.poll() is not None:
        sys.exit(f"bench_run.py: {' '.join(proc.args)} ended while it was measured")
    return (cpu_seconds(proc.pid) - c0) / (time.monotonic() - t0)


def stop(proc):
    proc.terminate()
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def spawn(cmd):
    return subprocess.Popen(cmd, env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def ours_cpu(renderer, args):
    proc = spawn(game(renderer, *args, "--frames", "100000"))
    time.sleep(WARM)
    value = cpu_per_second(proc)
    stop(proc)
    return value


def peer_cpu():
    """The peer at its menu, then in play: Return on the menu starts a game."""
    proc = spawn([PEER, "--noaudio"])
    time.sleep(WARM)
    menu = cpu_per_second(proc)
    # With no window manager the window under the pointer has the keyboard.
    subprocess.run(["xdotool", "mousemove", "640", "512"], check=False)
    time.sleep(0.2)
    subprocess.run(["xdotool", "key", "Return"], check=False)
    time.sleep(2)
    play = cpu_per_second(proc)
    stop(proc)
    return menu, play


def peak_rss_mb(cmd):
    """The program's own largest resident size. The kernel counts a process's size before its
    exec into its peak, so the program is started by GNU time, a small C program, rather than
    from this Python process, whose own size would set a floor under every figure."""
    with tempfile.NamedTemporaryFile("r") as report:
        proc = subprocess.run([TIME, "-f", "%M", "-o", report.name, *cmd], env=ENV,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if proc.returncode != 0:
            sys.exit(f"bench_run.py: {' '.join(cmd)} failed")
        return int(report.read().split()[-1]) / 1024


def memory_split_mb(renderer):
    """Resident memory of the game well into level 6: its own pages and file pages."""
    proc = spawn(game(renderer, *LEVEL, "--frames", "100000"))
    time.sleep(WARM)
    out = {}
    if proc.poll() is not None:
        sys.exit(f"bench_run.py: {' '.join(proc.args)} ended before it was measured")
    with open(f"/proc/{proc.pid}/smaps_rollup") as f:
        for line in f:
            m = re.match(r"(Rss|Anonymous):\s+(\d+) kB", line)
            if m:
                out[m.group(1)] = int(m.group(2)) / 1024
    llvm = 0.0
    with open(f"/proc/{proc.pid}/smaps") as f:
        name = ""
        for line in f:
            if re.match(r"[0-9a-f]+-[0-9a-f]+ ", line):
                parts = line.split()
                name = parts[5] if len(parts) > 5 else ""
            elif line.startswith("Rss:") and "libLLVM" in name:
                llvm += int(line.split()[1]) / 1024
    stop(proc)
    return out.get("Anonymous", 0), out.get("Rss", 0) - out.get("Anonymous", 0), llvm


def first_frame_ms(cmd, **env):
    """Wall time from starting the process to its line saying the first frame is shown, and the
    part of its own count after its window and renderer were ready."""
    t0 = time.perf_counter()
    proc = subprocess.Popen(cmd, env=dict(ENV, **env), stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL,
                            text=True)
    after = 0.0
    for line in proc.stdout:
        m = re.search(r"first frame presented after ([\d.]+) ms \(window and renderer ready "
                      r"after ([\d.]+) ms\)", line)
        if m:
            after = float(m.group(1)) - float(m.group(2))
            break
    ms = (time.perf_counter() - t0) * 1000
    if proc.wait() != 0 or not after:
        sys.exit(f"bench_run.py: {' '.join(cmd)} did not report its first frame")
    return ms, after


def own_cache():
    """The size of the largest cache one processor has to itself, as the kernel names it."""
    try:
        with open("/sys/devices/system/cpu/cpu0/cache/index2/size") as f:
            return f.read().strip().replace("K", " kB").replace("M", " MB")
    except OSError:
        return "private"


def benchmark(binary, *args):
    out = subprocess.run([os.path.join(BUILD, "bench", binary), "--benchmark_format=json", *args],
                         env=ENV, check=True, capture_output=True, text=True).stdout
    return json.loads(out)["benchmarks"]


def by_name(results, key, pick):
    """Each benchmark's runs, picked; a benchmark that reports only its aggregates gives its
    fastest run when it reports one, else its median."""
    names, aggregates = {}, {}
    for b in results:
        if b.get("run_type", "iteration") == "iteration":
            names.setdefault(b["run_name"], []).append(b[key])
        elif b.get("aggregate_name") in ("min", "median"):
            aggregates.setdefault(b["run_name"], {})[b["aggregate_name"]] = b[key]
    for name, agg in aggregates.items():
        names.setdefault(name, [agg.get("min", agg.get("median"))])
    return {n: pick(v) for n, v in names.items()}


def atlas_mb():
    """The decoded size of each atlas, from its PNG header."""
    folder = os.path.join(ROOT, "assets", "sprites")
    sizes = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".png"):
            with open(os.path.join(folder, name), "rb") as f:
                head = f.read(24)
            w, h = int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
            sizes[name] = w * h * 4 / 2**20
    return sizes


def measure():
    m = {"cpu": {}, "start": {}, "start_after": {}, "start_media": {}, "start_no_compose": {},
         "rss": {}, "rss_media": {}, "rss_raw": {}, "split": {}, "draw": {}}
    cpu = {k: [] for k in ["peer_menu", "peer_play"] +
           [f"{w}_{r}" for w in ("menu", "level") for r in RENDERERS]}
    for i in range(ROUNDS):
        log(f"window CPU, round {i + 1} of {ROUNDS}")
        menu, play = peer_cpu()
        cpu["peer_menu"].append(menu)
        cpu["peer_play"].append(play)
        for r in RENDERERS:
            cpu[f"menu_{r}"].append(ours_cpu(r, []))
            cpu[f"level_{r}"].append(ours_cpu(r, LEVEL))
    m["cpu"] = {k: statistics.median(v) for k, v in cpu.items()}

    log("start-up and peak memory")
    for r in RENDERERS:
        ours, floor, media, no_compose = [], [], [], []
        for _ in range(11):
            floor.append(first_frame_ms([MINIMAL, r]))
            media.append(first_frame_ms([MINIMAL_MEDIA, r]))
            no_compose.append(first_frame_ms([MINIMAL, r], XCOMPOSEFILE="/dev/null"))
            ours.append(first_frame_ms(game(r, "--exit-after-first-frame")))
        m["start_media"][r] = statistics.median(x[0] for x in media)
        m["start_no_compose"][r] = statistics.median(x[0] for x in no_compose)
        m["start"][r] = (statistics.median(x[0] for x in ours),
                         statistics.median(x[0] for x in floor))
        m["start_after"][r] = (statistics.median(x[1] for x in ours),
                               statistics.median(x[1] for x in floor))
        ours, floor, media, raw = [], [], [], []
        for _ in range(3):
            floor.append(peak_rss_mb([MINIMAL, r]))
            media.append(peak_rss_mb([MINIMAL_MEDIA, r]))
            raw.append(peak_rss_mb([os.path.join(BUILD, "bench", "bench_raw_sprites"),
                                    f"--benchmark_filter=^BM_RawSprites/{r}/",
                                    "--benchmark_min_time=0.2"]))
            ours.append(peak_rss_mb(game(r, *WALK)))
        m["rss"][r] = (statistics.median(ours), statistics.median(floor))
        m["rss_media"][r] = statistics.median(media)
        m["rss_raw"][r] = statistics.median(raw)
        m["split"][r] = memory_split_mb(r)

    log("drawing benchmarks")
    ours, raw = [], []
    for _ in range(ROUNDS):
        raw.append(by_name(benchmark("bench_raw_sprites", "--benchmark_min_time=0.5"),
                           "cpu_time", min))
        ours.append(by_name(benchmark("bench_draw", "--benchmark_filter=BM_DrawSprites",
                                      "--benchmark_min_time=0.5"), "cpu_time", min))
    for r in RENDERERS:
        o = statistics.median(x[f"BM_DrawSprites/{r}/500/process_time/real_time"] for x in ours)
        f = statistics.median(x[f"BM_RawSprites/{r}/500/process_time/real_time"] for x in raw)
        m["draw"][r] = (o, f)
    level = benchmark("bench_draw", "--benchmark_filter=BM_(DrawLevel|DrawBackgrounds|Present)",
                      "--benchmark_min_time=0.5", "--benchmark_repetitions=3")
    m["level_draw"] = {"cpu": by_name(level, "cpu_time", statistics.median),
                       "wall": by_name(level, "real_time", statistics.median)}

    log("engine benchmarks")
    # Memory traffic decides the largest sizes, and the machine's other load moves it from one
    # run to the next: the fastest of every round is the frame's own cost, and each round's
    # growth is kept to show the spread.
    rounds = []
    for _ in range(ROUNDS):
        frame = benchmark("bench_frame", "--benchmark_repetitions=10")
        rounds.append(by_name(frame, "real_time", min))
    m["frame"] = {n: min(r[n] for r in rounds) for n in rounds[0]}
    m["frame_rounds"] = rounds
    m["frame_unit"] = {b["run_name"]: b["time_unit"] for b in frame}
    busy = benchmark("bench_level", "--benchmark_repetitions=10")
    m["level"] = by_name(busy, "real_time", min)
    m["level_unit"] = {b["run_name"]: b["time_unit"] for b in busy}
    m["level_label"] = {b["run_name"]: b.get("label", "") for b in busy}
    m["atlases"] = atlas_mb()
    return m


UNIT_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def verdict(ok):
    return "met" if ok else "**not met**"


def row(*cells):
    return "| " + " | ".join(str(c) for c in cells) + " |"


def write(m):
    out = []
    add = out.append
    cpu = m["cpu"]
    add("# Performance")
    add("")
    add("Written by `tools/bench.sh` on " + time.strftime("%Y-%m-%d") + "; do not edit by hand. "
        "Every ratio compares two figures of this one run, taken alternately under Xvfb with "
        "Mesa (OpenGL is Mesa's llvmpipe, a rasteriser on the processor), each the median of "
        f"{ROUNDS} or more runs. The machine: {os.cpu_count()} processors, load average "
        f"{os.getloadavg()[0]:.1f} when the run ended.")
    add("")
    add("## The window against its peers")
    add("")
    add(f"CPU seconds per second of the whole process (every thread, the rasteriser's too), "
        f"{SPAN:.0f} s measured after {WARM:.0f} s. The level is level 6 flown with the finger "
        f"down by its committed flight; the peer is Debian's `{PEER_NAME}` (OpenGL only, at its "
        "own 640 x 480 window, sound off), at its menu and in its first level. Ours runs with "
        "SDL's dummy sound driver. The 500 sprites are one frame of `bench_draw` against "
        "`bench_raw_sprites`, a hand-written SDL2 loop drawing the same sprites straight to the "
        "portrait window; start-up and memory are against `minimal_window`, which opens a "
        "window and presents once.")
    add("")
    add(row("Measure", "Renderer", "Ours", "Peer or limit", "Ratio", "Goal", ""))
    add(row(*["---"] * 7))
    headline = {}
    for r in RENDERERS:
        for what, key, peer in (("Menu CPU/s", "menu", "peer_menu"),
                                ("Level CPU/s", "level", "peer_play")):
            ours = cpu[f"{key}_{r}"]
            ratio = ours / cpu[peer]
            add(row(what, r, f"{ours:.2f}", f"{cpu[peer]:.2f} ({PEER_NAME})", f"{ratio:.2f}x",
                    "<= 0.5x", verdict(ratio <= 0.5)))
            headline[f"{key}_{r}"] = (ours, cpu[peer], ratio)
    for r in RENDERERS:
        o, f = m["draw"][r]
        add(row("500 sprites, CPU ms a frame", r, f"{o:.2f}", f"{f:.2f} (raw SDL2 loop)",
                f"{o / f:.2f}x", "<= 1.1x", verdict(o / f <= 1.1)))
    for r in RENDERERS:
        o, f = m["start"][r]
        add(row("Start-up to the first frame, ms", r, f"{o:.0f}", f"{f:.0f} (minimal SDL2)",
                f"{o / f:.2f}x", "<= 1.3x", verdict(o / f <= 1.3)))
        headline[f"start_{r}"] = (o, f, o / f)
    for r in RENDERERS:
        o, f = m["rss"][r]
        add(row("Peak memory, MB", r, f"{o:.0f}", f"{f:.0f} (minimal SDL2)",
                f"+{o - f:.0f} MB", "<= +30 MB", verdict(o - f <= 30)))
        headline[f"rss_{r}"] = (o, f, o - f)
    add("")
    add("Peak memory is the largest resident size of a walk from the menu into level 1 "
        "(`tests/fixtures/screens/first_play.input`, 400 frames).")
    add("")
    add("The game takes no typed text, so it gives libX11 an empty table of compose sequences "
        "(`XCOMPOSEFILE=/dev/null`), where the minimal program keeps SDL's defaults and reads "
        "the locale's. Given the same empty table, the minimal program starts in " +
        " and ".join(f"{m['start_no_compose'][r]:.0f} ms ({r})" for r in RENDERERS) + ".")
    add("")
    slow = [r for r in RENDERERS if m["start"][r][0] / m["start"][r][1] > 1.3]
    if slow:
        parts = []
        for r in slow:
            (o, f), (oa, fa) = m["start"][r], m["start_after"][r]
            parts.append(f"with {r}, our {o:.0f} ms are {o - oa:.0f} ms until the window and "
                         f"renderer are ready and {oa:.0f} ms after, where the minimal program "
                         f"needs {f - fa:.0f} ms and {fa:.0f} ms")
        first_mpx = sum(m["atlases"].get(f"atlas_{n}.png", 0)
                        for n in ("backdrop", "clouds", "menu", "languages")) * 2**20 / 4 / 1e6
        media = "; ".join(f"with {r}, {m['start_media'][r]:.0f} ms against "
                          f"{m['start'][r][1]:.0f}" for r in slow)
        add("Why the start-up goal is not met here: " + "; ".join(parts) + ". The minimal "
            "program with the game's text, sound and picture libraries loaded but never called "
            f"needs more by itself ({media}): that much is loading them (the sound library "
            "alone brings some twenty codec libraries the game never uses). The game also sets "
            "itself up and decodes the first screen's atlases "
            f"({first_mpx:.2f} million pixels) on worker "
            "threads while the window and renderer are made; then the atlases become textures "
            "and the first frame is drawn, for which Mesa's rasteriser compiles a shader for "
            "each way of drawing the menu uses, while the minimal program draws nothing. What "
            "it would take: sound and pictures read by the game's own code on SDL2 alone "
            "instead of by SDL2_mixer and "
            "SDL2_image, or a GPU driver.")
        add("")

    add("## Where the window's memory goes")
    add("")
    atl = m["atlases"]

    def mb(*names):
        return sum(atl.get(f"atlas_{n}.png", 0) for n in names)

    def largest(prefix):
        return max((v for n, v in atl.items() if n.startswith(f"atlas_{prefix}_")), default=0)

    menu = mb("backdrop", "clouds", "menu", "languages")
    course = mb("level") + largest("craft") + largest("land")
    picking = mb("plane_select") + 12 * largest("craft")
    add("Decoded atlases, each held once, by the renderer, once it is a texture, and only while "
        f"the screen on show or one it can open draws from it: the menu's {menu:.1f} MB (kept "
        f"on every screen, since the back key opens the menu from anywhere); a course's shared "
        f"level atlas, its plane's and its landscape's, at most {course:.1f} MB; plane select's "
        f"sheet and the twelve planes it shows, {picking:.1f} MB. " +
        ", ".join(f"`{n}` {v:.1f} MB" for n, v in atl.items()
                  if not re.match(r"atlas_(craft|land|boss)_", n)) +
        f"; the planes' up to {largest('craft'):.1f} MB each, the landscapes' up to "
        f"{largest('land'):.1f} MB, the bosses' up to {largest('boss'):.1f} MB.")
    add("")
    add(row("Renderer", "Own pages in level 6, MB", "File pages, MB", "of which libLLVM, MB"))
    add(row(*["---"] * 4))
    for r in RENDERERS:
        anon, files, llvm = m["split"][r]
        add(row(r, f"{anon:.0f}", f"{files:.0f}", f"{llvm:.0f}"))
    add("")
    gap = {r: m["rss"][r][0] - m["rss"][r][1] for r in RENDERERS}
    raw = "; ".join(f"with {r}, {m['rss_raw'][r]:.0f} MB, {m['rss_raw'][r] - m['rss'][r][1]:+.0f} "
                    "MB over the minimal program" for r in RENDERERS)
    add("`bench_raw_sprites`, the hand-written SDL2 loop that draws 500 of the game's sprites "
        f"from a course's atlases, peaks at: {raw}.")
    add("")
    for r in (r for r in RENDERERS if gap[r] > 30):
        held = ("the most pictures the walk holds at once are at plane select, which shows its "
                f"sheet and twelve planes' bank frames ({picking:.1f} MB) while the menu's "
                f"atlases ({menu:.1f} MB) and the chosen course's ({course:.1f} MB at most) are "
                "ready, so that neither the way back nor the course waits for a picture")
        if r == "opengl":
            add(f"Why the memory goal is not met here with {r}: drawing textured sprites at all "
                f"costs Mesa more than the goal allows, since the raw SDL2 loop above, which "
                f"holds a course's atlases and nothing else, peaks "
                f"{m['rss_raw'][r] - m['rss'][r][1]:.0f} MB over the minimal program, where the "
                f"game's whole walk peaks {gap[r]:.0f} MB over it. Mesa compiles each way of "
                "drawing into machine code with its compiler (libLLVM), whose code pages and "
                "heap a program that only clears the screen never touches. Beyond that, "
                f"{held}. What it would take: a GPU driver, whose shaders are not compiled on "
                "the processor.")
        else:
            add(f"Why the memory goal is not met here with {r}: {held}. The minimal program "
                "with the game's text, sound and picture libraries loaded but never called also "
                f"holds more by itself ({m['rss_media'][r]:.0f} MB against "
                f"{m['rss'][r][1]:.0f}). What it would take: art with fewer or smaller frames "
                f"(plane select's twelve rocking planes are {12 * largest('craft'):.1f} MB of "
                "its pictures).")
        add("")

    add("## Drawing a frame")
    add("")
    add("`bench_draw`: the turned level camera with a course's three background layers, 50 "
        "labels with their shadows and the sprites; the background layers alone; and a black "
        "screen presented. Median of three runs; CPU is the whole process's, wall time is "
        "noisy under Xvfb.")
    add("")
    add(row("Renderer (wall / CPU, ms)", "Black screen", "Backgrounds alone", "0 sprites",
            "500 sprites", "2,000 sprites"))
    add(row(*["---"] * 6))
    wall, cpus = m["level_draw"]["wall"], m["level_draw"]["cpu"]
    for r in RENDERERS:
        cells = []
        for k in (f"BM_Present/{r}/0", f"BM_DrawBackgrounds/{r}/0", f"BM_DrawLevel/{r}/0",
                  f"BM_DrawLevel/{r}/500", f"BM_DrawLevel/{r}/2000"):
            k += "/process_time/real_time"
            cells.append(f"{wall.get(k, 0):.1f} / {cpus.get(k, 0):.1f}")
        add(row(r, *cells))
    add("")
    if any(headline[f"level_{r}"][2] > 0.5 or headline[f"menu_{r}"][2] > 0.5 for r in RENDERERS):
        floors = []
        for r in RENDERERS:
            present = cpus.get(f"BM_Present/{r}/0/process_time/real_time", 0)
            layers = cpus.get(f"BM_DrawBackgrounds/{r}/0/process_time/real_time", 0)
            limit = 0.5 * cpu["peer_play"]
            floors.append(f"with {r}, presenting a black screen costs {present:.2f} ms of CPU "
                          f"a frame and a course's three background layers {layers:.2f} ms, "
                          f"which at 60 frames a second are {(present + layers) * 0.06:.2f} CPU "
                          f"seconds a second against a limit of {limit:.2f} in a level")
        add("Why the CPU goal is not met here: with no GPU every pixel is the processor's, and "
            "the floor of a frame is most of the budget: " + "; ".join(floors) + ". The peer "
            "draws a 640 x 480 window, 20% fewer pixels than our 480 x 800. What it would take: "
            "a GPU, which takes the pixels off the processor, or art with fewer full-screen "
            "layers.")
        add("")

    add("## The engine, headless")
    add("")
    add("`bench_frame` (entities that move and overlap at a constant density) and `bench_level` "
        "(the busiest committed course flown by its committed flight, and a stress course about three "
        "times as full as any real one); the fastest run (of ten for `bench_level`, of ten in "
        f"each of {ROUNDS} rounds for `bench_frame`), since a frame's own cost is its fastest "
        "run on a shared machine.")
    add("")
    # Per benchmark (headless, and with the draw list gathered as for a window), per size.
    sizes = {}
    for name, t in m["frame"].items():
        n = name.split("/")
        if len(n) > 1 and n[1].isdigit():
            sizes.setdefault(n[0], {})[int(n[1])] = t * UNIT_US[m["frame_unit"][name]]
    label = {"BM_HeadlessFrame": "headless", "BM_Frame": "draw list gathered"}
    add(row("Live entities", *(f"`{b}` ({label.get(b, '')}), a frame / per entity"
                               for b in sorted(sizes))))
    add(row(*["---"] * (1 + len(sizes))))
    for n in sorted({n for by in sizes.values() for n in by}):
        add(row(f"{n:,}", *(f"{sizes[b][n]:,.0f} us / {sizes[b][n] / n * 1000:.0f} ns"
                            if n in sizes[b] else "" for b in sorted(sizes))))
    add("")
    add(row("Measure", "Ours", "Limit", "Ratio", "Goal", ""))
    add(row(*["---"] * 6))
    spread = {}

    def growth_in(run, b):
        """One round's per-entity growth of `b` from 10,000 to 100,000 entities."""
        t = {int(n.split("/")[1]): v for n, v in run.items() if n.split("/")[0] == b}
        return (t[100000] / 100000) / (t[10000] / 10000)

    for b in sorted(sizes):
        by = sizes[b]
        if 10000 in by and 100000 in by:
            growth = (by[100000] / 100000) / (by[10000] / 10000)
            add(row(f"Per-entity cost of `{b}`, 100,000 against 10,000",
                    f"{by[100000] / 1e2:.0f} ns", f"{by[10000] / 10:.0f} ns", f"{growth:.2f}x",
                    "<= 1.2x", verdict(growth <= 1.2)))
            headline.setdefault("growth", {})[b] = growth
            spread[b] = [growth_in(r, b) for r in m.get("frame_rounds", [])]
    for name, t in m["level"].items():
        us = t * UNIT_US[m["level_unit"][name]]
        speed = (1e6 / 60) / us
        if name == "BM_BusiestCourseFrame":  # the goal is the busiest real course's
            add(row(f"`{name}` ({m['level_label'][name]}), a frame", f"{us:.1f} us", "8.3 us",
                    f"{speed:,.0f}x real time", ">= 2,000x", verdict(speed >= 2000)))
            headline["level"] = (us, speed)
        else:  # a stress course about three times as full as any real one: no goal
            add(row(f"`{name}` (stress course), a frame", f"{us:.1f} us", "", f"{speed:,.0f}x real time",
                    "", ""))
    add("")
    if any(spread.values()):
        add(f"The {len(m['frame_rounds'])} rounds of ten runs each gave, in turn, a growth of " +
            "; ".join(f"{', '.join(f'{g:.2f}x' for g in v)} for `{b}`"
                      for b, v in sorted(spread.items()) if v) +
            ": the machine's other load moves the largest size from one round to the next, "
            "and the table takes each size's fastest run of all.")
        add("")

    def gathering_ns(n):
        """What gathering the draw list adds to a frame, an entity, at `n` entities."""
        return (sizes["BM_Frame"][n] - sizes["BM_HeadlessFrame"][n]) / n * 1000

    reasons = {
        "BM_Frame": "gathering the draw list (a 40-byte command an entity) adds "
                    f"{gathering_ns(10000):.0f} ns an entity at 10,000 and "
                    f"{gathering_ns(100000):.0f} ns at 100,000; what grows is what the headless "
                    "frame does "
                    "too, the overlaps' look-ahead and grid queries, the timers and the "
                    "animation, which stream the entities and the grid's items through memory "
                    f"once 100,000 entities outgrow the {own_cache()} cache each processor has "
                    "to itself; what it would take is phases that each read less of every "
                    "entity, so that less of it crosses that cache",
        "BM_HeadlessFrame": "every phase streams the entities and the grid's items through "
                            "memory, which outgrows the processor's caches between 10,000 and "
                            "100,000 entities",
    }
    slow = [b for b, g in sorted(headline.get("growth", {}).items()) if g > 1.2]
    if slow:
        add("Why the growth goal is not met here: " +
            "; ".join(f"for `{b}`, {reasons.get(b, 'memory traffic past the caches')}"
                      for b in slow) + ".")
        add("")
    add("The state hash of every committed flight is checked by the tests (`ctest`), so none "
        "of the above changed what the game does.")
    with open(os.path.join(ROOT, "docs", "PERFORMANCE.md"), "w") as f:
        f.write("\n".join(out) + "\n")
    return headline


def update_readme(h):
    """The README's headline figures, between its markers."""
    lines = []
    gl = "opengl"
    lines.append(f"- Window CPU (OpenGL under Xvfb, Mesa's llvmpipe): {h['menu_' + gl][0]:.2f} "
                 f"CPU seconds a second at the menu and {h['level_' + gl][0]:.2f} in a level, "
                 f"{h['menu_' + gl][2]:.2f}x and {h['level_' + gl][2]:.2f}x `{PEER_NAME}`'s.")
    lines.append(f"- Start-up to the first frame: {h['start_' + gl][0]:.0f} ms, "
                 f"{h['start_' + gl][2]:.2f}x a minimal SDL2 program's.")
    lines.append(f"- Peak memory in a window: {h['rss_' + gl][0]:.0f} MB, "
                 f"{h['rss_' + gl][2]:+.0f} MB over a minimal SDL2 program's.")
    if "level" in h:
        lines.append(f"- Headless, the busiest level: {h['level'][0]:.1f} us a frame, "
                     f"{h['level'][1]:,.0f}x real time.")
    if "growth" in h:
        parts = [f"{g:.2f}x for `{b}`" for b, g in sorted(h["growth"].items())]
        lines.append("- Per-entity frame cost from 10,000 to 100,000 entities: " +
                     ", ".join(parts) + ".")
    path = os.path.join(ROOT, "README.md")
    with open(path) as f:
        text = f.read()
    begin, end = "<!-- performance figures: tools/bench.sh -->", "<!-- end of performance figures -->"
    if begin not in text or end not in text:
        log("README.md has no performance markers; left alone")
        return
    head, rest = text.split(begin, 1)
    _, tail = rest.split(end, 1)
    with open(path, "w") as f:
        f.write(head + begin + "\n" + "\n".join(lines) + "\n" + end + tail)


def main():
    for path in (GAME, MINIMAL, MINIMAL_MEDIA, PEER, TIME):
        if not os.access(path, os.X_OK):
            sys.exit(f"bench_run.py: {path} is missing; run tools/bench.sh")
    m = measure()
    with open(os.path.join(BUILD, "bench_results.json"), "w") as f:
        json.dump(m, f, indent=1)
    update_readme(write(m))
    log("wrote docs/PERFORMANCE.md")


if __name__ == "__main__":
    main()
