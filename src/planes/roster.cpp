#include "planes/roster.h"

#include <cstdio>

#include "runtime/real.h"

namespace updraft::planes {
namespace {

std::string numbered(const char* prefix, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02d", prefix, n);
  return buf;
}

std::vector<Plane> build_roster() {
  const std::vector<ShotOffset> single = {{0, 0}};
  std::vector<Plane> r = {
      {1, "", 0, single, "spr_PowerUps_01_monedas", Skill::HazardsToCoins},
      {2, "", 1, single, "spr_PowerUps_02_escudo_01", Skill::Shield},
      {3, "", 2, single, "spr_PowerUps_03_invisivilidad", Skill::Invisibility},
      {4, "", 3, {{0, -20}, {0, 20}}, "", Skill::None},
      {5, "", 4, single, "spr_PowerUps_05_small", Skill::Shrink},
      {6, "", 5, single, "spr_PowerUps_06_rayo", Skill::LightningFlash},
      {7, "", 6, {{10, -40}, {10, 0}, {10, 40}}, "", Skill::None},
      {8, "", 7, single, "spr_PowerUps_08_rayo_recto", Skill::Beam},
      {9, "", 8, single, "spr_PowerUps_09_disparo_veloz", Skill::RapidFire},
      {10, "", 9, single, "spr_PowerUps_10_explosion", Skill::Blast},
      {11, "", 10, single, "spr_PowerUps_11_clon", Skill::Clones},
      {12, "", 11, single, "spr_PowerUps_12_escudo_02", Skill::StrongShield},
  };
  // Beyond the roster: a single shot, no skill; box images exist up to plane 16.
  for (int n = kRosterSize + 1; n <= kLastSpritePlane; ++n) {
    r.push_back({n, "", n - 1, single, n <= 16 ? numbered("spr_PowerUps_", n) : "", Skill::None});
  }
  for (Plane& p : r) p.craft_sprite = numbered("spr_player_", p.number);
  return r;
}

}  // namespace

const Plane& plane(double avion) {
  static const std::vector<Plane> roster = build_roster();
  const auto n = rt::whole_within(avion, 1, kLastSpritePlane);
  if (!n) return roster.front();
  return roster[static_cast<size_t>(*n - 1)];
}

}  // namespace updraft::planes
