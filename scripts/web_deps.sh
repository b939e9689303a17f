#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_ttf with FreeType and HarfBuzz, SDL2_image
# with its built-in PNG decoder, SDL2_mixer for WAV) with Debian's Emscripten from Debian's own
# source packages, once. The result is cached outside the checkout under a key made of the
# compiler's and every source package's version and this recipe, so later builds skip it.
# Usage: source scripts/web_deps.sh; web_libraries   (sets WEB_PREFIX)

WEB_SOURCES=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image libsdl2-mixer)

web_cache_root() {
  if [ -n "${UPDRAFT_WEB_CACHE:-}" ]; then
    echo "$UPDRAFT_WEB_CACHE"
  elif [ "$(id -u)" -eq 0 ]; then
    echo /var/cache/updraft-web
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/updraft-web"
  fi
}

# A deb-src entry for this machine's own suite, so that apt-get source finds the libraries.
# Debian ships without one; as root this adds it for good, and says so.
ensure_deb_src() {
  if apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Version: '; then
    return 0
  fi
  local suite file=/etc/apt/sources.list.d/updraft-deb-src.sources
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  local entry="Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${suite:-SUITE}
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
  if [ "$(id -u)" -ne 0 ]; then
    echo "error: apt has no deb-src entry, which the browser build needs to fetch its libraries' sources." >&2
    echo "       As root, write these lines to $file and run apt-get update:" >&2
    echo "$entry" | sed 's/^/         /' >&2
    return 1
  fi
  [ -n "$suite" ] || { echo "error: /etc/os-release names no suite; cannot add a deb-src entry" >&2; return 1; }
  echo "Adding a deb-src entry for $suite to apt's sources, for good: $file"
  echo "$entry" >"$file"
  apt-get update -qq || { echo "error: apt-get update failed after adding $file" >&2; return 1; }
}

# The newest version of a source package apt knows, or nothing (the caller says what is missing).
source_version() {
  { apt-cache showsrc --only-source "$1" 2>/dev/null || true; } | sed -n 's/^Version: //p' |
    sort -V | tail -1
}

# Fetches and unpacks one source package into $1/src/<package>.
fetch_source() {
  local root=$1 pkg=$2 ver=$3
  local dir="$root/src/$pkg-$ver"
  [ -f "$dir/.unpacked" ] && { echo "$dir"; return; }
  rm -rf "$dir" && mkdir -p "$dir/dl"
  (cd "$dir/dl" && apt-get source -qq --only-source "$pkg=$ver" >/dev/null 2>&1) || {
    echo "error: apt-get source $pkg=$ver failed" >&2
    return 1
  }
  local tree
  tree=$(find "$dir/dl" -mindepth 1 -maxdepth 1 -type d | head -1)
  mv "$tree" "$dir/tree" && rm -rf "$dir/dl" && touch "$dir/.unpacked"
  echo "$dir"
}

# emcmake configure, build and install of one CMake project into $WEB_PREFIX.
em_cmake() {
  local name=$1 src=$2
  shift 2
  local build="$WEB_WORK/build-$name"
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" \
    "$@" >"$build.log" 2>&1 &&
    cmake --build "$build" -j"$WEB_JOBS" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 || {
    echo "error: building $name failed; see $build.log" >&2
    tail -20 "$build.log" >&2
    return 1
  }
  echo "  built $name"
}

build_web_libraries() {
  local -n src_of=$1
  # Sized for a phone's download: small code (-Os), and no SDL subsystem the game leaves unused.
  em_cmake sdl2 "${src_of[libsdl2]}/tree" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_HIDAPI=OFF &
  local sdl=$!
  em_cmake freetype "${src_of[freetype]}/tree" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  em_cmake harfbuzz "${src_of[harfbuzz]}/tree" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
  wait "$sdl"
  local common=(-DSDL2_DIR="$WEB_PREFIX/lib/cmake/SDL2")
  em_cmake sdl2_ttf "${src_of[libsdl2-ttf]}/tree" "${common[@]}" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF &
  local ttf=$!
  em_cmake sdl2_image "${src_of[libsdl2-image]}/tree" "${common[@]}" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_BMP=OFF &
  local img=$!
  em_cmake sdl2_mixer "${src_of[libsdl2-mixer]}/tree" "${common[@]}" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
  wait "$ttf"
  wait "$img"
}

# Makes sure the libraries exist; sets WEB_PREFIX to the folder they are installed in.
web_libraries() {
  local root
  root=$(web_cache_root)
  mkdir -p "$root"
  ensure_deb_src
  local key recipe
  # The recipe is the two build functions, so edits elsewhere in this file rebuild nothing.
  recipe=$(declare -f em_cmake build_web_libraries | sha256sum | cut -c1-12)
  key="emcc-$(emcc -dumpversion)"
  declare -A versions=()
  local pkg
  for pkg in "${WEB_SOURCES[@]}"; do
    versions[$pkg]=$(source_version "$pkg")
    [ -n "${versions[$pkg]}" ] || { echo "error: no source package $pkg" >&2; return 1; }
    key+="_$pkg-${versions[$pkg]}"
  done
  key=$(echo "$key-$recipe" | sha256sum | cut -c1-16)
  WEB_PREFIX="$root/prefix-$key"
  if [ -f "$WEB_PREFIX/.complete" ]; then
    return 0
  fi
  echo "Building the browser build's libraries once (into $WEB_PREFIX)"
  WEB_WORK="$root/work-$key"
  WEB_JOBS=${WEB_JOBS:-${UPDRAFT_JOBS:-$(nproc)}}
  rm -rf "$root"/prefix-* "$root"/work-*
  mkdir -p "$WEB_WORK"
  declare -A dirs=()
  for pkg in "${WEB_SOURCES[@]}"; do
    dirs[$pkg]=$(fetch_source "$root" "$pkg" "${versions[$pkg]}")
  done
  build_web_libraries dirs
  for pkg in "${WEB_SOURCES[@]}"; do echo "$pkg ${versions[$pkg]}"; done >"$WEB_PREFIX/VERSIONS"
  rm -rf "$WEB_WORK"
  touch "$WEB_PREFIX/.complete"
}

# playwright-core from npm, once, beside the libraries; prints its node_modules folder.
# 1.61 is the newest that runs on Debian's own Node (18); later ones need Node 20.
WEB_PLAYWRIGHT=playwright-core@1.61.1
web_node_modules() {
  local dir
  dir="$(web_cache_root)/node-${WEB_PLAYWRIGHT//[@\/]/-}"
  if [ ! -f "$dir/.complete" ]; then
    mkdir -p "$dir"
    (cd "$dir" && npm install --no-audit --no-fund --loglevel=error "$WEB_PLAYWRIGHT" >&2) || {
      echo "error: npm could not install $WEB_PLAYWRIGHT from its registry" >&2
      return 1
    }
    touch "$dir/.complete"
  fi
  echo "$dir/node_modules"
}

# Builds the browser version and readies node to drive it in Chromium beside the native build
# at $1 (for the state hash both must give). Needs scripts/deps.sh sourced too.
prepare_web_run() {
  bash scripts/web.sh --build
  ensure_packages "${WEB_TEST_PACKAGES[@]}"
  export UPDRAFT_NODE_MODULES UPDRAFT_NATIVE
  UPDRAFT_NODE_MODULES=$(web_node_modules) || return 1
  UPDRAFT_NATIVE=$1
}
