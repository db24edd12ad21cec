/*
 * Keeps a list of open SDL controllers and folds them into one pad state on request. Device events
 * change the list, and reading the state walks it without changing it. The list owns its handles:
 * each one is closed when its pad is removed or when the object is destroyed.
 */
#include "app/front_end/gamepad_sdl.h"

#include <algorithm>

namespace app::front_end {

Gamepads::~Gamepads() {
  // The handles belong to the controller subsystem, so they are closed before it is shut down.
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::start() {
  // SDL returns 0 for success. The result is kept so that the destructor only quits a subsystem
  // that was started here.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) SDL_Log("velmora: no gamepads: %s", SDL_GetError());
  return started_;
}

void Gamepads::handle(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    // `which` is the device's index here; the same pad may be announced twice at start.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
    bool open = std::any_of(pads_.begin(), pads_.end(), [id](SDL_GameController* p) {
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id;
    });
    // Opening the pad again would put it in the list twice, and a removal erases only one entry.
    if (open) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
      pads_.push_back(pad);
      SDL_Log("velmora: gamepad \"%s\" plugged in", SDL_GameControllerName(pad));
    }
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    // And the instance id here.
    auto gone = std::find_if(pads_.begin(), pads_.end(), [&e](SDL_GameController* p) {
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == e.cdevice.which;
    });
    if (gone == pads_.end()) return;
    // The name is read through the handle, so it has to be logged before the close.
    SDL_Log("velmora: gamepad \"%s\" pulled out", SDL_GameControllerName(*gone));
    SDL_GameControllerClose(*gone);
    pads_.erase(gone);
  }
}

PadState Gamepads::state() const {
  auto axis = [](SDL_GameController* p, SDL_GameControllerAxis a) {
    // SDL's axes run from -32768 to 32767, so the lowest value divides to slightly below -1 and
    // needs the clamp.
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(p, a)) / 32767.0f, -1.0f, 1.0f);
  };
  PadState s;
  for (SDL_GameController* p : pads_) {
    auto button = [p](SDL_GameControllerButton b) {
      return SDL_GameControllerGetButton(p, b) != 0;
    };
    s.left_x = further(s.left_x, axis(p, SDL_CONTROLLER_AXIS_LEFTX));
    s.left_trigger = std::max(s.left_trigger, axis(p, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    s.right_trigger = std::max(s.right_trigger, axis(p, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    s.a = s.a || button(SDL_CONTROLLER_BUTTON_A);
    s.b = s.b || button(SDL_CONTROLLER_BUTTON_B);
    s.x = s.x || button(SDL_CONTROLLER_BUTTON_X);
    s.up = s.up || button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    s.down = s.down || button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    s.left = s.left || button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    s.right = s.right || button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  }
  return s;
}

}  // namespace app::front_end
