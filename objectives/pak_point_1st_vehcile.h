// The first vehicle of a two-vehicle level: parked on its "ParkPoint" spot, it stays there
// locked, and 3 s later the player takes over `Nextcar` and its marker.
#pragma once

#include "platform/host/describe.h"

class PakPoint_1stVehcile : public host::Component {
 public:
  HOST_COMPONENT(PakPoint_1stVehcile)
  static void describe(host::Describer<PakPoint_1stVehcile>& d) {
    d.class_field("intanc", &PakPoint_1stVehcile::intanc);
    d.field("Nextcar", &PakPoint_1stVehcile::Nextcar);
    d.field("Next_ParkingPoint", &PakPoint_1stVehcile::Next_ParkingPoint);
    d.field("SecondCarDummy", &PakPoint_1stVehcile::SecondCarDummy);
    d.field("parkingpoint", &PakPoint_1stVehcile::parkingpoint);
    d.op("LevelCollide_false", &PakPoint_1stVehcile::LevelCollide_false);
  }

  // The instance whose object started last; the wood delivery reads its `Nextcar`.
  static host::Ref<PakPoint_1stVehcile> intanc;

  host::Ref<host::GameObject> Nextcar;            // driven next
  host::Ref<host::GameObject> Next_ParkingPoint;  // the marker for Nextcar
  host::Ref<host::GameObject> SecondCarDummy;     // stands in for Nextcar until this one parks
  host::Ref<host::GameObject> parkingpoint;       // set on arrival: the marker entered

  void on_start() override;
  void on_hidden() override;
  void on_trigger_enter(const host::Contact& contact) override;

  void LevelCollide_false();
};
