// A vehicle pushed up onto a truck: at the "LoadingVehicle" marker it is posed on the ramp and,
// in the same step, set free with its handbrake off and throttle input 50, so it drives itself up
// while the loading scene's `Camera` watches; the gameplay view comes back at 8 s.
//
// Content: on the driven kit vehicle (RigidBody, VehicleController, a part at child index 7),
// the marker a trigger tagged "LoadingVehicle"; `playertargetPos` (X, Y and Z) and
// `playertargetRos` are the vehicle's local pose. The script hides `Camera` when it starts.
#pragma once

#include "platform/host/describe.h"
#include "platform/physics/rigid_body.h"

class TruckLoading : public host::Component {
 public:
  HOST_COMPONENT(TruckLoading)
  static void describe(host::Describer<TruckLoading>& d) {
    d.field("playertargetPos", &TruckLoading::playertargetPos);
    d.field("playertargetRos", &TruckLoading::playertargetRos);
    d.field("rb", &TruckLoading::rb);
    d.field("Camera", &TruckLoading::Camera);
    d.op("Cam_Change", &TruckLoading::Cam_Change);
  }

  host::Vec3 playertargetPos;          // the vehicle's local position, all of it
  host::Vec3 playertargetRos;          // the vehicle's local Euler angles
  host::Ref<physics::RigidBody> rb;    // set when the object starts: its own body
  host::Ref<host::GameObject> Camera;  // camera of the loading scene

  // The throttle input the vehicle leaves the marker with; the kit clamps it to full throttle.
  static constexpr float kPushThrottle = 50;

  void on_start() override;
  void on_trigger_enter(const host::Contact& contact) override;

  void Cam_Change();
};
