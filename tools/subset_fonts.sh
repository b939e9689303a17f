#!/usr/bin/env bash
# Builds the game's subset fonts in assets/fonts/ from the Noto fonts that Debian installs
# (fonts-noto-core, fonts-noto-cjk) and the label table assets/i18n/labels.tsv, and the fonts
# that the art tools bake into the sprites, in tools/art/fonts/.
#
# SDL_ttf draws with one font file per font object, so the labels are served by one small
# font per script; assets/fonts/fonts.txt tells which file serves which language. Every file
# also holds printable ASCII (digits, '!', ':', '.', "v2.7.5", "4.0"), so a label, the "!"
# after a title and the numbers next to it can all come from the same file. The OpenType
# layout tables (GSUB/GPOS) are kept whole for the kept glyphs, so Arabic joining, Devanagari
# conjuncts and Thai mark placement still work through HarfBuzz.
#
# Usage: tools/subset_fonts.sh        (needs /usr/bin/python3 with python3-fonttools)
set -euo pipefail

cd "$(dirname "$0")/.."
PY=/usr/bin/python3
OUT=assets/fonts
LABELS=assets/i18n/labels.tsv
NOTO=/usr/share/fonts/truetype/noto
CJK=/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
CJK_FACE=2 # face 2 of the collection is "Noto Sans CJK SC Bold"; it holds kana and Hangul too

for f in "$NOTO/NotoSans-Bold.ttf" "$NOTO/NotoSans-BoldItalic.ttf" "$NOTO/NotoSansArabic-Bold.ttf" \
  "$NOTO/NotoSansDevanagari-Bold.ttf" "$NOTO/NotoSansThai-Bold.ttf" "$CJK" "$LABELS"; do
  [ -f "$f" ] || {
    echo "error: missing $f (apt-get install fonts-noto-core fonts-noto-cjk python3-fonttools)" >&2
    exit 1
  }
done

mkdir -p "$OUT"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# Which language indexes each font serves (the index column of labels.tsv): every row of the
# table needs one, and the check at the end fails for a row that has none.
# latin: Latin with diacritics, Cyrillic (Russian) and Vietnamese.
declare -A LANGS=(
  [latin]="1 2 3 4 5 6 7 8 9 12 13 14 15 16 17"
  [arabic]="18 22"
  [devanagari]="21"
  [thai]="20"
  [cjk]="10 11 19"
)

# Writes the characters of the labels of the given languages, plus printable ASCII, to a file.
chars_for() {
  local out=$1
  shift
  "$PY" - "$LABELS" "$out" "$@" <<'EOF'
import sys
labels, out, langs = sys.argv[1], sys.argv[2], set(sys.argv[3:])
chars = set(chr(c) for c in range(0x20, 0x7F))  # digits, ':', '!', '.', 'v', "v2.7.5" ...
with open(labels, encoding="utf-8") as f:
    rows = [line.rstrip("\n").split("\t") for line in f]
for row in rows[1:]:
    if row and row[0] in langs:
        for text in row[2:]:
            chars.update(text)
chars.update("\u200c\u200d")  # joiners that Persian and Devanagari text may carry
if "\u0e33" in chars:
    chars.add("\u0e4d")  # the shaper writes Thai SARA AM as NIKHAHIT + SARA AA
with open(out, "w", encoding="utf-8") as f:
    f.write("".join(sorted(chars)))
EOF
}

subset() { # font out textfile [extra pyftsubset args]
  local font=$1 out=$2 text=$3
  shift 3
  "$PY" -m fontTools.subset "$font" --output-file="$out" --text-file="$text" \
    --name-IDs='*' --notdef-outline --recalc-bounds "$@"
}

# Latin, Cyrillic, Vietnamese: NotoSans holds everything, ASCII included.
chars_for "$TMP/latin.txt" ${LANGS[latin]}
subset "$NOTO/NotoSans-Bold.ttf" "$OUT/ui-latin.ttf" "$TMP/latin.txt"

# The script fonts lack most of ASCII (NotoSansThai has not even digits or '!'), so each is
# merged with the ASCII glyphs of NotoSans; both use 1000 units per em and TrueType outlines.
"$PY" -c 'print("".join(chr(c) for c in range(0x20, 0x7F)))' >"$TMP/ascii.txt"
subset "$NOTO/NotoSans-Bold.ttf" "$TMP/ascii.ttf" "$TMP/ascii.txt" --layout-features='kern'
for script in arabic devanagari thai; do
  case $script in
    arabic) src="$NOTO/NotoSansArabic-Bold.ttf" ;;
    devanagari) src="$NOTO/NotoSansDevanagari-Bold.ttf" ;;
    thai) src="$NOTO/NotoSansThai-Bold.ttf" ;;
  esac
  chars_for "$TMP/$script.txt" ${LANGS[$script]}
  subset "$src" "$TMP/$script.ttf" "$TMP/$script.txt"
  # The script font comes first, so its own glyphs win where both fonts map a character.
  "$PY" -m fontTools.merge --output-file="$OUT/ui-$script.ttf" "$TMP/$script.ttf" "$TMP/ascii.ttf" >/dev/null
done

# Japanese, Chinese and Korean: one face of the CJK collection (CFF outlines, which FreeType
# reads from a .ttf file as well).
chars_for "$TMP/cjk.txt" ${LANGS[cjk]}
subset "$CJK" "$OUT/ui-cjk.ttf" "$TMP/cjk.txt" --font-number=$CJK_FACE

# Check that every language of the table has a font, once, and that every character of its
# labels is in that font.
serves=()
for script in "${!LANGS[@]}"; do serves+=("$script=${LANGS[$script]}"); done
"$PY" - "$LABELS" "$OUT" "${serves[@]}" <<'EOF'
import sys
from fontTools.ttLib import TTFont
labels, out = sys.argv[1], sys.argv[2]
serve = {}
bad = 0
for arg in sys.argv[3:]:
    name, langs = arg.split("=", 1)
    for l in langs.split():
        if l in serve:
            print(f"error: language {l} is in LANGS twice, for {serve[l]} and {name}")
            bad += 1
        serve[l] = name
cmaps = {n: TTFont(f"{out}/ui-{n}.ttf").getBestCmap() for n in set(serve.values())}
with open(labels, encoding="utf-8") as f:
    rows = [line.rstrip("\n").split("\t") for line in f][1:]
for row in rows:
    name = serve.pop(row[0], None)
    if name is None:
        print(f"error: {row[1]} (language {row[0]} of {labels}) has no font in LANGS")
        bad += 1
        continue
    for text in row[2:] + ["!", "v2.7.5", "0123456789:."]:
        for ch in text:
            if ord(ch) not in cmaps[name]:
                print(f"error: {row[1]} needs U+{ord(ch):04X} {ch!r}, missing in ui-{name}.ttf")
                bad += 1
for l, name in sorted(serve.items()):
    print(f"error: LANGS gives {name} language {l}, which {labels} does not have")
    bad += 1
sys.exit(1 if bad else 0)
EOF

cat >"$OUT/fonts.txt" <<EOF
# Which subset font serves which language. Generated by tools/subset_fonts.sh.
# font_12, font_20 and font_30 are these files opened at 12, 20 and 30 px.
# Each file also holds printable ASCII, so digits, '!', ':' and the version text draw from
# the same file as the label of the current language; ui-latin.ttf serves language 0 and
# every text that is not a label.
# script      file                languages (index in assets/i18n/labels.tsv)
latin         ui-latin.ttf        ${LANGS[latin]}
arabic        ui-arabic.ttf       ${LANGS[arabic]}
devanagari    ui-devanagari.ttf   ${LANGS[devanagari]}
thai          ui-thai.ttf         ${LANGS[thai]}
cjk           ui-cjk.ttf          ${LANGS[cjk]}
EOF

# The SIL Open Font License text, as Debian ships it with the Noto fonts.
ofl() {
  "$PY" - /usr/share/doc/fonts-noto-core/copyright <<'EOF'
import sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
start = next(i for i, l in enumerate(lines) if l == "License: OFL-1.1" and lines[i + 1].startswith(" "))
out = []
for l in lines[start + 1:]:
    if not l.startswith(" "):
        break
    l = l[1:]
    out.append("" if l == "." else l)
print("SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007\n")
print("\n".join(out))
EOF
}

{
  echo "The fonts in this folder are subsets of the Noto fonts (Noto Sans, Noto Sans Arabic,"
  echo "Noto Sans Devanagari, Noto Sans Thai, Noto Sans CJK SC), made by tools/subset_fonts.sh."
  echo "Copyright 2015-2020 Google LLC (Noto Sans CJK: copyright 2014-2021 Adobe)."
  echo "Noto is a trademark of Google LLC. They are licensed under the SIL Open Font License,"
  echo "Version 1.1, reproduced below."
  echo
  ofl
} >"$OUT/LICENSE"

# The art tools draw the language badges, the title and the contact sheet's labels in Noto Sans
# Bold and Bold Italic from these files alone (tools/art/typeface.py). The art writes printable
# ASCII only. It draws the glyphs unhinted, so the hinting instructions are left out, and
# Cairo's toy text API does no shaping, so the layout tables are too.
ART=tools/art/fonts
mkdir -p "$ART"
for face in Bold BoldItalic; do
  subset "$NOTO/NotoSans-$face.ttf" "$ART/NotoSans-$face.ttf" "$TMP/ascii.txt" --no-hinting \
    --layout-features=''
done
{
  echo "The fonts in this folder are subsets of Noto Sans Bold and Noto Sans Bold Italic, made by"
  echo "tools/subset_fonts.sh. Copyright 2015-2020 Google LLC. Noto is a trademark of Google LLC."
  echo "They are licensed under the SIL Open Font License, Version 1.1, reproduced below."
  echo
  ofl
} >"$ART/LICENSE"

ls -l "$OUT" "$ART"
