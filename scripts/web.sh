#!/usr/bin/env bash
# Builds the browser version into build-web/site/ and serves it on http://127.0.0.1:8080/.
# Usage: bash scripts/web.sh [--build] [--port N]
#   --build   only build
# On a fresh Debian machine, as root, it installs what it needs (Debian's Emscripten, the
# libraries' source packages) and reaches nothing but Debian's mirror. See docs/WEB.md.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD_ONLY=0
PORT=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD_ONLY=1 ;;
    --port) PORT=$2; shift ;;
    *) echo "usage: bash scripts/web.sh [--build] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

source scripts/deps.sh
ensure_packages "${WEB_PACKAGES[@]}"
# Debian's Emscripten needs its node modules for -O2 builds.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
source scripts/web_deps.sh
web_libraries

OUT=build-web
# A build made against other libraries starts again: CMake keeps the packages it found.
if [ "$(cat "$OUT/.libraries" 2>/dev/null)" != "$WEB_PREFIX" ]; then
  rm -rf "$OUT"
fi
mkdir -p "$OUT"
emcmake cmake -S . -B "$OUT" -DUPDRAFT_WEB=ON -DUPDRAFT_DESKTOP=OFF -DUPDRAFT_TESTS=OFF \
  -DUPDRAFT_BENCH=OFF -DUPDRAFT_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -flto -DNDEBUG" \
  -DCMAKE_PREFIX_PATH="$WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" >"$OUT/configure.log" 2>&1 || {
  cat "$OUT/configure.log" >&2
  exit 1
}
echo "$WEB_PREFIX" >"$OUT/.libraries"
cmake --build "$OUT" -j"${WEB_JOBS:-${UPDRAFT_JOBS:-$(nproc)}}"
python3 tools/web_site.py --build "$OUT" --assets assets --page src/web/page --out "$OUT/site"

if [ "$BUILD_ONLY" -eq 1 ]; then
  echo "Built $ROOT/$OUT/site/"
  exit 0
fi
exec node scripts/web_serve.mjs "$OUT/site" "$PORT"
