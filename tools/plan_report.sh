# shellcheck shell=sh
# The report of a planning run, shared by tools/plan_flights.sh and tools/plan_boss_flights.sh,
# which source this file. A report has a header line and one line per flight: level, seed,
# outcome, frames, coins, closest pass in px and where, and for a boss fight the plane.

# plan_report_merge REPORT DIR [plane]: takes the planner's last line out of each DIR/*.log,
# replaces the report lines of the flights so planned and keeps the rest, in level and seed order.
# "plane" keeps the plane a fight was flown with as a last column. Writes scratch files in DIR.
plan_report_merge() {
  report=$1 dir=$2 columns='level seed outcome frames coins closest at' tail=', .*' plane=
  if [ "${3:-}" = plane ]; then columns="$columns plane" tail=', plane \([0-9]*\)' plane='\t\8'; fi
  [ -f "$report" ] || printf '%s\n' "$columns" | tr ' ' '\t' > "$report"
  for log in "$dir"/*.log; do
    sed -n 's/^room_nivel_\([0-9]*\) seed \([0-9]*\): \([a-zA-Z_0-9]*\) at frame \([0-9]*\), \([0-9]*\) coins; closest pass \(-\{0,1\}[0-9]*\) px (\(.*\))'"$tail"'$/\1\t\2\t\3\t\4\t\5\t\6\t\7'"$plane"'/p' "$log"
  done | awk -F'\t' -v OFS='\t' '{$1 = $1 + 0; print}' > "$dir/new.tsv"
  awk -F'\t' 'NR == FNR {fresh[$1 FS $2] = 1; next} FNR > 1 && !($1 FS $2 in fresh)' \
    "$dir/new.tsv" "$report" > "$dir/old.tsv"
  { head -1 "$report"; sort -n -k1,1 -k2,2 "$dir/old.tsv" "$dir/new.tsv"; } > "$dir/all.tsv"
  mv "$dir/all.tsv" "$report"
}

# plan_report_check REPORT [FLOOR]: prints the flights that failed and, given a floor, those past
# the first four levels that passed closer than FLOOR px; the status is 1 when any did.
plan_report_check() {
  awk -F'\t' -v floor="${2:-}" 'NR > 1 && $3 != "room_nivel_completado" {print "failed: level " $1 " seed " $2 " (" $3 ")"; bad = 1}
    NR > 1 && floor != "" && $3 == "room_nivel_completado" && $1 > 4 && $6 < floor {print "too close: level " $1 " seed " $2 ", " $6 " px (" $7 ")"; bad = 1}
    END {exit bad}' "$1"
}
