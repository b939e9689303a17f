#!/bin/sh
# Plans the committed boss flights: every boss level with a scene (or those given) under seeds 1, 2
# and 3, each from the plane and coin total that tools/progression.py says a player reaches it
# with, a few plans side by side.
#
#   tools/plan_boss_flights.sh [LEVEL...]     (JOBS=3 by default; each plan also forks 22 tries)
#   CHECK=1 tools/plan_boss_flights.sh [LEVEL...]   flies the committed flights again instead,
#                                                 for their report lines
#
# Writes tests/fixtures/levels/flights/nivel_NNN_seed_S.input, whose notes start the replay in
# that state, and the planner's report of each fight to tests/fixtures/levels/boss_flights.tsv
# (level, seed, outcome, frames, coins taken, closest pass in px and where, plane), which the
# flight test and tools/level_report.py read. Prints the fights that failed; the exit status is 1
# when any did.
set -eu
cd "$(dirname "$0")/.."
. tools/plan_report.sh
JOBS=${JOBS:-3}
[ "$JOBS" -le 6 ] || { echo "plan_boss_flights: at most 6 jobs on a shared machine" >&2; exit 2; }
PLAN=${PLAN:-build/plan_flight}
OUT=tests/fixtures/levels/flights
REPORT=tests/fixtures/levels/boss_flights.tsv
MARGIN=${MARGIN:-16}
export CHECK=${CHECK:-}
mkdir -p "$OUT"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
python3 tools/progression.py --tsv > "$TMP/start.tsv"
[ $# -gt 0 ] || set -- $(cut -f1 "$TMP/start.tsv")
# A fight planned with its own margin, where the usual one left the plan past two minutes.
margin_of() { case "$1:$2" in 30:1) echo 14 ;; *) echo "$MARGIN" ;; esac; }
for n in "$@"; do
  start=$(awk -F'\t' -v n="$n" '$1 == n {print $2, $3}' "$TMP/start.tsv")
  [ -n "$start" ] || { echo "plan_boss_flights: $n is not a boss level with a scene" >&2; exit 2; }
  for s in 1 2 3; do echo "$n $s $start $(margin_of "$n" "$s")"; done
done | xargs -P "$JOBS" -n 5 sh -c '
    f=$(printf "%s/nivel_%03d_seed_%d.input" "$1" "$4" "$5")
    if [ -n "${CHECK:-}" ]; then
      "$2" "$4" --seed "$5" --coins "$6" --plane "$7" --margin "$8" --follow "$f" 2> "$3/$4_$5.log" || true
    else
      "$2" "$4" --seed "$5" --coins "$6" --plane "$7" --margin "$8" > "$f" 2> "$3/$4_$5.log" || true
    fi' \
  plan "$OUT" "$PLAN" "$TMP"
plan_report_merge "$REPORT" "$TMP" plane
plan_report_check "$REPORT"
