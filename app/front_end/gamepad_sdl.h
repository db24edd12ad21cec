// The game controllers SDL2 knows (its game-controller mapping of pads to one layout), opened as
// they are plugged in and closed as they are pulled out, read as one PadState (gamepad.h).
#pragma once

#include <SDL.h>

#include <vector>

#include "app/front_end/gamepad.h"

namespace app::front_end {

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts SDL's controller support; the pads already plugged in come as "added" events. False
  // (and the game plays on without pads) when it cannot start.
  bool start();
  // Opens or closes a pad on SDL's added and removed events; ignores every other event.
  void handle(const SDL_Event& e);
  // Every open pad at once: the buttons of any, on each axis the one pushed furthest.
  PadState state() const;
  std::size_t count() const { return pads_.size(); }

 private:
  std::vector<SDL_GameController*> pads_;
  bool started_ = false;
};

}  // namespace app::front_end
