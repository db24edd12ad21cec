// A vehicle unloaded from a carrier, by itself, from the moment its object starts; `Car` picks
// how. 1: the plank moves to `plankPos` (5 s) and turns to `plankRot` (3 s), the vehicle drives
// off at a crawl (throttle input 0.4) for 4 s, brakes ("Car_Stop") and 1 s later the player has
// the controls back ("Car_Move"): 13 s in all. 2: the vehicle waits, locked, until something in
// the scene calls `For_Jeep`, then drives off (0.2) for 3.5 s, brakes, and 1 s later the player
// has it. Any other value: only `Camera` is shown.
//
// Content: on a kit vehicle with a RigidBody that the kit camera follows (the inputs written
// are the player vehicle's); `Camera` is the unloading view, shown when the object starts; an
// animation event or a button of the scene calls `For_Jeep` when `Car` is 2.
#pragma once

#include "platform/host/describe.h"
#include "platform/physics/rigid_body.h"

class TruckUnLoad : public host::Component {
 public:
  HOST_COMPONENT(TruckUnLoad)
  static void describe(host::Describer<TruckUnLoad>& d) {
    d.field("loadingPlank", &TruckUnLoad::loadingPlank);
    d.field("plankPos", &TruckUnLoad::plankPos);
    d.field("plankRot", &TruckUnLoad::plankRot);
    d.field("rb", &TruckUnLoad::rb);
    d.field("Camera", &TruckUnLoad::Camera);
    d.field("Car", &TruckUnLoad::Car);
    d.op("Car_Stop", &TruckUnLoad::Car_Stop);
    d.op("Car_Move", &TruckUnLoad::Car_Move);
    d.op("For_Jeep", &TruckUnLoad::For_Jeep);
  }

  host::Ref<host::GameObject> loadingPlank;  // the plank (ramp)
  host::Vec3 plankPos;                       // local position the plank moves to
  host::Vec3 plankRot;                       // local Euler angles the plank turns to
  host::Ref<physics::RigidBody> rb;          // set when the object starts: its own body
  host::Ref<host::GameObject> Camera;        // camera of the unloading scene
  int Car = 0;                               // 1: unload at once; 2: wait for For_Jeep

  void on_start() override;

  void For_Jeep();
  void Car_Stop();
  void Car_Move();
};
