// Game pads through SDL's game controller API, as keys and a stick: plugged in or out at any
// time, each pad opened as it arrives. The buttons are the Pad keys (rt::Key::PadA...); the left
// stick reaches the game in whole steps (rt::kStickSteps) past a dead zone, from the pad that
// moved last. A pad unplugged lets go of what it held.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

#include "runtime/input.h"
#include "runtime/sdl/input_collector.h"

namespace updraft::sdl {

// Starts SDL's game controllers; false (and a log line) where there are none to be had, which
// leaves the game to the keyboard and the finger.
bool start_game_pads();

// A stick axis (-32768 to 32767) in whole steps: 0 within the dead zone, then evenly up to
// rt::kStickSteps at the end of its travel.
int stick_steps(int axis_value);

class GamePads {
 public:
  explicit GamePads(InputCollector& input) : input_(input) {}
  ~GamePads();
  GamePads(const GamePads&) = delete;
  GamePads& operator=(const GamePads&) = delete;

  // Takes a game controller event; false for any other event.
  bool handle(const SDL_Event& e);
  // The keys went out of reach (paused): the pads' buttons count as up until pressed again.
  void forget_held();

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    uint64_t held = 0;
    int x = 0, y = 0;  // the left stick, in steps
  };
  void button(SDL_JoystickID id, uint8_t button, bool down);
  void axis(SDL_JoystickID id, uint8_t axis, int16_t value);
  void take_state(SDL_JoystickID id);
  void remove(SDL_JoystickID id);

  InputCollector& input_;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace updraft::sdl
