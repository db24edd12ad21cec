// The truck's back part comes off once the truck is slow: every frame, when the speed of the kit
// controller on this object is 20 km/h or less (scenery::kSlowSpeed), `truckback` is hidden. It
// is never shown again, so a truck that stands still at the start loses it in its first frame.
//
// Content: on a vehicle with the kit's VehicleController (speed in km/h).
//   truckback  the part to hide.
#pragma once

#include "objectives/scenery/scenery_terms.h"
#include "platform/host/describe.h"

class TruckBrake : public host::Component {
 public:
  HOST_COMPONENT(TruckBrake)
  static void describe(host::Describer<TruckBrake>& d) {
    d.field("truckback", &TruckBrake::truckback);
  }

  host::Ref<host::GameObject> truckback;

  void on_frame() override;

 private:
  scenery::FrameGuard guard_;
};
