// A vehicle driven into an aircraft: as VehicleLoadPoint, but the plank only turns to
// `plankRot` (3 s), which sets the vehicle free 3 s after arrival; the gameplay view comes back
// at 5 s.
//
// Content: as VehicleLoadPoint, without `plankPos`.
#pragma once

#include "platform/host/describe.h"
#include "platform/physics/rigid_body.h"

class AiroplaneLoadPoint : public host::Component {
 public:
  HOST_COMPONENT(AiroplaneLoadPoint)
  static void describe(host::Describer<AiroplaneLoadPoint>& d) {
    d.field("loadingPlank", &AiroplaneLoadPoint::loadingPlank);
    d.field("plankRot", &AiroplaneLoadPoint::plankRot);
    d.field("playertargetPos", &AiroplaneLoadPoint::playertargetPos);
    d.field("playertargetRos", &AiroplaneLoadPoint::playertargetRos);
    d.field("rb", &AiroplaneLoadPoint::rb);
    d.field("Camera", &AiroplaneLoadPoint::Camera);
    d.op("Cam_Change", &AiroplaneLoadPoint::Cam_Change);
  }

  host::Ref<host::GameObject> loadingPlank;  // the plank (ramp)
  host::Vec3 plankRot;                       // local Euler angles the plank turns to
  host::Vec3 playertargetPos;                // the vehicle's local position; X and Z used
  host::Vec3 playertargetRos;                // the vehicle's local Euler angles
  host::Ref<physics::RigidBody> rb;          // set when the object starts: its own body
  host::Ref<host::GameObject> Camera;        // camera of the loading scene

  void on_start() override;
  void on_trigger_enter(const host::Contact& contact) override;

  void Cam_Change();
};
