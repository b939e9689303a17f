#!/bin/sh
# Flies every course (or those given) under seeds the committed flights never use, as a level
# designer would before calling a course fair, and prints a summary for docs/LEVELS.md: per seed,
# the courses completed, the closest pass past the first four levels and any course flown closer
# than the floor. Nothing is committed: the scripts and the report go to a folder of their own.
#
#   tools/plan_new_seeds.sh [LEVEL...]      (SEEDS="4 5 6", JOBS=4 and FLOOR=12 by default)
#
# DIR= names the folder; given the folder of an earlier run, the flights add to its report and
# the summary covers them all, so the courses can be flown a few at a time.
set -eu
cd "$(dirname "$0")/.."
SEEDS=${SEEDS:-4 5 6}
FLOOR=${FLOOR:-12}
DIR=${DIR:-$(mktemp -d)}
mkdir -p "$DIR/flights"
[ -f "$DIR/flights.tsv" ] || printf 'level\tseed\toutcome\tframes\tcoins\tclosest\tat\n' > "$DIR/flights.tsv"
SEEDS=$SEEDS FLOOR=$FLOOR OUT="$DIR/flights" REPORT="$DIR/flights.tsv" \
  sh tools/plan_flights.sh "$@" >> "$DIR/plan.log" 2>&1 || true
echo "Flights planned in $DIR (not committed):"
echo
echo "| seed | completed | closest pass past level 4, px (least, median) | under $FLOOR px |"
echo "|---|---|---|---|"
for s in $SEEDS; do
  awk -F'\t' -v seed="$s" -v floor="$FLOOR" '
    NR > 1 && $2 == seed {
      n++; if ($3 == "room_nivel_completado") done++
      if ($1 > 4 && $3 == "room_nivel_completado") { c[++k] = $6 + 0; if ($6 < floor) under++ }
    }
    END {
      for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (c[j] < c[i]) { t = c[i]; c[i] = c[j]; c[j] = t }
      median = k ? (k % 2 ? c[(k + 1) / 2] : (c[k / 2] + c[k / 2 + 1]) / 2) : 0
      printf "| %s | %d of %d | %s, %s | %d |\n", seed, done, n, k ? c[1] : "-", k ? median : "-", under
    }' "$DIR/flights.tsv"
done
echo
awk -F'\t' -v floor="$FLOOR" 'NR > 1 && ($3 != "room_nivel_completado" || ($1 > 4 && $6 < floor)) {
  print "- level " $1 " seed " $2 ": " $3 ", closest " $6 " px (" $7 ")" }' "$DIR/flights.tsv"
