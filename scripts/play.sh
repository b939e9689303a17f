#!/usr/bin/env bash
# Builds the game and opens it in a window. Extra arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DUPDRAFT_TESTS=OFF -DUPDRAFT_BENCH=OFF >/dev/null
cmake --build build --target updraft -j"$(nproc)"
exec ./build/updraft "$@"
