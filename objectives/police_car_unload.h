// A police car that drives off its carrier by itself at full throttle from the moment its object
// starts, watched through `OtherCamera`; the main camera stays off from then on (the level's own
// ending follows).
//
// Content: on a kit vehicle (VehicleController), not the one the player drives.
#pragma once

#include "platform/host/describe.h"

class PoliceCarUnload : public host::Component {
 public:
  HOST_COMPONENT(PoliceCarUnload)
  static void describe(host::Describer<PoliceCarUnload>& d) {
    d.field("OtherCamera", &PoliceCarUnload::OtherCamera);
  }

  host::Ref<host::GameObject> OtherCamera;  // camera that shows the drive-off

  void on_start() override;
};
