#include "desktop/host_keys.h"

namespace updraft::sdl {

HostKeyAction HostKeys::take(const SDL_KeyboardEvent& e) {
  const bool down = e.type == SDL_KEYDOWN;
  const SDL_Keycode sym = e.keysym.sym;
  if (sym == SDLK_F11) {
    return down && !e.repeat ? HostKeyAction::ToggleFullscreen : HostKeyAction::Swallow;
  }
  if (sym != SDLK_RETURN && sym != SDLK_KP_ENTER) return HostKeyAction::None;
  bool& taken = sym == SDLK_RETURN ? enter_taken_ : keypad_enter_taken_;
  if (!down) {
    const bool ours = taken;
    taken = false;
    return ours ? HostKeyAction::Swallow : HostKeyAction::None;
  }
  // A repeat of an Enter the game took stays the game's, even once Alt is held as well.
  if (e.repeat) return taken ? HostKeyAction::Swallow : HostKeyAction::None;
  // Each fresh press decides anew, so a release lost while the window was away never keeps the
  // next Enter's release from the game.
  taken = (e.keysym.mod & KMOD_ALT) != 0;
  return taken ? HostKeyAction::ToggleFullscreen : HostKeyAction::None;
}

}  // namespace updraft::sdl
