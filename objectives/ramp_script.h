// A trailer's ramp that lowers as the player arrives: a "Player" entry into the trigger volume
// plays "TrailerRamps Anim" on the ramp and hides the trigger object at once.
//
// Content: on an object with a trigger BoxCollider.
//   TrailerRamp  the ramp: an object with an enabled Animator that has the state
//                "TrailerRamps Anim".
#pragma once

#include "platform/host/describe.h"

class RampScript : public host::Component {
 public:
  HOST_COMPONENT(RampScript)
  static void describe(host::Describer<RampScript>& d) {
    d.field("TrailerRamp", &RampScript::TrailerRamp);
  }

  host::Ref<host::GameObject> TrailerRamp;

  void on_trigger_enter(const host::Contact& contact) override;
};
