#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, ASan and UBSan), replays every
# committed corpus file, then fuzzes each target whose corpus passed for UPDRAFT_FUZZ_SECONDS
# (default 10; CI gives each target a minute), UPDRAFT_JOBS targets at once (default: every
# core). Any crash, sanitizer report, leak, timeout or out-of-memory is a failure: the script
# prints the input's path and the report, and exits 1.
# Usage: bash scripts/fuzz.sh [TARGET...]   (default: every target under fuzz/corpus)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${UPDRAFT_FUZZ_SECONDS:-10}"
bin=build-fuzz/fuzz
findings=build-fuzz/findings
# One input may take this long and this much memory; an ordinary one takes a fraction of it.
limits=(-timeout=10 -rss_limit_mb=2048)
# Options of one target's fuzzing. The save store's faults lie near its 1 MiB bound, far past
# libFuzzer's default of 4 KB, so its inputs reach 2 MiB, and that from the start.
declare -A target_options=([ini_store]="-max_len=2097152 -len_control=0")

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

jobs="${UPDRAFT_JOBS:-$(nproc)}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
mkdir -p "$findings"

# The sanitizer's or libFuzzer's report from a run's log, without the fuzzing chatter.
report() {
  grep -v -E '^(INFO:|#[0-9]+|MS: |base unit: |\s*$)' "$1" | head -n 60
}

failed=()

# Replay: each committed input once, on its own, so every failing file is named.
replayed=()
for target in "${targets[@]}"; do
  ok=1
  for input in fuzz/corpus/"$target"/*; do
    log="$findings/replay-$target-$(basename "$input").log"
    if ! "$bin/fuzz_$target" "${limits[@]}" -artifact_prefix="$findings/replay-" "$input" \
      >"$log" 2>&1; then
      echo "FAIL fuzz_$target replaying $input"
      report "$log"
      failed+=("$input")
      ok=0
    fi
  done
  [ $ok -eq 1 ] && replayed+=("$target")
  echo "replayed fuzz/corpus/$target: $([ $ok -eq 1 ] && echo pass || echo FAIL)"
done

# Fuzzing: new inputs go to a scratch corpus under build-fuzz; the committed one is only read.
# Each target runs on one processor, so as many run at once as there are jobs; each one's
# verdict is written to a file and printed in the targets' order once all have finished.
fuzz_one() {
  local target=$1 work="build-fuzz/corpus/$1" log="$findings/fuzz-$1.log" options input
  mkdir -p "$work"
  read -r -a options <<<"${target_options[$target]:-}"
  if "$bin/fuzz_$target" "${limits[@]}" "${options[@]}" -max_total_time="$seconds" \
    -artifact_prefix="$findings/$target-" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    echo "fuzzed $target for ${seconds}s: $(grep -o -m1 'Done [0-9]* runs' "$log" || echo done)" \
      >"$findings/verdict-$target"
  else
    input=$(grep -o -m1 "Test unit written to [^ ]*" "$log" | sed 's/Test unit written to //' ||
      true)
    printf '%s\n' "${input:-$target}" >"$findings/failed-$target"
    { echo "FAIL fuzz_$target found an input: ${input:-see $log}"; report "$log"; } \
      >"$findings/verdict-$target"
  fi
}

rm -f "$findings"/verdict-* "$findings"/failed-*
running=0
for target in "${replayed[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
wait || true
for target in "${replayed[@]}"; do
  if [ ! -f "$findings/verdict-$target" ]; then
    echo "FAIL fuzz_$target stopped without a verdict: see $findings/fuzz-$target.log"
    failed+=("$target")
    continue
  fi
  cat "$findings/verdict-$target"
  if [ -f "$findings/failed-$target" ]; then failed+=("$(cat "$findings/failed-$target")"); fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed on ${#failed[@]} input(s):"
  printf '  %s\n' "${failed[@]}"
  exit 1
fi
echo "fuzzing passed: ${targets[*]}"
