// The kit camera: follows its target vehicle every frame from behind and above, looking at it.
// Its target is the player's vehicle.
#pragma once

#include "platform/host/describe.h"

namespace vehicle_kit {

class VehicleController;

class VehicleCamera : public host::Component {
 public:
  HOST_COMPONENT(VehicleCamera)
  static void describe(host::Describer<VehicleCamera>& d) {
    d.field("target", &VehicleCamera::target);
    d.field("follow_distance", &VehicleCamera::follow_distance);
    d.field("follow_height", &VehicleCamera::follow_height);
  }

  host::Ref<host::GameObject> target;  // the vehicle followed: the player's
  float follow_distance = 8;           // behind the target, along its heading
  float follow_height = 3;             // above it

  VehicleController* target_controller() const;

  void on_created() override;
  void on_destroyed() override;
  void on_frame() override;
};

}  // namespace vehicle_kit
