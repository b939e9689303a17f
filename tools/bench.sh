#!/usr/bin/env bash
# Runs every performance comparison side by side and writes docs/PERFORMANCE.md and the
# README's headline figures: the window against Debian's chromium-bsu, a minimal SDL2 program,
# a textured SDL2 loop and a raw SDL2 sprite loop, under Xvfb with Mesa, and the engine's own
# benchmarks. Takes about ten minutes once built. As root it installs what it needs; otherwise it
# names what is missing. The peer keeps its window size in ~/.chromium-bsu: the bench writes
# its own there and puts the user's file back when it ends, however it ends.
# Usage: tools/bench.sh   (ROUNDS=N for more or fewer alternating rounds, 3 by default;
#                          BENCH_CPUS, processors 0 and 1 by default, are where the X server and
#                          every measured program run, and the build runs on the others;
#                          UPDRAFT_JOBS caps the build's parallel jobs, 4 by default)
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
[ -x /usr/games/chromium-bsu ] || missing+=(chromium-bsu)
command -v xdotool >/dev/null || missing+=(xdotool)
[ -x /usr/bin/time ] || missing+=(time)
command -v python3 >/dev/null || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "bench.sh: needs the Debian packages: ${missing[*]}" >&2
    exit 1
  fi
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

# The measured programs keep processors of their own; the build and anything else this shell
# starts keep off them, so that nothing of the bench's making runs beside what it measures.
bench_cpus=${BENCH_CPUS:-0,1}
pin=(taskset -c "$bench_cpus")
others=$(python3 -c 'import os, sys
ours = {int(c) for part in sys.argv[1].split(",") for c in
        range(int(part.split("-")[0]), int(part.split("-")[-1]) + 1)}
print(",".join(str(c) for c in sorted(os.sched_getaffinity(0) - ours)))' "$bench_cpus")
if [ -z "$others" ]; then
  echo "bench.sh: BENCH_CPUS=$bench_cpus leaves no processor for the build" >&2
  exit 1
fi
taskset -pc "$others" $$ >/dev/null

cmake --preset ci >/dev/null
cmake --build --preset ci -j"${UPDRAFT_JOBS:-4}" --target updraft minimal_window \
  minimal_window_media textured_window bench_draw bench_raw_sprites bench_frame bench_level

# The user's own peer settings, put back on the way out.
peer_config="$HOME/.chromium-bsu"
kept=$(mktemp)
had_config=0
[ -e "$peer_config" ] && cp -p "$peer_config" "$kept" && had_config=1
xvfb=""
runner=""
cleanup() {
  # The runner leads its own process group, with every program it started.
  [ -n "$runner" ] && kill -- -"$runner" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  if [ "$had_config" -eq 1 ]; then cp -p "$kept" "$peer_config"; else rm -f "$peer_config"; fi
  rm -f "$kept"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# One X server for every run, on the first free display number.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
"${pin[@]}" Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
# Waits up to five seconds for its socket; without one every figure below would be of a run
# that never opened a window.
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break # it exited: the socket will not come
  sleep 0.1
done
if [ ! -e "/tmp/.X11-unix/X$display" ]; then
  echo "bench.sh: Xvfb did not start on display :$display" >&2
  exit 1
fi
export DISPLAY=":$display"

# In the background, so that a signal reaches the trap at once rather than when it ends.
BENCH_XSERVER_PID=$xvfb setsid "${pin[@]}" python3 tools/bench_run.py &
runner=$!
wait "$runner"
runner=""
