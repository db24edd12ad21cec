// The ship's loading door: a "Player" entry into this trigger volume parks the vehicle on the
// ship and holds it there for 5 s while the ship's door animates, then gives it back.
//
// Content: on an object with a trigger BoxCollider (switched off at the first entry).
//   Ship_Door  an object with an Animator and an AudioSource, both disabled in the scene; the
//              animator's `default_state` is the door's motion and the source plays on awake,
//              so both start when enabled.
//   Pos_Cube   the parking pose on the ship (world position and rotation).
//   car        the vehicle to hold: a RigidBody, the kit's VehicleController and an
//              "All Audio Sources" child.
// Held: kinematic, controller disabled, muted, the driving controls hidden; "Anim_False" at 5 s
// undoes all four.
#pragma once

#include "platform/host/describe.h"

class ShipCollider : public host::Component {
 public:
  HOST_COMPONENT(ShipCollider)
  static void describe(host::Describer<ShipCollider>& d) {
    d.field("Ship_Door", &ShipCollider::Ship_Door);
    d.field("Pos_Cube", &ShipCollider::Pos_Cube);
    d.field("car", &ShipCollider::car);
    d.op("Anim_False", &ShipCollider::Anim_False);
  }

  host::Ref<host::GameObject> Ship_Door;
  host::Ref<host::GameObject> Pos_Cube;
  host::Ref<host::GameObject> car;

  void on_trigger_enter(const host::Contact& contact) override;

  void Anim_False();
};
