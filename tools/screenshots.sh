#!/usr/bin/env bash
# Writes the screenshots under docs/screenshots/ with the game's own --screenshot, from a build
# of the desktop backend. Usage: tools/screenshots.sh [path/to/updraft]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/updraft}
out=docs/screenshots
fx=tools/screenshots
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

shot() {  # shot NAME FRAMES ARGS...
  local name=$1 frames=$2
  shift 2
  "$game" --headless --frames "$frames" --screenshot "$out/$name.png" "$@" >/dev/null
  echo "$out/$name.png"
}

# Menus and screens.
shot menu_en 60 --locale en
shot menu_ar 60 --locale ar
shot level_select 60 --scene room_seleccion_nivel --set stage=12
shot plane_select_0 60 --scene room_seleccion_avion --set monedas=0
shot plane_select_3000 60 --scene room_seleccion_avion --set monedas=3000
shot overlay 150 --scene room_seleccion_avion --set monedas=3000 --set nivel=7 \
  --input "$fx/choose_plane.input"
# Level 1 flown by its planned script, which takes 64 coins: the result shows them beside the total.
shot level_completed 2000 --scene room_nivel_001 --set nivel=1 --set stage=1 --set monedas=201 \
  --set avion=1 --input tests/fixtures/levels/flights/nivel_001_seed_1.input
shot level_failed 90 --scene room_nivel_NO_completado --set nivel=4 --set stage=4 --set monedas=265

# A course in flight, and four skills at work.
shot flight 800 --scene room_nivel_006 --set nivel=6 --set monedas=0 --set avion=1 \
  --input tests/fixtures/levels/flights/nivel_006_seed_1.input
# A hit that costs a life: the craft blinks, the edges glow red, the lost heart rises.
shot hit 22 --level "$fx/hit.scene" --set nivel=7 --set monedas=600
shot skill_shield 40 --level "$fx/skill.scene" --set nivel=7 --set avion=2 --input "$fx/hold.input"
shot skill_beam 40 --level "$fx/skill.scene" --set nivel=7 --set avion=8 --input "$fx/hold.input"
shot skill_blast 6 --level "$fx/skill.scene" --set nivel=7 --set avion=10 --input "$fx/hold.input"
shot skill_clones 60 --level "$fx/skill.scene" --set nivel=7 --set avion=11 --input "$fx/hold.input"

# Boss fights.
shot boss_005 400 --scene room_nivel_005 --set nivel=5 --set monedas=3000 --input "$fx/weave.input"
shot boss_060 240 --scene room_nivel_060 --set nivel=60 --set monedas=3000 --input "$fx/weave.input"
shot boss_120 240 --scene room_nivel_120 --set nivel=120 --set monedas=3000 \
  --input "$fx/weave.input"
shot boss_080 450 --scene room_nivel_080 --set nivel=80 --set monedas=3000 --input "$fx/weave.input"
shot boss_130 450 --scene room_nivel_130 --set nivel=130 --set monedas=3000 \
  --input "$fx/weave.input"
