#!/usr/bin/env bash
# Builds the game and opens it in a window. Extra arguments go to the game (see README).
# The optimised build lives in build-play/, apart from the test command's build/, and names every
# option it relies on, so the two commands can run in any order.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS= -DUPDRAFT_DESKTOP=ON \
  -DUPDRAFT_TESTS=OFF -DUPDRAFT_BENCH=OFF -DUPDRAFT_FUZZ=OFF -DUPDRAFT_WEB=OFF \
  -DUPDRAFT_WERROR=OFF >/dev/null
cmake --build build-play --target updraft -j"${UPDRAFT_JOBS:-$(nproc)}"
exec ./build-play/updraft "$@"
