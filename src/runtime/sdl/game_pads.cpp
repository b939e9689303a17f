/*
 * Keeps a record for each open pad, under its instance id, of the buttons it holds and where its
 * left stick stands. Events come in through handle, which updates that record and passes real
 * changes on to the shared input collector. The record is what lets a repeated edge be dropped,
 * and what tells remove which keys to let go when a pad disappears.
 */
#include "runtime/sdl/game_pads.h"

#include <algorithm>
#include <cmath>

namespace updraft::sdl {
namespace {

// A stick at rest reads up to about a sixth of its travel on worn pads.
constexpr int kDeadZone = 6000;
constexpr int kFullTravel = 32767;

struct ButtonKey {
  SDL_GameControllerButton button;
  rt::Key key;
};

constexpr ButtonKey kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, rt::Key::PadA},
    {SDL_CONTROLLER_BUTTON_B, rt::Key::PadB},
    {SDL_CONTROLLER_BUTTON_X, rt::Key::PadX},
    {SDL_CONTROLLER_BUTTON_Y, rt::Key::PadY},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, rt::Key::PadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, rt::Key::PadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, rt::Key::PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, rt::Key::PadRight},
    {SDL_CONTROLLER_BUTTON_START, rt::Key::PadStart},
};

bool key_of(uint8_t button, rt::Key* key) {
  for (const ButtonKey& b : kButtons) {
    if (b.button == button) {
      *key = b.key;
      return true;
    }
  }
  return false;
}

}  // namespace

bool start_game_pads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
  SDL_Log("updraft: no game pads: %s", SDL_GetError());
  return false;
}

// Travel of 6000 gives 0, 6001 gives 1 because of the lower bound, and 32767 gives the full
// rt::kStickSteps. The sign is put back at the end, so both directions behave alike; -32768 is one
// past full travel and is cut to it.
int stick_steps(int axis_value) {
  const int travel = std::min(std::abs(axis_value), kFullTravel);
  if (travel <= kDeadZone) return 0;
  const double part = static_cast<double>(travel - kDeadZone) / (kFullTravel - kDeadZone);
  const int steps = std::max(1, static_cast<int>(std::lround(part * rt::kStickSteps)));
  return axis_value < 0 ? -steps : steps;
}

GamePads::~GamePads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

bool GamePads::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // SDL names the pad by its device index here and by its instance id from then on.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // SDL counts how often a pad is opened, so the close here only undoes the open above and
        // the first entry's controller stays usable.
        if (pads_.count(id)) {
          SDL_GameControllerClose(c);  // already open: SDL reports pads present at start twice
        } else {
          // The entry must be filled before take_state, which reads the controller from it and
          // goes through button and axis, and both ignore an id that is not in the map.
          pads_[id].controller = c;
          take_state(id);
        }
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      remove(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      axis(e.caxis.which, e.caxis.axis, e.caxis.value);
      return true;
    default:
      return false;
  }
}

// Sends no key_up itself: PointerEvents::lift calls lift_keys first, which lets held keys go. A
// release that arrives later finds its bit clear and is dropped in button.
void GamePads::forget_held() {
  for (auto& [id, pad] : pads_) pad.held = 0;
}

void GamePads::button(SDL_JoystickID id, uint8_t button, bool down) {
  auto it = pads_.find(id);
  rt::Key key;
  if (it == pads_.end() || !key_of(button, &key)) return;
  const uint64_t bit = rt::Input::bit(key);
  // The held bit already agrees with the event: a second press, or a release after forget_held.
  if (down == ((it->second.held & bit) != 0)) return;  // no change
  if (down) {
    it->second.held |= bit;
    input_.key_down(key);
  } else {
    it->second.held &= ~bit;
    input_.key_up(key);
  }
}

void GamePads::axis(SDL_JoystickID id, uint8_t axis, int16_t value) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  // An event carries one axis while the collector takes both, so the other is remembered here.
  Pad& pad = it->second;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    pad.x = stick_steps(value);
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    pad.y = stick_steps(value);
  } else {
    return;
  }
  input_.stick(pad.x, pad.y);
}

// A pad plugged in with a button held, or its stick pushed, sends no event for them.
void GamePads::take_state(SDL_JoystickID id) {
  SDL_GameController* c = pads_[id].controller;
  for (const ButtonKey& b : kButtons) {
    if (SDL_GameControllerGetButton(c, b.button)) button(id, static_cast<uint8_t>(b.button), true);
  }
  for (const auto a : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY}) {
    axis(id, static_cast<uint8_t>(a), SDL_GameControllerGetAxis(c, a));
  }
}

void GamePads::remove(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  // The pad can send no more releases, so each key still marked as held is let go here.
  for (size_t k = 0; k < static_cast<size_t>(rt::Key::Count); ++k) {
    const auto key = static_cast<rt::Key>(k);
    if (it->second.held & rt::Input::bit(key)) input_.key_up(key);
  }
  // A pad whose stick was centred leaves the collector's stick alone, since another pad may be
  // steering.
  if (it->second.x != 0 || it->second.y != 0) input_.stick(0, 0);
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
}

}  // namespace updraft::sdl
