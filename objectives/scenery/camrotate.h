// A camera (or any object) circling what it looks at: every frame it turns to face `Target`
// (world up as up), then moves along its own right axis by `speed` units per second of game
// time. Repeated, that circles the target while facing it; paused, it stands still.
//
// Content: on the camera object.
//   Target  the object to look at and circle.
//   speed   sideways units per second (negative circles the other way).
#pragma once

#include "objectives/scenery/scenery_terms.h"
#include "platform/host/describe.h"

class camrotate : public host::Component {
 public:
  HOST_COMPONENT(camrotate)
  static void describe(host::Describer<camrotate>& d) {
    d.field("Target", &camrotate::Target);
    d.field("speed", &camrotate::speed);
  }

  host::Ref<host::GameObject> Target;
  float speed = 0;

  void on_frame() override;

 private:
  scenery::FrameGuard guard_;
};
