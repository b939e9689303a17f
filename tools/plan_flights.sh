#!/bin/sh
# Plans the committed flights: every course (the levels of tools/levels/curve.tsv, or those
# given) under seeds 1, 2 and 3, with plane 1 and no coins, a few plans side by side.
#
#   tools/plan_flights.sh [LEVEL...]          (JOBS=4 by default; each plan also forks 11 tries)
#
# SEEDS, OUT and REPORT plan other seeds into another folder and report (tools/plan_new_seeds.sh).
# FOLLOW=1 plans nothing: each flight follows its script already in OUT and only its report line
# is written again (a second instead of a minute, for a course unchanged since it was planned).
#
# Writes tests/fixtures/levels/flights/nivel_NNN_seed_S.input and the planner's report of each
# flight to tests/fixtures/levels/flights.tsv (level, seed, outcome, frames, coins, closest pass
# in px and where), which the flight test and tools/level_report.py read. The first four levels
# are planned with a wider clearance, so that a new player's first courses never need a close
# pass; past them no try may come closer to harm than FLOOR px (12 by default), what a finger
# holds on a phone. Prints the flights that failed or passed closer than that; the exit status
# is 1 when any did.
set -eu
cd "$(dirname "$0")/.."
. tools/plan_report.sh
JOBS=${JOBS:-4}
FLOOR=${FLOOR:-12}
export FOLLOW="${FOLLOW:-}"
[ "$JOBS" -le 6 ] || { echo "plan_flights: at most 6 jobs on a shared machine" >&2; exit 2; }
PLAN=${PLAN:-build/plan_flight}
SEEDS=${SEEDS:-1 2 3}
OUT=${OUT:-tests/fixtures/levels/flights}
REPORT=${REPORT:-tests/fixtures/levels/flights.tsv}
mkdir -p "$OUT"
if [ $# -gt 0 ]; then LEVELS="$*"; else
  LEVELS=$(awk -F'\t' '!/^#/ && $1 != "level" {print $1}' tools/levels/curve.tsv)
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
for n in $LEVELS; do for s in $SEEDS; do echo "$n $s"; done; done |
  xargs -P "$JOBS" -n 2 sh -c '
    f=$(printf "%s/nivel_%03d_seed_%d.input" "$1" "$5" "$6")
    clearance="--margin 24 --floor $4"; [ "$5" -le 4 ] && clearance="--margin 32"
    if [ -n "$FOLLOW" ]; then
      "$2" "$5" --seed "$6" $clearance --follow "$f" > "$3/$5_$6.input" 2> "$3/$5_$6.log" || true
      cmp -s "$f" "$3/$5_$6.input" || echo "$f: flown otherwise when followed" >&2
    else
      "$2" "$5" --seed "$6" $clearance > "$f" 2> "$3/$5_$6.log" || true
    fi' plan "$OUT" "$PLAN" "$TMP" "$FLOOR"
plan_report_merge "$REPORT" "$TMP"
plan_report_check "$REPORT" "$FLOOR"
