#!/usr/bin/env bash
# Runs every performance comparison side by side and writes docs/PERFORMANCE.md and the
# README's headline figures: the window against Debian's chromium-bsu, a minimal SDL2 program
# and a raw SDL2 sprite loop, under Xvfb with Mesa, and the engine's own benchmarks. Takes
# about ten minutes. As root it installs what it needs; otherwise it names what is missing.
# Usage: tools/bench.sh   (ROUNDS=N for more or fewer alternating rounds, 3 by default;
#                          UPDRAFT_JOBS caps the build's parallel jobs, all cores by default)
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

cmake --preset ci >/dev/null
cmake --build --preset ci -j"${UPDRAFT_JOBS:-$(nproc)}" --target updraft minimal_window minimal_window_media bench_draw bench_raw_sprites \
  bench_frame bench_level

# One X server for every run, on the first free display number.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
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

python3 tools/bench_run.py
