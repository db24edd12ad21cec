// The first level's truck: driven onto its "ParkPointTruck" spot, it gives way to the arrival
// scene (a parked truck seen through the scene's own camera) and the level is won 5 s later.
#pragma once

#include "platform/host/describe.h"

class PakingPointfor1stLevel : public host::Component {
 public:
  HOST_COMPONENT(PakingPointfor1stLevel)
  static void describe(host::Describer<PakingPointfor1stLevel>& d) {
    d.field("Truck", &PakingPointfor1stLevel::Truck);
    d.field("Sound", &PakingPointfor1stLevel::Sound);
    d.field("DummyCamera", &PakingPointfor1stLevel::DummyCamera);
    d.op("Particles", &PakingPointfor1stLevel::Particles);
    d.op("Success", &PakingPointfor1stLevel::Success);
  }

  host::Ref<host::GameObject> Truck;        // the arrival scene, shown on arrival
  host::Ref<host::GameObject> Sound;        // the level's sound, silenced on arrival
  host::Ref<host::GameObject> DummyCamera;  // the arrival scene's camera

  void on_trigger_enter(const host::Contact& contact) override;

  void Particles();
  void Success();
};
