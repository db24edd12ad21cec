// Falling barriers and a slow-down warning: every "Player" entry into this trigger volume lets
// the four barriers fall (their bodies stop being kinematic) and shows the level flow manager's
// `SlowSeepd` warning for 1 s. It stays armed: each entry repeats this and schedules its own
// "MyImageFalse", so the first one hides the warning 1 s after the first entry.
//
// Content: on an object with a trigger BoxCollider.
//   Barrier, Barrier1, Barrier2, Barrier3  objects with kinematic RigidBodies (and box colliders),
//                                          standing where they will fall.
#pragma once

#include "platform/host/describe.h"

class SpeedTruckSlow : public host::Component {
 public:
  HOST_COMPONENT(SpeedTruckSlow)
  static void describe(host::Describer<SpeedTruckSlow>& d) {
    d.field("Barrier", &SpeedTruckSlow::Barrier);
    d.field("Barrier1", &SpeedTruckSlow::Barrier1);
    d.field("Barrier2", &SpeedTruckSlow::Barrier2);
    d.field("Barrier3", &SpeedTruckSlow::Barrier3);
    d.op("MyImageFalse", &SpeedTruckSlow::MyImageFalse);
  }

  host::Ref<host::GameObject> Barrier;
  host::Ref<host::GameObject> Barrier1;
  host::Ref<host::GameObject> Barrier2;
  host::Ref<host::GameObject> Barrier3;

  void on_trigger_enter(const host::Contact& contact) override;

  void MyImageFalse();
};
