#!/usr/bin/env python3
"""Measures the game against its peers side by side and writes docs/PERFORMANCE.md.

Run by tools/bench.sh, which installs the peers, builds, starts the X server and keeps the
user's own peer settings file: this script expects DISPLAY set and the build in BUILD (default
build/). Every ratio is of two figures taken in this one run, alternating the programs, so that
the machine's other load falls on all alike; each figure is the median of its runs (the fastest,
for the engine's own benchmarks, whose runs have nothing else to wait for). Every run of the
game starts from its own empty data folder.
"""

import contextlib
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, os.environ.get("BUILD", "build"))
GAME = os.path.join(BUILD, "updraft")
MINIMAL = os.path.join(BUILD, "bench", "minimal_window")
MINIMAL_MEDIA = os.path.join(BUILD, "bench", "minimal_window_media")
TEXTURED = os.path.join(BUILD, "bench", "textured_window")
PEER = os.environ.get("PEER", "/usr/games/chromium-bsu")
PEER_CONFIG = os.path.expanduser("~/.chromium-bsu")
TIME = "/usr/bin/time"
PEER_NAME = "chromium-bsu"
# The peer's own default window; it keeps the last size it was given in its settings file, so
# the size is set on every start and checked on the real window.
PEER_SIZE = (800, 600)
PEER_MODES = {(512, 384): 0, (640, 480): 1, (800, 600): 2, (1024, 768): 3, (1280, 1024): 4}
RENDERERS = ("opengl", "software")
TICK = os.sysconf("SC_CLK_TCK")
ROUNDS = int(os.environ.get("ROUNDS", "3"))
WARM, SPAN = 3.0, 5.0  # seconds before measuring, seconds measured
LOAD_EVERY = 5.0  # seconds between samples of the machine's load
FLOOR_FRAMES = "180"  # frames the textured floor draws for its peak memory
OTHERS_WARN = 0.05  # a share of the pinned processors' time taken by other work worth a warning

ENV = dict(os.environ, SDL_AUDIODRIVER="dummy")
FLIGHTS = os.path.join(ROOT, "tests/fixtures/levels/flights")
# Each level flown as its flight test flies it: plane 1, no coins, seed 1.
LEVELS = {n: ["--scene", f"room_nivel_{n:03d}", "--set", f"nivel={n}", "--set", "monedas=0",
              "--set", "avion=1", "--seed", "1",
              "--input", os.path.join(FLIGHTS, f"nivel_{n:03d}_seed_1.input")]
          for n in (6, 129)}
WALK = ["--input", os.path.join(ROOT, "tests/fixtures/screens/first_play.input"), "--frames", "400"]

# The goals, each a ratio of two figures of one run.
GOAL_MENU = {"opengl": 0.3, "software": 0.5}  # the game's menu against the peer's
GOAL_LEVEL = {("opengl", 6): 0.3, ("opengl", 129): 0.3, ("software", 6): 0.5,
              ("software", 129): 0.5}  # a level against the peer's first level
GOAL_RSS_MB = {"opengl": 25, "software": 30}  # peak over the minimal program's


def turn_cache_budget_mb():
    """The software renderer's turned-picture budget, as src/runtime/sdl/turn_cache.h sets it."""
    with open(os.path.join(ROOT, "src", "runtime", "sdl", "turn_cache.h")) as f:
        found = re.search(r"kBudget = (\d+)u << 20;", f.read())
    if not found:
        sys.exit("bench_run.py: no kBudget in src/runtime/sdl/turn_cache.h")
    return int(found.group(1))
GOAL_SPRITES, GOAL_START, GOAL_GROWTH, GOAL_REAL_TIME = 1.1, 1.3, 1.2, 3500


def log(*args):
    print(*args, file=sys.stderr, flush=True)


@contextlib.contextmanager
def fresh_data():
    """An empty data folder for one run of the game, so that no run starts with what an
    earlier one saved."""
    folder = tempfile.mkdtemp(prefix="updraft-bench-")
    try:
        yield folder
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def game(renderer, data, *args):
    return [GAME, "--renderer", renderer, "--data-dir", data, *args]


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


def warm_cpu(cmd):
    """CPU seconds per second of `cmd` once it has run for WARM seconds."""
    proc = spawn(cmd)
    time.sleep(WARM)
    value = cpu_per_second(proc)
    stop(proc)
    return value


def ours_cpu(renderer, args):
    with fresh_data() as data:
        return warm_cpu(game(renderer, data, *args, "--frames", "100000"))


def parse_geometry(text):
    """(x, y, width, height) from what `xdotool getwindowgeometry` prints."""
    pos = re.search(r"Position:\s*(-?\d+),(-?\d+)", text)
    size = re.search(r"Geometry:\s*(\d+)x(\d+)", text)
    if not pos or not size:
        raise ValueError(f"no window position and size in {text!r}")
    return int(pos[1]), int(pos[2]), int(size[1]), int(size[2])


def write_peer_config(size):
    """The peer's settings file, with the window and size it is to open. tools/bench.sh keeps
    the user's own file and puts it back afterwards."""
    with open(PEER_CONFIG, "w") as f:
        f.write(f"full_screen 0\nscreenWidth {size[0]}\nscreenHeight {size[1]}\n")


def peer_window(proc):
    """The peer's shown window, as the X server has it."""
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(proc.pid)], capture_output=True, text=True, timeout=10,
                               check=True).stdout.split()
        text = subprocess.run(["xdotool", "getwindowgeometry", found[0]], capture_output=True,
                              text=True, timeout=10, check=True).stdout
    except (subprocess.SubprocessError, IndexError):
        sys.exit(f"bench_run.py: {PEER_NAME} showed no window")
    return parse_geometry(text)


def peer_cpu():
    """The peer at its menu, then in play: Return on the menu starts a game. Returns both and
    the window's real position and size."""
    write_peer_config(PEER_SIZE)
    proc = spawn([PEER, "--noaudio", "--window", "--vidmode", str(PEER_MODES[PEER_SIZE])])
    x, y, w, h = peer_window(proc)
    if (w, h) != PEER_SIZE:
        stop(proc)
        sys.exit(f"bench_run.py: {PEER_NAME} opened {w} x {h}, not "
                 f"{PEER_SIZE[0]} x {PEER_SIZE[1]}")
    time.sleep(WARM)
    menu = cpu_per_second(proc)
    # With no window manager the window under the pointer has the keyboard.
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)], check=False)
    time.sleep(0.2)
    subprocess.run(["xdotool", "key", "Return"], check=False)
    time.sleep(2)
    play = cpu_per_second(proc)
    stop(proc)
    return menu, play, (w, h)


def busy_share(before, after):
    """The share of the processors' time spent busy between two readings of a line of
    /proc/stat (idle and waiting on the disk count as not busy)."""
    total = total_ticks(before, after)
    return busy_ticks(before, after) / total if total else 0.0


def own_cpu_seconds(server):
    """CPU seconds of this process, of every program it started and has waited for, and of the
    X server tools/bench.sh started (its process id, or None)."""
    t = os.times()
    total = t.user + t.system + t.children_user + t.children_system
    if server:
        with contextlib.suppress(OSError, ValueError):
            total += cpu_seconds(server)
    return total


def others_share(before, after, own_seconds):
    """The share of the pinned processors' time that was busy with work not the bench's: their
    busy time between two readings of their /proc/stat lines, less the bench's own CPU seconds
    over that span."""
    busy = sum(busy_ticks(before[c], after[c]) for c in before) / TICK
    total = sum(total_ticks(before[c], after[c]) for c in before) / TICK
    return max(busy - own_seconds, 0.0) / total if total else 0.0


def tick_deltas(before, after):
    return [int(y) - int(x) for x, y in zip(before.split()[1:], after.split()[1:])]


def total_ticks(before, after):
    return sum(tick_deltas(before, after))


def busy_ticks(before, after):
    delta = tick_deltas(before, after)
    return sum(delta) - delta[3] - delta[4]


class LoadSampler:
    """The machine's load while the run goes: the one-minute load average every LOAD_EVERY
    seconds, how busy the processors were from start to stop, and how much of the pinned
    processors' time went to work that was not the bench's."""

    def __init__(self, server=None):
        self.server = server
        self.samples = []
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)

    @staticmethod
    def _stat():
        """Each processor's line of /proc/stat, and the whole machine's as "cpu"."""
        with open("/proc/stat") as f:
            return {line.split()[0]: line for line in f if line.startswith("cpu")}

    def _run(self):
        while True:
            self.samples.append(os.getloadavg()[0])
            if self._stop.wait(LOAD_EVERY):
                return

    def __enter__(self):
        self._first = self._stat()
        self._own = own_cpu_seconds(self.server)
        self._thread.start()
        return self

    def __exit__(self, *_):
        self._stop.set()
        self._thread.join()
        last = self._stat()
        own = own_cpu_seconds(self.server) - self._own
        self.busy = busy_share(self._first["cpu"], last["cpu"])
        ours = [f"cpu{i}" for i in os.sched_getaffinity(0)]
        self.ours_busy = statistics.mean(busy_share(self._first[c], last[c]) for c in ours)
        # Without the X server's own time, its work would count as another's.
        self.others_busy = others_share({c: self._first[c] for c in ours},
                                        {c: last[c] for c in ours}, own) if self.server else None

    def summary(self):
        return {"min": min(self.samples), "median": statistics.median(self.samples),
                "max": max(self.samples), "samples": len(self.samples), "busy": self.busy,
                "ours_busy": self.ours_busy, "others_busy": self.others_busy,
                "cpus": os.cpu_count(),
                "ours": sorted(os.sched_getaffinity(0))}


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
    with fresh_data() as data:
        return memory_split_of(spawn(game(renderer, data, *LEVELS[6], "--frames", "100000")))


def memory_split_of(proc):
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
         "start_textured": {}, "rss": {}, "rss_media": {}, "rss_textured": {}, "split": {},
         "draw": {}, "draw_rounds": {}}
    cpu = {k: [] for k in ["peer_menu", "peer_play"] +
           [f"{w}_{r}" for w in ["menu", "textured"] + [f"level{n}" for n in LEVELS]
            for r in RENDERERS]}
    sizes = []
    for i in range(ROUNDS):
        log(f"window CPU, round {i + 1} of {ROUNDS}")
        menu, play, size = peer_cpu()
        cpu["peer_menu"].append(menu)
        cpu["peer_play"].append(play)
        sizes.append(size)
        for r in RENDERERS:
            cpu[f"menu_{r}"].append(ours_cpu(r, []))
            for n, args in LEVELS.items():
                cpu[f"level{n}_{r}"].append(ours_cpu(r, args))
            cpu[f"textured_{r}"].append(warm_cpu([TEXTURED, r, "0"]))
    m["cpu"] = {k: statistics.median(v) for k, v in cpu.items()}
    m["peer_sizes"] = sorted(set(sizes))

    log("start-up and peak memory")
    for r in RENDERERS:
        ours, floor, media, no_compose, textured = [], [], [], [], []
        for _ in range(11):
            floor.append(first_frame_ms([MINIMAL, r]))
            textured.append(first_frame_ms([TEXTURED, r, "1"]))
            media.append(first_frame_ms([MINIMAL_MEDIA, r]))
            no_compose.append(first_frame_ms([MINIMAL, r], XCOMPOSEFILE="/dev/null"))
            with fresh_data() as data:
                ours.append(first_frame_ms(game(r, data, "--exit-after-first-frame")))
        m["start_media"][r] = statistics.median(x[0] for x in media)
        m["start_no_compose"][r] = statistics.median(x[0] for x in no_compose)
        m["start_textured"][r] = (statistics.median(x[0] for x in textured),
                                  statistics.median(x[1] for x in textured))
        m["start"][r] = (statistics.median(x[0] for x in ours),
                         statistics.median(x[0] for x in floor))
        m["start_after"][r] = (statistics.median(x[1] for x in ours),
                               statistics.median(x[1] for x in floor))
        ours, floor, media, textured = [], [], [], []
        for _ in range(3):
            floor.append(peak_rss_mb([MINIMAL, r]))
            media.append(peak_rss_mb([MINIMAL_MEDIA, r]))
            textured.append(peak_rss_mb([TEXTURED, r, FLOOR_FRAMES]))
            with fresh_data() as data:
                ours.append(peak_rss_mb(game(r, data, *WALK)))
        m["rss"][r] = (statistics.median(ours), statistics.median(floor))
        m["rss_media"][r] = statistics.median(media)
        m["rss_textured"][r] = statistics.median(textured)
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
        m["draw_rounds"][r] = [x[f"BM_DrawSprites/{r}/500/process_time/real_time"] /
                               y[f"BM_RawSprites/{r}/500/process_time/real_time"]
                               for x, y in zip(ours, raw)]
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
    m["level_live"] = by_name(busy, "live_entities", statistics.median)
    m["atlases"] = atlas_mb()
    return m


UNIT_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def verdict(ok):
    return "met" if ok else "**not met**"


def row(*cells):
    return "| " + " | ".join(str(c) for c in cells) + " |"


def size_text(sizes):
    return " and ".join(f"{w} x {h}" for w, h in sizes)


def cpu_list(ids):
    """Processor numbers as taskset writes them: 0,1 or 2-14."""
    ids, spans = sorted(ids), []
    for i in ids:
        if spans and i == spans[-1][1] + 1:
            spans[-1][1] = i
        else:
            spans.append([i, i])
    return ",".join(f"{a}" if a == b else f"{a},{b}" if b == a + 1 else f"{a}-{b}"
                    for a, b in spans)


def load_text(load):
    text = (f"{load['cpus']} processors. Its load while the run went: a one-minute "
            f"load average of {load['min']:.1f} to {load['max']:.1f} (median "
            f"{load['median']:.1f}, {load['samples']} samples {LOAD_EVERY:.0f} s apart), and "
            f"its processors {load['busy']:.0%} busy on average")
    if len(load["ours"]) < load["cpus"]:
        text += (f"; the X server and every measured program ran pinned to processors "
                 f"{cpu_list(load['ours'])}, {load['ours_busy']:.0%} busy on average")
        if load.get("others_busy") is not None:
            text += (f", of which work not the bench's {load['others_busy']:.0%} (their busy "
                     "time less the CPU time of the bench, the X server and every program the "
                     "bench ran)")
    return text


def write(m):
    """The report's text, and the headline figures for the README."""
    out = []
    add = out.append
    cpu = m["cpu"]
    peer_size = size_text(m["peer_sizes"])
    add("# Performance")
    add("")
    add("Written by `tools/bench.sh` on " + m["date"] + "; do not edit by hand. "
        "Every ratio compares two figures of this one run, taken alternately under Xvfb with "
        "Mesa (OpenGL is Mesa's llvmpipe, a rasteriser on the processor), each the median of "
        f"{ROUNDS} or more runs (the engine's headless benchmarks: the fastest, as their "
        f"section says). The machine: {load_text(m['load'])}. Absolute figures move with that "
        "load; each ratio beside them is of two figures taken under it alike.")
    add("")
    add("## The window against its peers")
    add("")
    add(f"CPU seconds per second of the whole process (every thread, the rasteriser's too), "
        f"{SPAN:.0f} s measured after {WARM:.0f} s. A level is flown with the finger down by "
        f"its committed flight (seed 1, plane 1). The peer is Debian's `{PEER_NAME}` (OpenGL "
        f"only, sound off) at its menu and in its first level, in a window of {peer_size}: its "
        "default size, which the bench sets on every start, since the peer keeps whatever size "
        "it last ran at, and the size the X server reported for its window in every round "
        "(`xdotool getwindowgeometry`). Ours runs with SDL's dummy sound driver and a fresh "
        "data folder for every run. The textured floor is `textured_window`, SDL2 alone "
        "drawing one blended 480 x 800 texture over the window at 60 frames a second, the "
        "floor of drawing textures at all on that renderer. The 500 sprites are one frame of "
        "`bench_draw` against `bench_raw_sprites`, a hand-written SDL2 loop drawing the same "
        "sprites straight to the portrait window; start-up and memory are against "
        "`minimal_window`, which opens a window and presents once.")
    add("")
    add(row("Measure", "Renderer", "Ours", "Against", "Ratio", "Goal", ""))
    add(row(*["---"] * 7))
    headline = {"load": m["load"], "peer_size": peer_size}
    missed = []
    peer_menu = f"{cpu['peer_menu']:.2f} ({PEER_NAME}'s menu, {peer_size})"
    peer_play = f"{cpu['peer_play']:.2f} ({PEER_NAME} in play)"
    for r in RENDERERS:
        checks = [("Menu CPU/s", "menu", "peer_menu", peer_menu, GOAL_MENU[r])]
        checks += [(f"Level {n} CPU/s", f"level{n}", "peer_play", peer_play, GOAL_LEVEL[(r, n)])
                   for n in LEVELS]
        for what, key, peer, against, goal in checks:
            ours = cpu[f"{key}_{r}"]
            ratio = ours / cpu[peer]
            add(row(what, r, f"{ours:.2f}", against, f"{ratio:.2f}x", f"<= {goal}x",
                    verdict(ratio <= goal)))
            headline[f"{key}_{r}"] = (ours, cpu[peer], ratio)
            if ratio > goal:
                missed.append(("cpu", r, key, peer, goal))
        t = cpu[f"textured_{r}"]
        add(row("Textured floor CPU/s", r, f"{t:.2f}", peer_menu,
                f"{t / cpu['peer_menu']:.2f}x", "", ""))
    for r in RENDERERS:
        o, f = m["draw"][r]
        add(row("500 sprites, CPU ms a frame", r, f"{o:.2f}", f"{f:.2f} (raw SDL2 loop)",
                f"{o / f:.2f}x", f"<= {GOAL_SPRITES}x", verdict(o / f <= GOAL_SPRITES)))
        if o / f > GOAL_SPRITES:
            missed.append(("sprites", r))
    for r in RENDERERS:
        o, f = m["start"][r]
        add(row("Start-up to the first frame, ms", r, f"{o:.0f}", f"{f:.0f} (minimal SDL2)",
                f"{o / f:.2f}x", f"<= {GOAL_START}x", verdict(o / f <= GOAL_START)))
        headline[f"start_{r}"] = (o, f, o / f)
        t = m["start_textured"][r][0]
        add(row("Textured floor start-up to the first frame, ms", r, f"{t:.0f}",
                f"{f:.0f} (minimal SDL2)", f"{t / f:.2f}x", "", ""))
    for r in RENDERERS:
        o, f = m["rss"][r]
        add(row("Peak memory, MB", r, f"{o:.0f}", f"{f:.0f} (minimal SDL2)",
                f"+{o - f:.0f} MB ({o / f:.2f}x)", f"<= +{GOAL_RSS_MB[r]} MB",
                verdict(o - f <= GOAL_RSS_MB[r])))
        headline[f"rss_{r}"] = (o, f, o - f, m["rss_textured"][r])
        if o - f > GOAL_RSS_MB[r]:
            missed.append(("rss", r))
        t = m["rss_textured"][r]
        add(row("Textured floor peak memory, MB", r, f"{t:.0f}", f"{f:.0f} (minimal SDL2)",
                f"+{t - f:.0f} MB", "", ""))
    add("")
    add("Peak memory is the largest resident size of a walk from the menu into level 1 "
        "(`tests/fixtures/screens/first_play.input`, 400 frames), of the textured floor over "
        f"{FLOOR_FRAMES} frames, and of the minimal program; three of each, each walk from an "
        "empty data folder.")
    add("")
    add("The game takes no typed text, so it gives libX11 an empty table of compose sequences "
        "(`XCOMPOSEFILE=/dev/null`), where the minimal program keeps SDL's defaults and reads "
        "the locale's. Given the same empty table, the minimal program starts in " +
        " and ".join(f"{m['start_no_compose'][r]:.0f} ms ({r})" for r in RENDERERS) + ".")
    add("")
    for miss in missed:
        if miss[0] == "cpu":
            add(cpu_reason(m, *miss[1:]))
            add("")
        elif miss[0] == "sprites":
            add(sprites_reason(m, miss[1]))
            add("")
    slow = [r for r in RENDERERS if m["start"][r][0] / m["start"][r][1] > GOAL_START]
    if slow:
        add(start_reason(m, slow))
        add("")

    add("## Where the window's memory goes")
    add("")
    atl = m["atlases"]
    held = atlases_held(atl)
    add("Decoded atlases, each held once, by the renderer, once it is a texture, and only while "
        f"the screen on show or one it can open draws from it: the menu's {held['menu']:.1f} MB "
        f"(all but its language sheet, {held['menu_elsewhere']:.1f} MB, kept on every other "
        "screen, since the back key opens the menu from anywhere); a course's "
        f"shared level atlas, its plane's and its landscape's, at most {held['course']:.1f} MB; "
        f"plane select's sheet and the twelve planes it shows, {held['picking']:.1f} MB. " +
        ", ".join(f"`{n}` {v:.1f} MB" for n, v in atl.items()
                  if not re.match(r"atlas_(craft|land|boss)_", n)) +
        f"; the planes' up to {largest(atl, 'craft'):.1f} MB each, the landscapes' up to "
        f"{largest(atl, 'land'):.1f} MB, the bosses' up to {largest(atl, 'boss'):.1f} MB.")
    add("")
    add(row("Renderer", "Own pages in level 6, MB", "File pages, MB", "of which libLLVM, MB"))
    add(row(*["---"] * 4))
    for r in RENDERERS:
        anon, files, llvm = m["split"][r]
        add(row(r, f"{anon:.0f}", f"{files:.0f}", f"{llvm:.0f}"))
    add("")
    add("The memory floor under the game's drawing is the textured floor above, "
        "`textured_window`, which holds one texture and nothing of the game. `bench_raw_sprites` "
        "is no memory floor: it decodes a course's atlases and keeps the heap policy the game's "
        "atlas cache sets, so its peak counts its own heap and pictures; it is measured here for "
        "the time it takes to draw, against the game's drawing of the same sprites.")
    add("")
    for miss in missed:
        if miss[0] == "rss":
            add(memory_reason(m, miss[1]))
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
    engine(m, add, headline)
    return "\n".join(out) + "\n", headline


def largest(atl, prefix):
    return max((v for n, v in atl.items() if n.startswith(f"atlas_{prefix}_")), default=0)


def atlases_held(atl):
    """The decoded atlases of the menu, of a course at most, and of plane select, in MB."""
    def mb(*names):
        return sum(atl.get(f"atlas_{n}.png", 0) for n in names)

    return {"menu": mb("backdrop", "clouds", "menu", "languages"),
            "menu_elsewhere": mb("backdrop", "clouds", "menu"),
            "course": mb("level") + largest(atl, "craft") + largest(atl, "land"),
            "picking": mb("plane_select") + 12 * largest(atl, "craft"),
            "level_select": mb("level_select")}


def draw_ms(m, name, r):
    return m["level_draw"]["cpu"].get(f"{name}/{r}/0/process_time/real_time", 0)


def cpu_reason(m, r, key, peer, goal):
    """Why a CPU goal is not met, from this run's floors."""
    cpu = m["cpu"]
    ours, limit, floor = cpu[f"{key}_{r}"], goal * cpu[peer], cpu[f"textured_{r}"]
    present, layers = draw_ms(m, "BM_Present", r), draw_ms(m, "BM_DrawBackgrounds", r)
    what = "the menu" if key == "menu" else f"level {key[5:]}"
    text = (f"Why {what} with {r} misses its goal: the goal allows {limit:.2f} CPU seconds a "
            f"second ({goal}x the peer's {cpu[peer]:.2f}), {limit / 60 * 1000:.2f} ms a frame "
            f"at 60 frames a second, and ours takes {ours:.2f}, {ours / 60 * 1000:.2f} ms a "
            f"frame. The textured floor alone, one blended full-window texture, takes "
            f"{floor:.2f} ({floor / limit:.0%} of the allowance); presenting a black screen "
            f"costs {present:.2f} ms of CPU a frame")
    if key != "menu":
        text += f" and a course's three background layers {layers:.2f} ms (`bench_draw`)"
    rest = max(ours - floor, 0) / 60 * 1000
    text += (f"; the {rest:.2f} ms a frame beyond the textured floor are the game's own steps "
             "and the rest of its drawing. With no GPU every pixel is the processor's.")
    return text


def sprites_reason(m, r):
    """Why the 500 sprites miss their goal: each round's ratio of the same sprites drawn by
    both programs in turn."""
    rounds = m.get("draw_rounds", {}).get(r, [])
    text = (f"Why the 500 sprites with {r} miss their goal: the rounds' ratios were, in turn, " +
            ", ".join(f"{x:.2f}x" for x in rounds))
    if rounds and min(rounds) <= GOAL_SPRITES:
        return text + (f", some within {GOAL_SPRITES}x: the machine's load between the two "
                       "programs' runs moves the ratio across the goal.")
    return text + ": every round over the goal, so the game's own drawing costs that much more."


def start_reason(m, slow):
    parts = []
    for r in slow:
        (o, f), (oa, fa) = m["start"][r], m["start_after"][r]
        parts.append(f"with {r}, our {o:.0f} ms are {o - oa:.0f} ms until the window and "
                     f"renderer are ready and {oa:.0f} ms after, where the minimal program "
                     f"needs {f - fa:.0f} ms and {fa:.0f} ms")
    first_mpx = atlases_held(m["atlases"])["menu"] * 2**20 / 4 / 1e6
    media = "; ".join(f"with {r}, {m['start_media'][r]:.0f} ms against "
                      f"{m['start'][r][1]:.0f}" for r in slow)
    textured = " and ".join(f"{m['start_textured'][r][1]:.0f} ms with {r} (the minimal "
                            f"program {m['start_after'][r][1]:.0f} ms)" for r in slow)
    return ("Why the start-up goal is not met here: " + "; ".join(parts) + ". The minimal "
            "program with the game's text, sound and picture libraries loaded but never called "
            f"needs more by itself ({media}): that much is loading them. Beyond that the game "
            f"sets itself up, decodes the menu's atlases ({first_mpx:.2f} million pixels) and "
            "draws the menu's first frame, where the minimal program draws nothing. The "
            "textured floor, which draws one texture into its first frame, needs " + textured +
            " once its window and renderer are ready: that much is the renderer's first "
            "textured draw.")


def memory_reason(m, r):
    """Why a memory goal is not met: the walk's peak over the minimal program, taken apart
    into what this run measured."""
    o, f = m["rss"][r]
    gap, textured = o - f, m["rss_textured"][r] - f
    media = m["rss_media"][r] - f
    held = atlases_held(m["atlases"])
    pictures = held["level_select"] + held["picking"] + held["menu_elsewhere"]
    rest = gap - textured - media - pictures
    return (f"Why the memory goal is not met with {r}: the walk peaks {gap:.0f} MB over the "
            f"minimal program, against a goal of +{GOAL_RSS_MB[r]} MB. Of that, drawing with "
            f"textures at all costs {textured:.0f} MB (the textured floor over the minimal "
            f"program); loading the game's text, sound and picture libraries, though never "
            f"called, {media:.1f} MB (`minimal_window_media`); the pictures held on level select, "
            f"with plane select's decoded ahead, where the walk holds the most at once, "
            f"{pictures:.1f} MB by the atlases' decoded sizes (its own, "
            f"{held['level_select']:.1f} MB; plane select's sheet, its skill icons on it, and "
            f"twelve planes' bank frames, {held['picking']:.1f} MB; the menu's, "
            f"{held['menu_elsewhere']:.1f} MB, all but its language sheet; a course's own "
            f"are decoded only once plane select freezes under the tap-to-start overlay); which "
            f"leaves {rest:.1f} MB for the game's own heap, code and everything else."
            + (" With software the walk's peak comes in level 1 instead, once the renderer's "
               "cache of turned pictures (`TurnCache::kBudget`, "
               f"{turn_cache_budget_mb()} MB) has filled: that cache is in the rest."
               if r == "software" else ""))


def engine(m, add, headline):
    """The headless section: the entity loop's growth and the busiest course."""
    add("## The engine, headless")
    add("")
    add("`bench_frame` (entities that move and overlap at a constant density) and `bench_level` "
        "(the busiest committed course flown by its committed flight, a stress course about "
        "three times as full as any real one, and an empty course); the fastest run (of ten for "
        f"`bench_level`, of ten in each of {ROUNDS} rounds for `bench_frame`), since a frame's "
        "own cost is its fastest run on a shared machine.")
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
    add(row("Measure", "Ours", "Against", "Ratio", "Goal", ""))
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
                    f"<= {GOAL_GROWTH}x", verdict(growth <= GOAL_GROWTH)))
            headline.setdefault("growth", {})[b] = growth
            spread[b] = [growth_in(r, b) for r in m.get("frame_rounds", [])]
    reference = sizes.get("BM_HeadlessFrame", {}).get(1000)
    busiest = None
    for name, t in m["level"].items():
        us = t * UNIT_US[m["level_unit"][name]]
        speed = (1e6 / 60) / us
        live = m.get("level_live", {}).get(name, 0)
        if name == "BM_BusiestCourseFrame":  # the goal is the busiest real course's
            against = (f"{reference:.1f} us (`BM_HeadlessFrame`, 1,000 entities)"
                       if reference else "")
            ratio = f"{us / reference:.3f}x; {speed:,.0f}x real time" if reference else \
                f"{speed:,.0f}x real time"
            add(row(f"`{name}` ({m['level_label'][name]}, {live:.0f} live entities), a frame",
                    f"{us:.1f} us", against, ratio, f">= {GOAL_REAL_TIME:,}x real time",
                    verdict(speed >= GOAL_REAL_TIME)))
            headline["level"] = (us, speed, us / reference if reference else 0)
            busiest = (name, us, speed, live)
        else:  # the stress course and the empty one: no goal
            what = "empty course" if name == "BM_EmptyCourseFrame" else "stress course"
            add(row(f"`{name}` ({what}, {live:.0f} live entities), a frame",
                    f"{us:.1f} us", "", f"{speed:,.0f}x real time", "", ""))
    add("")
    if any(spread.values()):
        add(f"The {len(m['frame_rounds'])} rounds of ten runs each gave, in turn, a growth of " +
            "; ".join(f"{', '.join(f'{g:.2f}x' for g in v)} for `{b}`"
                      for b, v in sorted(spread.items()) if v) +
            ": the machine's other load moves the largest size from one round to the next, "
            "and the table takes each size's fastest run of all.")
        add("")

    def gathering(n):
        """What gathering the draw list adds to a frame, an entity, at `n` entities."""
        ns = (sizes["BM_Frame"][n] - sizes["BM_HeadlessFrame"][n]) / n * 1000
        return f"{ns:.0f} ns an entity" if ns >= 1 else "nothing measurable"

    def per_entity(b):
        return (f"{sizes[b][10000] / 10:.0f} ns an entity at 10,000 and "
                f"{sizes[b][100000] / 1e2:.0f} ns at 100,000")

    growth = headline.get("growth", {})
    reasons = {
        "BM_Frame": lambda: "gathering the draw list (a 40-byte command an entity) adds "
                    f"{gathering(10000)} at 10,000 and {gathering(100000)} at 100,000, and "
                    "the frame without it, `BM_HeadlessFrame`, grows "
                    f"{growth.get('BM_HeadlessFrame', 0):.2f}x",
        "BM_HeadlessFrame": lambda: f"a frame costs {per_entity('BM_HeadlessFrame')}, on "
                            f"processors with a {own_cache()} cache each to themselves",
    }
    slow = [b for b, g in sorted(headline.get("growth", {}).items()) if g > GOAL_GROWTH]
    if slow:
        add("Why the growth goal is not met here: " +
            "; ".join(f"for `{b}`, {reasons[b]() if b in reasons else 'memory traffic'}"
                      for b in slow) + ".")
        add("")
    if busiest and busiest[2] < GOAL_REAL_TIME:
        add(busiest_reason(m, busiest, reference))
        add("")


def busiest_reason(m, busiest, reference):
    """Why the busiest course is slower than its goal: its frame taken apart into a frame of
    an empty course and the cost of each entity beyond it."""
    _, us, _, live = busiest
    need = (1e6 / 60) / GOAL_REAL_TIME
    text = (f"Why the busiest course misses its goal: {GOAL_REAL_TIME:,}x real time allows "
            f"{need:.2f} us a frame, and a frame of it takes {us:.1f} us with {live:.0f} live "
            "entities on average")
    empty = m["level"].get("BM_EmptyCourseFrame")
    if empty is not None:
        empty *= UNIT_US[m["level_unit"]["BM_EmptyCourseFrame"]]
        empty_live = m.get("level_live", {}).get("BM_EmptyCourseFrame", 0)
        text += (f". A frame of an empty course (`BM_EmptyCourseFrame`: the craft, the level's "
                 f"own step, {empty_live:.0f} live entities) takes {empty:.1f} us")
        if live > empty_live:
            each = (us - empty) / (live - empty_live) * 1000
            text += (f"; the other {us - empty:.1f} us are the course's "
                     f"{live - empty_live:.0f} further entities, {each:.0f} ns each")
            if reference:  # microseconds for 1,000 entities: as many nanoseconds each
                text += (f", where the synthetic headless frame costs {reference:.0f} ns an "
                         "entity at 1,000")
    text += (". The goal is a time, so it moves with the load; the run's median load average "
             f"was {m['load']['median']:.1f}.")
    return text


def readme_figures(text, h):
    """The README's text with its headline figures, between its markers, written anew: each
    absolute beside a ratio to a figure of the same run. None when it has no markers."""
    gl = "opengl"
    load = h["load"]
    lines = [f"- Window CPU (OpenGL under Xvfb, Mesa's llvmpipe): {h['menu_' + gl][0]:.2f} CPU "
             f"seconds a second at the menu, {h['menu_' + gl][2]:.2f}x `{PEER_NAME}`'s menu "
             f"({h['peer_size']}); " +
             ", ".join(f"{h[f'level{n}_{gl}'][0]:.2f} in level {n}, "
                       f"{h[f'level{n}_{gl}'][2]:.2f}x `{PEER_NAME}` in play" for n in LEVELS) +
             "."]
    lines.append(f"- Start-up to the first frame: {h['start_' + gl][0]:.0f} ms, "
                 f"{h['start_' + gl][2]:.2f}x a minimal SDL2 program's.")
    o, f, gap, textured = h["rss_" + gl]
    lines.append(f"- Peak memory in a window: {o:.0f} MB, {gap:+.0f} MB over a minimal SDL2 "
                 f"program's ({o / f:.2f}x), {o - textured:+.0f} MB over a textured SDL2 loop's.")
    if "level" in h:
        us, speed, ratio = h["level"]
        lines.append(f"- Headless, the busiest level: {us:.1f} us a frame, {ratio:.3f}x a "
                     f"1,000-entity `BM_HeadlessFrame` of the same run; {speed:,.0f}x real time.")
    if "growth" in h:
        parts = [f"{g:.2f}x for `{b}`" for b, g in sorted(h["growth"].items())]
        lines.append("- Per-entity frame cost from 10,000 to 100,000 entities: " +
                     ", ".join(parts) + ".")
    lines.append(f"- Measured at a load average of {load['min']:.1f} to {load['max']:.1f} on "
                 f"{load['cpus']} processors.")
    begin = "<!-- performance figures: tools/bench.sh -->"
    end = "<!-- end of performance figures -->"
    if begin not in text or end not in text:
        return None
    head, rest = text.split(begin, 1)
    _, tail = rest.split(end, 1)
    return head + begin + "\n" + "\n".join(lines) + "\n" + end + tail


def update_readme(h):
    path = os.path.join(ROOT, "README.md")
    with open(path) as f:
        text = readme_figures(f.read(), h)
    if text is None:
        log("README.md has no performance markers; left alone")
        return
    with open(path, "w") as f:
        f.write(text)


def main():
    # Stopped by tools/bench.sh: unwind, so that every run's data folder is removed.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    for path in (GAME, MINIMAL, MINIMAL_MEDIA, TEXTURED, PEER, TIME):
        if not os.access(path, os.X_OK):
            sys.exit(f"bench_run.py: {path} is missing; run tools/bench.sh")
    server = os.environ.get("BENCH_XSERVER_PID")
    with LoadSampler(int(server) if server else None) as load:
        m = measure()
    m["load"] = load.summary()
    others = m["load"]["others_busy"]
    if others is not None and others > OTHERS_WARN:
        log(f"bench_run.py: work not the bench's took {others:.0%} of the pinned processors' "
            "time; every figure is of programs that shared them")
    m["date"] = time.strftime("%Y-%m-%d")
    with open(os.path.join(BUILD, "bench_results.json"), "w") as f:
        json.dump(m, f, indent=1)
    text, headline = write(m)
    with open(os.path.join(ROOT, "docs", "PERFORMANCE.md"), "w") as f:
        f.write(text)
    update_readme(headline)
    log("wrote docs/PERFORMANCE.md")


if __name__ == "__main__":
    main()
