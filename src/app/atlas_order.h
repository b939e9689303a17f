// Which atlases a host should have: those the screen on show draws, and those of the screens
// that can open next, so that none waits on its first frame. Both hosts use it, the desktop to
// decode ahead on a worker and to free what no coming screen draws, the browser also to download
// only what the first screen needs before its first frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"

namespace updraft {

// The sprite every screen shows (a menu its coin total, a level its coins): the renderer keeps
// copies of it in the other atlases (runtime/sdl/sprite_copies.h).
inline constexpr const char* kEveryScreenSprite = "spr_monedas";

// The atlases a scene draws from with the game as it stands: those of its backgrounds and placed
// kinds, and of the sprites the game chooses as it runs (a level's craft from `avion`, its shots
// and explosions, the boss levels' shared sprites; the crafts and skill icons that plane select
// shows). None for a scene that does not load (the game reports that when it opens it).
std::vector<std::string> atlases_of_scene(Game& game, const std::string& scene);

// The atlases to hold while `scene` shows: its own first, then those of the screens it can open:
// the next menu screen (after plane select, the level `nivel`, once plane select is frozen under
// the tap-to-start overlay and draws none of its own), after a level its results screens, and
// from every screen the menu, all but the language button's sheet, which the menu alone draws.
std::vector<std::string> atlases_to_hold(Game& game, const std::string& scene);

// When a host should ask its atlas cache again, frame by frame: once the screen or the level or
// plane chosen changes, for what to hold, and once a new screen has run a logic frame of its
// own, for what may also be freed (the frame that changes screens still gathers the old one's
// drawing); and when plane select freezes under the tap-to-start overlay, to free at once what
// it no longer draws. Hosts ask after every logic frame, so that what is freed goes before the
// drawing.
class AtlasHold {
 public:
  struct Ask {
    std::vector<std::string> hold;
    bool free_others;
  };
  // Nothing when nothing changed since the last ask.
  std::optional<Ask> update(Game& game);

 private:
  std::string scene_;
  double nivel_ = 0, avion_ = 0;
  uint64_t free_after_frame_ = 0;
  bool free_pending_ = false;
  bool frozen_ = false;
};

}  // namespace updraft
