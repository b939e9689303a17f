#!/usr/bin/env bash
# The test command: every step below must pass. UPDRAFT_JOBS caps the build's parallel jobs
# (default: every core); UPDRAFT_FUZZ_SECONDS is each fuzz target's time (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
jobs="${UPDRAFT_JOBS:-$(nproc)}"
step() { printf '\n== test step %s (at %ds)\n' "$1" "$SECONDS"; }

# 1. The release build with warnings as errors, and every test.
step "1: the ci build and its tests"
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs"

# 2. The same tests under the address and undefined-behaviour sanitizers.
step "2: the same tests under the sanitizers"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

# 3. The fuzz targets: every committed corpus replayed, then each target fuzzed for a while.
step "3: the fuzz targets"
UPDRAFT_JOBS="$jobs" bash scripts/fuzz.sh

# 4. The browser build in Chromium at a phone's size, against the native headless run.
step "4: the browser build in Chromium"
UPDRAFT_JOBS="$jobs" bash scripts/test_web.sh build/updraft
step "done"
