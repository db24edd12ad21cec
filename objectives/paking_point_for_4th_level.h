// The fourth level's truck: driven into its "ParkPointTruck" spot, a crane lifts the container
// it brought and sets it down, and the level is won 23 s after arrival.
#pragma once

#include "platform/host/describe.h"

class PakingPointfor4thLevel : public host::Component {
 public:
  HOST_COMPONENT(PakingPointfor4thLevel)
  static void describe(host::Describer<PakingPointfor4thLevel>& d) {
    d.field("Container", &PakingPointfor4thLevel::Container);
    d.field("Crane", &PakingPointfor4thLevel::Crane);
    d.field("Camera", &PakingPointfor4thLevel::Camera);
    d.field("Car1", &PakingPointfor4thLevel::Car1);
    d.field("Crane_front", &PakingPointfor4thLevel::Crane_front);
    d.op("Set_Parent", &PakingPointfor4thLevel::Set_Parent);
    d.op("Remove_Parent", &PakingPointfor4thLevel::Remove_Parent);
    d.op("Success", &PakingPointfor4thLevel::Success);
  }

  host::Ref<host::GameObject> Container;    // with an Animator
  host::Ref<host::GameObject> Crane;        // with an Animator and an AudioSource, both off
  host::Ref<host::GameObject> Camera;       // the crane scene's camera
  host::Ref<host::GameObject> Car1;         // hidden on arrival
  host::Ref<host::GameObject> Crane_front;  // carries the container while it is lifted

  void on_created() override;
  void on_trigger_enter(const host::Contact& contact) override;

  void Set_Parent();
  void Remove_Parent();
  void Success();
};
