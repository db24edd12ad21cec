// Wood lifted onto a vehicle by helicopter. At a "LoadingVehicle" marker the screen fades in,
// and 2 s later the view swaps to the helicopter scene's `Camera` while `helimod` plays
// "Level1Helicopter"; at a "LoadingVehicle2" marker the helicopter scene starts at once with
// "Level1Car2Helicopter". The vehicle stays posed and locked in plane, without the driving
// controls, until "Cam_Change": 14 s after a "LoadingVehicle" arrival, 12 s after a
// "LoadingVehicle2" one.
//
// Content: on the driven kit vehicle (RigidBody, a part at child index 7); `helimod` carries an
// Animator with the two states; `playertargetPos` (X and Z used) and `playertargetRos` are the
// vehicle's local pose; the manager's FadeIn and FadeOut are the fades.
#pragma once

#include "platform/host/describe.h"
#include "platform/physics/rigid_body.h"

class WoodLoadPoint : public host::Component {
 public:
  HOST_COMPONENT(WoodLoadPoint)
  static void describe(host::Describer<WoodLoadPoint>& d) {
    d.field("Camera", &WoodLoadPoint::Camera);
    d.field("helimod", &WoodLoadPoint::helimod);
    d.field("playertargetPos", &WoodLoadPoint::playertargetPos);
    d.field("playertargetRos", &WoodLoadPoint::playertargetRos);
    d.field("rb", &WoodLoadPoint::rb);
    d.op("Cam_Change", &WoodLoadPoint::Cam_Change);
    d.op("Cam_Change2", &WoodLoadPoint::Cam_Change2);
  }

  host::Ref<host::GameObject> Camera;   // camera of the helicopter scene
  host::Ref<host::GameObject> helimod;  // the helicopter model, with an Animator
  host::Vec3 playertargetPos;           // the vehicle's local position; X and Z used
  host::Vec3 playertargetRos;           // the vehicle's local Euler angles
  host::Ref<physics::RigidBody> rb;     // set when the object starts: its own body

  void on_start() override;
  void on_trigger_enter(const host::Contact& contact) override;

  void Cam_Change2();
  void Cam_Change();
};
