// The player's driving controls as the host's input: the vehicle kit reads the axes "Vertical"
// (throttle above 0, brake and then reverse below), "Horizontal" (steer, above 0 right) and the
// handbrake from the "Jump" axis or the "Space" key. Both front ends drive through this.
#pragma once

#include "platform/host/input.h"

namespace app::front_end {

struct DriveInput {
  float throttle = 0;  // -1..1
  float steer = 0;     // -1..1
  bool handbrake = false;
  friend bool operator==(const DriveInput&, const DriveInput&) = default;
};

inline void apply_drive(host::Input& input, const DriveInput& drive) {
  input.set_axis("Vertical", drive.throttle);
  input.set_axis("Horizontal", drive.steer);
  input.set_axis("Jump", drive.handbrake ? 1.0f : 0.0f);
  if (drive.handbrake) {
    input.press_key("Space");
  } else {
    input.release_key("Space");
  }
}

inline void release_drive(host::Input& input) {
  apply_drive(input, {});
}

}  // namespace app::front_end
