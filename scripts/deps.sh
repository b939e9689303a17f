#!/usr/bin/env bash
# Installs (as root) or names (otherwise) the Debian packages that a build needs.
# Usage: source scripts/deps.sh; ensure_packages pkg...
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing Debian packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # apt's and dpkg's chatter goes to a log that is shown only when something fails.
    local log
    log=$(mktemp)
    if ! { apt-get update -q && apt-get install -y -q --no-install-recommends "${missing[@]}"; } \
      >"$log" 2>&1; then
      tail -n 30 "$log" >&2
      rm -f "$log"
      echo "error: could not install: ${missing[*]}" >&2
      return 1
    fi
    rm -f "$log"
  else
    echo "error: these Debian packages are missing: ${missing[*]}" >&2
    echo "       as root, run: apt-get install ${missing[*]}" >&2
    return 1
  fi
}

BUILD_PACKAGES=(g++ cmake make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev)
# appstream and desktop-file-utils check the installed game's metadata; xvfb and xauth give the
# fullscreen tests an X server.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev python3 python3-cairo
  appstream desktop-file-utils xvfb xauth)
# The fuzz targets: clang and its runtime, which holds libFuzzer and the sanitizers.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The browser build (scripts/web.sh) and its test (scripts/test_web.sh); node and npm come from
# Debian's nodejs and npm unless the machine has them already.
WEB_PACKAGES=(emscripten dpkg-dev cmake make python3)
command -v node >/dev/null || WEB_PACKAGES+=(nodejs)
WEB_TEST_PACKAGES=(chromium)
command -v npm >/dev/null || WEB_TEST_PACKAGES+=(npm)
