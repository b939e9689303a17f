/*
 * Assembles the game from its asset folder and advances it one logic frame at a time. The
 * constructor fills the registries, picks the first scene, builds the world over the registries
 * and loads the save, but no scene opens until start(). In each frame the pause layer sees the
 * input first and decides whether the world steps. The context's state feeds the state hash, the
 * flash softening and the volume.
 */
#include "app/game.h"

#include <filesystem>

#include "ads/kinds.h"
#include "bosses/kinds.h"
#include "hazards/kinds.h"
#include "i18n/labels.h"
#include "level/kinds.h"
#include "level/scenes.h"
#include "planes/kinds.h"
#include "screens/kinds.h"
#include "state/config.h"
#include "state/kinds.h"
#include "state/save.h"

namespace updraft {

void register_all_kinds(rt::KindRegistry& kinds, const std::string& asset_dir,
                        const planes::Roster& planes) {
  register_state_kinds(kinds);
  register_level_kinds(kinds, planes);
  register_hazards_kinds(kinds);
  register_planes_kinds(kinds);
  register_bosses_kinds(kinds, asset_dir);
  register_screens_kinds(kinds, planes);
  register_ads_kinds(kinds);
  register_panel_kinds(kinds);
}

void register_all_scenes(rt::SceneRegistry& scenes, const std::string& asset_dir) {
  scenes.add_folder(asset_dir + "/scenes");
  register_level_scenes(scenes, asset_dir);
}

Game::Game(const GameOptions& options, rt::Platform platform)
    : options_(options),
      labels_(load_labels(options_.asset_dir)),
      planes_(planes::load_plane_roster(options_.asset_dir)) {
  sprites_.load_manifest(options_.asset_dir + "/sprites/sprites.txt");
  softening_ = FlashSoftening::load(options_.asset_dir + "/sprites/flashes.txt", sprites_);
  paths_.load_folder(options_.asset_dir + "/paths");
  register_all_kinds(kinds_, options_.asset_dir, planes_);
  // This comes after the sprites are loaded and the kinds registered, since it works from both.
  kinds_.finalize(sprites_);
  check_bosses_sprites(options_.asset_dir, sprites_);
  planes_.check_sprites(sprites_);
  register_all_scenes(scenes_, options_.asset_dir);
  if (!options_.level_file.empty()) {
    // The file's stem names the scene, so "maps/cave.txt" opens as "cave". A level file wins over
    // a scene file, and either replaces the first scene asked for.
    options_.first_scene = std::filesystem::path(options_.level_file).stem().string();
    scenes_.add_file(options_.first_scene, options_.level_file, check_level_layout);
  } else if (!options_.scene_file.empty()) {
    options_.first_scene = std::filesystem::path(options_.scene_file).stem().string();
    scenes_.add_file(options_.first_scene, options_.scene_file);
  }
  world_ = std::make_unique<rt::World>(rt::Registries{&kinds_, &sprites_, &paths_, &scenes_},
                                       platform, options_.seed);
  context_.state.config = load_config(options_.asset_dir + "/" + kConfigFile);
  context_.labels = &labels_;
  // The save file is read before any scene opens: the play-time clock saves in every scene, and
  // the first scene need not be the menu, whose play button reads the file again each time.
  if (platform.ini && platform.device)
    script_cargar_datos(context_.state, *platform.ini, *platform.device);
  attach(*world_, context_);
  world_->add_effect(&hit_feedback_);
  // The globals are read at the moment of hashing, so a difference in one of them counts as a
  // difference in state.
  world_->set_hash_hook([this](rt::Hasher& h) {
    for (const auto& g : kNumericGlobals) h.real(context_.state.*g.member);
  });
  pause_ = std::make_unique<PauseLayer>(rt::Registries{&kinds_, &sprites_, &paths_, &scenes_},
                                        platform, context_);
  apply_volume();
}

Game::~Game() = default;

void Game::start() {
  world_->start(options_.first_scene);
}

void Game::frame(const rt::Input& input) {
  ++ticks_;
  if (const std::optional<rt::Input> level_input = pause_->take(*world_, input)) {
    world_->step(*level_input);
    // Softening stays inside this branch because it multiplies alphas in place: a second pass over
    // the same list, in a paused frame, would fade it twice.
    if (world_->drawing() && rt::truthy(context_.state.reduce_flashing))
      softening_.apply(world_->draw_list());
  }
  apply_volume();
}

void Game::apply_volume() {
  rt::Audio* audio = world_->platform().audio;
  const double volume = context_.state.volume;
  // The starting value of -1 lets the first ordinary volume through; after that the audio is
  // called only on a change. Paused frames get here too, so a new volume need not wait for play to
  // resume.
  if (!audio || volume == applied_volume_) return;
  audio->set_volume(volume / kFullVolume);
  applied_volume_ = volume;
}

}  // namespace updraft
