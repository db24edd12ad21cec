// The forklift of the eighth level handed through the lifter cut-scene: at the "ParkingHit"
// marker it is frozen and the overlay `CanvesU` comes up; 2 s later ("DelayForkLifter") the
// cut-scene `SceneLifterC` replaces the forklift and the gameplay view for 15 s; the overlay
// again ("fadecall"), and 2 s later ("ForkLiftCall") the forklift is back at the fixed local
// position (-959, 40, -1336), turned by -90 degrees about its own vertical axis from its heading
// at arrival, free and driven by the player towards `Parkpoint2`.
//
// Content: on the forklift (RigidBody, VehicleController); the marker a trigger tagged
// "ParkingHit", which stays up (a second entry within the first 2 s schedules the cut-scene a
// second time); `Parkpoint1` is the marker hidden with the cut-scene, `Parkpoint2` the one shown
// after it; `CarDummy` is shown after and `CarDummy2` hidden at the cut-scene.
#pragma once

#include "platform/host/describe.h"
#include "platform/host/math.h"

class Level8ForkSet : public host::Component {
 public:
  HOST_COMPONENT(Level8ForkSet)
  static void describe(host::Describer<Level8ForkSet>& d) {
    d.field("CanvesU", &Level8ForkSet::CanvesU);
    d.field("SceneLifterC", &Level8ForkSet::SceneLifterC);
    d.field("CarDummy", &Level8ForkSet::CarDummy);
    d.field("CarDummy2", &Level8ForkSet::CarDummy2);
    d.field("Parkpoint1", &Level8ForkSet::Parkpoint1);
    d.field("Parkpoint2", &Level8ForkSet::Parkpoint2);
    d.op("DelayForkLifter", &Level8ForkSet::DelayForkLifter);
    d.op("fadecall", &Level8ForkSet::fadecall);
    d.op("ForkLiftCall", &Level8ForkSet::ForkLiftCall);
  }

  host::Ref<host::GameObject> CanvesU;       // overlay shown around the transitions
  host::Ref<host::GameObject> SceneLifterC;  // the lifter cut-scene
  host::Ref<host::GameObject> CarDummy;      // vehicle model shown after the cut-scene
  host::Ref<host::GameObject> CarDummy2;     // vehicle model hidden at the cut-scene
  host::Ref<host::GameObject> Parkpoint1;    // the marker before the cut-scene
  host::Ref<host::GameObject> Parkpoint2;    // the marker after it

  // Where the cut-scene leaves the forklift, in its parent's space, and how far it turns it.
  static constexpr host::Vec3 kAfterLifter{-959, 40, -1336};
  static constexpr float kTurnDegrees = -90;

  void on_trigger_enter(const host::Contact& contact) override;

  void DelayForkLifter();
  void fadecall();
  void ForkLiftCall();
};
