// Each area of the game registers its own object kinds; the game calls every one of these, in
// this order, when it is assembled (src/app/game.cpp).
#pragma once

namespace updraft::rt {
class KindRegistry;
}  // namespace updraft::rt

namespace updraft {

void register_state_kinds(rt::KindRegistry& kinds);
void register_level_kinds(rt::KindRegistry& kinds);
void register_hazards_kinds(rt::KindRegistry& kinds);
void register_planes_kinds(rt::KindRegistry& kinds);
void register_bosses_kinds(rt::KindRegistry& kinds);
void register_screens_kinds(rt::KindRegistry& kinds);
void register_ads_kinds(rt::KindRegistry& kinds);

}  // namespace updraft
