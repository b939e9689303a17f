// A small world for the boss kinds: the game's real sprites and paths, the boss kinds, and plain
// stand-ins (no handlers) for the kinds of other areas that bosses create or meet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bosses/fields.h"
#include "bosses/kinds.h"
#include "level/jugador.h"
#include "runtime/headless/recorders.h"
#include "runtime/world.h"
#include "state/context.h"

namespace updraft::testing {

struct BossWorld {
  rt::KindRegistry kinds;
  rt::SpriteRegistry sprites;
  rt::PathRegistry paths;
  rt::SceneRegistry scenes;
  rt::CallLog log;
  rt::HeadlessAudio audio{&log};
  GameContext context;
  GameState& state = context.state;
  std::unique_ptr<rt::World> world;

  // Opens an empty boss-level scene at `nivel` with the still camera of a boss level.
  explicit BossWorld(double nivel, const std::vector<rt::Placement>& placements = {}) {
    sprites.load_manifest(std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/sprites/sprites.txt");
    paths.load_folder(std::string(UPDRAFT_DEFAULT_ASSET_DIR) + "/paths");
    register_bosses_kinds(kinds, UPDRAFT_DEFAULT_ASSET_DIR);
    stand_in("obj_jugador", "spr_player_01",
             {std::begin(jugador::kFieldNames), std::end(jugador::kFieldNames)});
    stand_in("obj_jugador_disparo", "spr_jugador_disparo");
    for (const char* k : {"obj_explosion", "obj_explosion_powerups", "obj_boss_explosion"}) {
      stand_in(k, "spr_explosion");
    }
    stand_in("obj_PowerUps", "spr_PowerUps_02");
    stand_in("obj_PowerUps_Clon_izq", "spr_player_01");
    stand_in("obj_PowerUps_Clon_der", "spr_player_01");
    stand_in("obj_advertencia_rayo", "spr_advertencia_rayo");
    kinds.finalize(sprites);
    rt::SceneDef scene;
    scene.name = "room_boss_test";
    scene.width = 2000;
    scene.placements = placements;
    scenes.add(scene);
    state.nivel = nivel;
    rt::Platform p;
    p.audio = &audio;
    world = std::make_unique<rt::World>(rt::Registries{&kinds, &sprites, &paths, &scenes}, p, 7);
    attach(*world, context);
    world->start(scene.name);
    world->camera().L = 360;
    world->camera().T = -160;
  }

  rt::World& w() { return *world; }
  rt::Entity& make(const std::string& kind, double x, double y) {
    return world->create(kind, x, y);
  }
  rt::Entity& craft(double x = 400, double y = 240) {
    rt::Entity& c = make("obj_jugador", x, y);
    c[jugador::vida] = 3;
    return c;
  }
  int count(const std::string& kind) const { return world->count(world->kind_id(kind)); }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world->step(rt::Input{});
  }

 private:
  void stand_in(const std::string& name, const std::string& sprite,
                std::vector<std::string> fields = {}) {
    rt::KindDef& k = kinds.add(name);
    k.sprite = sprite;
    k.fields = std::move(fields);
  }
};

// A part held where it was made, as if its entry were over but its path not begun: for rules
// that do not depend on motion.
inline rt::Entity& parked(BossWorld& b, const char* kind, double x = 700, double y = 240) {
  rt::Entity& e = b.make(kind, x, y);
  e.stop();
  e[boss::control] = 1;
  return e;
}

}  // namespace updraft::testing
