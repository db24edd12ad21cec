// The eighth level's car: parked on its "ParkPoint" spot, a helicopter scene plays and the level
// is won 30 s after arrival.
#pragma once

#include "platform/host/describe.h"

class PakingPointfor8thLevel : public host::Component {
 public:
  HOST_COMPONENT(PakingPointfor8thLevel)
  static void describe(host::Describer<PakingPointfor8thLevel>& d) {
    d.field("Heli", &PakingPointfor8thLevel::Heli);
    d.field("Car1", &PakingPointfor8thLevel::Car1);
    d.field("Car2", &PakingPointfor8thLevel::Car2);
    d.field("Car3", &PakingPointfor8thLevel::Car3);
    d.field("Car4", &PakingPointfor8thLevel::Car4);
    d.field("Camera", &PakingPointfor8thLevel::Camera);
    d.op("Heli_Anim", &PakingPointfor8thLevel::Heli_Anim);
    d.op("Car_Anim", &PakingPointfor8thLevel::Car_Anim);
    d.op("Success", &PakingPointfor8thLevel::Success);
  }

  host::Ref<host::GameObject> Heli;  // with an Animator and an AudioSource, both off
  host::Ref<host::GameObject> Car1;  // hidden on arrival
  host::Ref<host::GameObject> Car2;  // hidden on arrival
  host::Ref<host::GameObject> Car3;  // shown on arrival; its Animator starts later
  host::Ref<host::GameObject> Car4;  // shown on arrival; its Animator starts later
  host::Ref<host::GameObject> Camera;

  void on_trigger_enter(const host::Contact& contact) override;

  void Heli_Anim();
  void Car_Anim();
  void Success();
};
