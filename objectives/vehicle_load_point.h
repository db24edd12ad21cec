// A vehicle driven up onto a carrier: at the "LoadingVehicle" marker it stops, is posed at the
// plank's foot and watched through the loading scene's `Camera` while the plank moves to
// `plankPos` (3 s) and turns to `plankRot` (3 s); then the vehicle is set free (6 s after
// arrival) and the gameplay view comes back at 8 s.
//
// Content: on the driven kit vehicle (RigidBody, VehicleController, a part at child index 7
// that is hidden while posed), with the marker a trigger tagged "LoadingVehicle";
// `playertargetPos` (X and Z used) and `playertargetRos` are the vehicle's local pose,
// `plankPos` and `plankRot` the plank's local pose when lowered. `Camera` starts shown or
// hidden: the script hides it when its object starts.
#pragma once

#include "platform/host/describe.h"
#include "platform/physics/rigid_body.h"

class VehicleLoadPoint : public host::Component {
 public:
  HOST_COMPONENT(VehicleLoadPoint)
  static void describe(host::Describer<VehicleLoadPoint>& d) {
    d.field("loadingPlank", &VehicleLoadPoint::loadingPlank);
    d.field("plankPos", &VehicleLoadPoint::plankPos);
    d.field("plankRot", &VehicleLoadPoint::plankRot);
    d.field("playertargetPos", &VehicleLoadPoint::playertargetPos);
    d.field("playertargetRos", &VehicleLoadPoint::playertargetRos);
    d.field("rb", &VehicleLoadPoint::rb);
    d.field("Camera", &VehicleLoadPoint::Camera);
    d.op("Cam_Change", &VehicleLoadPoint::Cam_Change);
  }

  host::Ref<host::GameObject> loadingPlank;  // the plank (ramp)
  host::Vec3 plankPos;                       // local position the plank moves to
  host::Vec3 plankRot;                       // local Euler angles the plank turns to
  host::Vec3 playertargetPos;                // the vehicle's local position; X and Z used
  host::Vec3 playertargetRos;                // the vehicle's local Euler angles
  host::Ref<physics::RigidBody> rb;          // set when the object starts: its own body
  host::Ref<host::GameObject> Camera;        // camera of the loading scene

  void on_start() override;
  void on_trigger_enter(const host::Contact& contact) override;

  void Cam_Change();
};
