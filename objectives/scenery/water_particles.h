// Splashes behind a vehicle in water: every frame `Water_Splashes` is shown while the speed of
// the kit controller on this object is above 20 km/h (scenery::kSlowSpeed) and hidden otherwise,
// at exactly 20 too.
//
// Content: on a vehicle with the kit's VehicleController (speed in km/h).
//   Water_Splashes  the splash effect.
#pragma once

#include "objectives/scenery/scenery_terms.h"
#include "platform/host/describe.h"

class WaterParticles : public host::Component {
 public:
  HOST_COMPONENT(WaterParticles)
  static void describe(host::Describer<WaterParticles>& d) {
    d.field("Water_Splashes", &WaterParticles::Water_Splashes);
  }

  host::Ref<host::GameObject> Water_Splashes;

  void on_frame() override;

 private:
  scenery::FrameGuard guard_;
};
