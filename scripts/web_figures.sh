#!/usr/bin/env bash
# Builds the browser version, measures it in headless Chromium beside the desktop build, and
# writes the figures into docs/WEB.md and README.md with the two web screenshots.
# Usage: bash scripts/web_figures.sh [path/to/native/updraft]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/web_deps.sh
prepare_web_run "${1:-build/updraft}"
node tools/web_figures.mjs
