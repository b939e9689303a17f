// The keys the window keeps for itself, apart from the game's: F11 and Alt+Enter switch between
// fullscreen and a window. They never reach the game's input, so they never enter a recording,
// and Alt+Enter never also presses the game's Enter.
#pragma once

#include <SDL_events.h>

namespace updraft::sdl {

enum class HostKeyAction {
  None,              // not the host's: the game may take it
  Swallow,           // the host's, with nothing to do (a release, a held key's repeat)
  ToggleFullscreen,  // switch between fullscreen and a window
};

class HostKeys {
 public:
  // What the host does with a key event. The modifiers are the event's own, not SDL's keyboard
  // state, so an event made up by a test reads the same as a real one.
  HostKeyAction take(const SDL_KeyboardEvent& e);

 private:
  // Enter and keypad Enter pressed with Alt: their releases are the host's too, so the game
  // never sees a release of a key it never saw go down.
  bool enter_taken_ = false, keypad_enter_taken_ = false;
};

}  // namespace updraft::sdl
