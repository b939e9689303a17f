/*
 * Looks an SDL key code up in a fixed table and hands back the engine key beside it. Two codes may
 * share one engine key, as Return and keypad Enter do.
 */
#include "runtime/sdl/game_keys.h"

#include <SDL.h>

namespace updraft::sdl {

namespace {

struct KeyBinding {
  SDL_Keycode sdl;
  rt::Key key;
};

// AC_BACK is the back button of a phone or remote.
constexpr KeyBinding kKeys[] = {
    {SDLK_m, rt::Key::M},
    {SDLK_h, rt::Key::H},
    {SDLK_BACKSPACE, rt::Key::Backspace},
    {SDLK_AC_BACK, rt::Key::Back},
    {SDLK_UP, rt::Key::Up},
    {SDLK_DOWN, rt::Key::Down},
    {SDLK_LEFT, rt::Key::Left},
    {SDLK_RIGHT, rt::Key::Right},
    {SDLK_SPACE, rt::Key::Space},
    {SDLK_F1, rt::Key::F1},
    {SDLK_F2, rt::Key::F2},
    {SDLK_F3, rt::Key::F3},
    {SDLK_F4, rt::Key::F4},
    {SDLK_ESCAPE, rt::Key::Escape},
    {SDLK_p, rt::Key::P},
    {SDLK_RETURN, rt::Key::Enter},
    {SDLK_KP_ENTER, rt::Key::Enter},
    {SDLK_w, rt::Key::W},
    {SDLK_a, rt::Key::A},
    {SDLK_s, rt::Key::S},
    {SDLK_d, rt::Key::D},
    {SDLK_x, rt::Key::X},
};

}  // namespace

// A linear scan; `key` is written only on a match, so a caller must test the result before reading
// it.
bool game_key(int32_t sdl_keycode, rt::Key* key) {
  for (const KeyBinding& b : kKeys) {
    if (b.sdl == sdl_keycode) {
      *key = b.key;
      return true;
    }
  }
  return false;
}

}  // namespace updraft::sdl
