// The second vehicle of a two-vehicle level: a car parks on a "ParkPoint" spot and wins after
// 3 s; a truck drives into a "ParkPointTruck" spot, leaves the view and wins after 7 s.
#pragma once

#include "platform/host/describe.h"

class PakPoint_2ndVehcile : public host::Component {
 public:
  HOST_COMPONENT(PakPoint_2ndVehcile)
  static void describe(host::Describer<PakPoint_2ndVehcile>& d) {
    d.op("Success", &PakPoint_2ndVehcile::Success);
  }

  void on_trigger_enter(const host::Contact& contact) override;

  void Success();
};
