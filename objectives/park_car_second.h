// The third level's car: parked on its "ParkPoint" spot, the level content gives way to the
// closing cut-scene in the manager's third cut-scene slot, and the level is won when it ends.
#pragma once

#include "platform/host/describe.h"

class ParkCarSecond : public host::Component {
 public:
  HOST_COMPONENT(ParkCarSecond)
  static void describe(host::Describer<ParkCarSecond>& d) {
    d.field("Transform_Position", &ParkCarSecond::Transform_Position);
    d.op("Success", &ParkCarSecond::Success);
    d.op("CutSceneDelay", &ParkCarSecond::CutSceneDelay);
  }

  // The third level has no opening cut-scene, so its slot holds the closing one.
  static constexpr std::size_t kClosingCutScene = 2;

  host::Ref<host::GameObject> Transform_Position;  // set on arrival: the spot's pose object

  void on_trigger_enter(const host::Contact& contact) override;

  void Success();
  void CutSceneDelay();
};
