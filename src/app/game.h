// The whole game assembled: registries of kinds, sprites, paths and scenes, the label table, the
// plane roster, the game's context (its state and kind ids) and the world. Games share nothing, so
// several can run in one process. A host (desktop window, headless run, browser, phone) builds one,
// then calls frame() once per logic frame; the game never runs a loop of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/flash_softening.h"
#include "app/pause_layer.h"
#include "i18n/labels.h"
#include "level/hit_feedback.h"
#include "planes/roster.h"
#include "runtime/world.h"
#include "state/context.h"

namespace updraft {

struct GameOptions {
  std::string asset_dir = UPDRAFT_DEFAULT_ASSET_DIR;
  uint64_t seed = 1;
  std::string first_scene = "room_menu";
  std::string level_file;  // when set, the first scene is this level layout
  std::string scene_file;  // when set (and no level_file), the first scene is this layout
};

class Game {
 public:
  Game(const GameOptions& options, rt::Platform platform);
  ~Game();

  void start();
  // One logic frame: the world's, or a paused level's, in which the world stands still.
  void frame(const rt::Input& input);
  bool ended() const { return world_->ended(); }
  // Logic frames run, paused ones included: what scripts and recordings count in. It equals
  // world().frame() until the first pause.
  uint64_t ticks() const { return ticks_; }
  bool paused() const { return pause_->paused(); }
  // What a host draws over the world's picture (the pause panels), or null.
  const rt::DrawList* overlay() const { return pause_->overlay(); }
  PauseLayer& pause() { return *pause_; }

  rt::World& world() { return *world_; }
  const rt::World& world() const { return *world_; }
  GameState& state() { return context_.state; }
  const GameState& state() const { return context_.state; }
  const LabelTable& labels() const { return labels_; }
  const planes::Roster& planes() const { return planes_; }
  const rt::SpriteRegistry& sprites() const { return sprites_; }
  const rt::KindRegistry& kinds() const { return kinds_; }
  rt::SceneRegistry& scenes() { return scenes_; }
  const std::string& asset_dir() const { return options_.asset_dir; }

 private:
  GameOptions options_;
  rt::KindRegistry kinds_;
  rt::SpriteRegistry sprites_;
  rt::PathRegistry paths_;
  rt::SceneRegistry scenes_;
  LabelTable labels_;
  planes::Roster planes_;  // the kinds' handlers read it, so made before them
  GameContext context_;
  HitFeedback hit_feedback_;  // drawn by the world, so made before it
  std::unique_ptr<rt::World> world_;
  std::unique_ptr<PauseLayer> pause_;
  FlashSoftening softening_;
  uint64_t ticks_ = 0;
  double applied_volume_ = -1;  // the volume last handed to the audio
  void apply_volume();
};

// Every kind of the game, from every area, in one place; the data tables come from `asset_dir`,
// and the plane roster, which the kinds keep a reference to, from the game.
void register_all_kinds(rt::KindRegistry& kinds, const std::string& asset_dir,
                        const planes::Roster& planes);
// Every scene layout of the game: files under the asset folder, and generated ones.
void register_all_scenes(rt::SceneRegistry& scenes, const std::string& asset_dir);

}  // namespace updraft
