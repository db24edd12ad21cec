// The second vehicle of a two-vehicle level, parked exactly: on a "ParkPoint" spot it is set
// down on the spot's pose object and wins after 5 s; into a "ParkPointTruck" spot it leaves the
// view and wins after 10 s.
#pragma once

#include "platform/host/describe.h"

class PakingPointfor2ndVehcile : public host::Component {
 public:
  HOST_COMPONENT(PakingPointfor2ndVehcile)
  static void describe(host::Describer<PakingPointfor2ndVehcile>& d) {
    d.field("Cube", &PakingPointfor2ndVehcile::Cube);
    d.op("Success", &PakingPointfor2ndVehcile::Success);
  }

  host::Ref<host::GameObject> Cube;  // set on arrival: the pose object under the marker

  void on_trigger_enter(const host::Contact& contact) override;

  void Success();
};
