#!/usr/bin/env bash
# Builds the browser version and runs its test in Debian's Chromium (tests/web/), at a phone's
# size with touch. Needs the native build's updraft (for the state hash it must match).
# Usage: bash scripts/test_web.sh [path/to/native/updraft]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/web_deps.sh
prepare_web_run "${1:-build/updraft}"
# One file at a time: each drives its own Chromium. (Node 18, Debian's, has no --test-concurrency.)
for file in tests/web/*_test.mjs; do node --test "$file"; done
