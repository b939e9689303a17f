#include "app/atlas_order.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "level/scenes.h"
#include "planes/roster.h"
#include "runtime/real.h"
#include "state/tocar_para_empezar.h"

namespace updraft {

namespace {

// What each menu screen opens next (null: the level chosen, `nivel`, once plane select is frozen
// under the tap-to-start overlay); every screen can also go back to the menu. A level opens its
// results screens.
constexpr const char* kMenu = "room_menu";
constexpr const char* kPlaneSelect = "room_seleccion_avion";
constexpr const char* kResults[] = {"room_nivel_completado", "room_nivel_NO_completado"};
// The language button's sheet, which the menu alone draws, is not held on the other screens:
// small, it is decoded in the background as soon as the game goes back to the menu, before the
// menu's first frame is drawn a display frame later (3 ms on one processor, against 0.8 MB held
// decoded everywhere else).
constexpr const char* kMenuOnlySprite = "spr_boton_idiomas";
struct Flow {
  const char* scene;
  const char* next;
};
constexpr Flow kFlow[] = {
    {kMenu, "room_seleccion_nivel"}, {"room_seleccion_nivel", kPlaneSelect},
    {kPlaneSelect, nullptr},         {kResults[0], kPlaneSelect},
    {kResults[1], kPlaneSelect},
};

class AtlasList {
 public:
  explicit AtlasList(const rt::SpriteRegistry& sprites) : sprites_(sprites) {}

  void add_sprite(const std::string& sprite) {
    const rt::SpriteId id = sprites_.find(sprite);
    if (id != rt::kNoSprite) add(sprites_.info(id).atlas);
  }
  void add(const std::string& atlas) {
    if (!atlas.empty() && !has(atlas)) out_.push_back(atlas);
  }
  bool has(const std::string& atlas) const {
    return std::find(out_.begin(), out_.end(), atlas) != out_.end();
  }
  std::vector<std::string>& atlases() { return out_; }

 private:
  const rt::SpriteRegistry& sprites_;
  std::vector<std::string> out_;
};

// Equal, or both not a number: a choice that is not a number asks once, not every frame.
bool same(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// A level is the scene that places the level controller, which makes the craft.
bool is_level(const rt::SceneDef& def) {
  return std::any_of(def.placements.begin(), def.placements.end(),
                     [](const auto& p) { return p.kind == "obj_nivel"; });
}

// Plane select, once a plane is chosen and its explosion is over, freezes everything on it under
// the tap-to-start overlay, which draws over the backgrounds only its label and the coin total.
// Only then is the level certain, and the screen's panels and planes out of sight.
bool frozen_under_overlay(Game& game, const std::string& scene) {
  const rt::World& world = game.world();
  return scene == kPlaneSelect && world.scene_name() == scene &&
         world.exists(world.kind_id(kTocarParaEmpezarKind));
}

void add_scene(Game& game, const std::string& scene, AtlasList& list) {
  try {
    const rt::SceneDef& def = game.scenes().get(scene, game.kinds(), game.sprites());
    const bool frozen = frozen_under_overlay(game, scene);
    for (const auto& bg : def.backgrounds) list.add_sprite(bg.image);
    list.add_sprite(kEveryScreenSprite);
    if (frozen) return;
    for (const auto& p : def.placements) {
      list.add_sprite(game.kinds().kind(game.kinds().id(p.kind)).def.sprite);
    }
    if (is_level(def)) {
      list.add_sprite(game.planes().craft_sprite(game.state().avion));
      list.add_sprite("spr_jugador_disparo");  // the shared level sprites, on any course
      if (is_boss_level(game.state().nivel)) list.add_sprite("spr_boss_explosion");
    } else if (scene == kPlaneSelect) {
      // Its panels draw the planes' crafts; their icons lie on the panels' own sheet.
      for (int n = 1; n <= planes::kRosterSize; ++n)
        list.add_sprite(game.planes().plane(n).craft_sprite);
    }
  } catch (const std::exception&) {
    // A scene that does not load is reported when the game opens it.
  }
}

}  // namespace

std::vector<std::string> atlases_of_scene(Game& game, const std::string& scene) {
  AtlasList list(game.sprites());
  add_scene(game, scene, list);
  return std::move(list.atlases());
}

std::vector<std::string> atlases_to_hold(Game& game, const std::string& scene) {
  AtlasList list(game.sprites());
  add_scene(game, scene, list);
  const auto flow = std::find_if(std::begin(kFlow), std::end(kFlow),
                                 [&](const Flow& f) { return scene == f.scene; });
  if (flow == std::end(kFlow)) {
    for (const char* results : kResults) add_scene(game, results, list);
  } else if (flow->next) {
    add_scene(game, flow->next, list);
  } else if (frozen_under_overlay(game, scene)) {
    // Not before: the level's landscape beside all that plane select shows would be the most
    // pictures the game ever held at once.
    if (const auto level = rt::whole_within(game.state().nivel, 1, 999)) {
      add_scene(game, level_scene_name(static_cast<int>(*level)), list);
    }
  }
  AtlasList menu(game.sprites()), left_out(game.sprites());
  add_scene(game, kMenu, menu);
  if (scene != kMenu) left_out.add_sprite(kMenuOnlySprite);
  for (const std::string& atlas : menu.atlases()) {
    if (!left_out.has(atlas)) list.add(atlas);
  }
  return std::move(list.atlases());
}

std::optional<AtlasHold::Ask> AtlasHold::update(Game& game) {
  const std::string& scene = game.world().scene_name();
  const GameState& g = game.state();
  const uint64_t frame = game.world().frame();
  const bool may_free = free_pending_ && frame > free_after_frame_;
  const bool frozen = frozen_under_overlay(game, scene);
  if (scene != scene_) {
    free_pending_ = !scene_.empty();
    free_after_frame_ = frame;
  } else if (same(g.nivel, nivel_) && same(g.avion, avion_) && frozen == frozen_ && !may_free) {
    return std::nullopt;
  }
  // Freezing takes what it hides out of the frame that freezes, so it is freed at once, before
  // the level's atlases are decoded in its place.
  const bool freezes = scene == scene_ && frozen && !frozen_;
  scene_ = scene;
  nivel_ = g.nivel;
  avion_ = g.avion;
  frozen_ = frozen;
  const bool free_now = free_pending_ && frame > free_after_frame_;
  if (free_now) free_pending_ = false;
  return Ask{atlases_to_hold(game, scene), free_now || freezes};
}

}  // namespace updraft
