#!/usr/bin/env bash
# Builds the browser version, measures it in headless Chromium beside the desktop build, and
# writes the figures into docs/WEB.md and README.md with the two web screenshots.
# Usage: bash scripts/web_figures.sh [path/to/native/updraft]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --build
source scripts/deps.sh
ensure_packages "${WEB_TEST_PACKAGES[@]}"
source scripts/web_deps.sh
export UPDRAFT_NODE_MODULES
UPDRAFT_NODE_MODULES=$(web_node_modules)
export UPDRAFT_NATIVE=${1:-build/updraft}
node tools/web_figures.mjs
