// A boat the player knocks away: each collision with a body tagged "Player" turns it black,
// shows its first child (the wreck effect), frees its body of every constraint and pushes it
// along its own up axis with `Force` for one physics step. Every collision repeats this.
//
// Content: on the boat: a RigidBody (held by constraints until hit), a box collider, a Renderer
// and at least one child.
//   Black_Mat  the materials the boat's Renderer draws with after a hit (objects carrying a
//              Material, usually a shared resource such as {"resource": "Materials/Black"}).
//   Force      the push, in newtons (a continuous force over one 0.02 s step).
//   Boat       set when the boat starts: its own RigidBody.
#pragma once

#include "platform/host/describe.h"
#include "platform/host/material.h"
#include "platform/physics/rigid_body.h"

class BoatDestroy : public host::Component {
 public:
  HOST_COMPONENT(BoatDestroy)
  static void describe(host::Describer<BoatDestroy>& d) {
    d.field("Black_Mat", &BoatDestroy::Black_Mat);
    d.field("Force", &BoatDestroy::Force);
    d.field("Boat", &BoatDestroy::Boat);
  }

  host::RefList<host::Material> Black_Mat;
  float Force = 0;
  host::Ref<physics::RigidBody> Boat;

  void on_start() override;
  void on_collision_enter(const host::Contact& contact) override;
};
