// A wheel model that spins: every frame it turns about its own local Z axis by `Tirespeed`
// degrees per second of game time, so it stands still while the game is paused.
//
// Content: on the wheel's model object.
//   Tirespeed  degrees per second (negative turns the other way).
#pragma once

#include "platform/host/describe.h"

class tirerotate : public host::Component {
 public:
  HOST_COMPONENT(tirerotate)
  static void describe(host::Describer<tirerotate>& d) {
    d.field("Tirespeed", &tirerotate::Tirespeed);
  }

  float Tirespeed = 0;

  void on_frame() override;
};
