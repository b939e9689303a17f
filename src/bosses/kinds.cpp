/*
 * Fetches the asset folder's projectile table and boss roster, which are kept for the process, so
 * registration and the sprite check work on the same rows.
 */
#include "bosses/kinds.h"

#include "bosses/boss.h"
#include "bosses/projectiles.h"
#include "runtime/kind.h"

namespace updraft {

void register_bosses_kinds(rt::KindRegistry& kinds, const std::string& asset_dir) {
  register_projectile_kinds(kinds, projectile_table(asset_dir));
  register_boss_part_kinds(kinds, boss_kinds(asset_dir));
}

void check_bosses_sprites(const std::string& asset_dir, const rt::SpriteRegistry& sprites) {
  boss_kinds(asset_dir).check_sprites(sprites);
  projectile_table(asset_dir).check_sprites(sprites);
}

}  // namespace updraft
