#!/usr/bin/env bash
# Builds the browser version and runs its test in Debian's Chromium (tests/web/), at a phone's
# size with touch. Needs the native build's updraft (for the state hash it must match).
# Usage: bash scripts/test_web.sh [path/to/native/updraft]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/web_deps.sh
prepare_web_run "${1:-build/updraft}"
node --test --test-concurrency=1 tests/web/
