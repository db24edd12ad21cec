/*
 * Turns a player hit into a recoloured boat, a revealed child object and a launch.
 */
#include "objectives/boat_destroy.h"

#include "objectives/parking_terms.h"

void BoatDestroy::on_start() {
  Boat = game_object().get_component<physics::RigidBody>();  // empty when it has none
}

void BoatDestroy::on_collision_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kPlayer) return;
  parking::own<host::Renderer>(*this).materials = Black_Mat;
  parking::child_at(game_object(), 0).set_active(true);
  // Constraints go first, because a body frozen in position would not answer the force.
  parking::clear_constraints(*Boat);
  Boat->add_force(game_object().up() * Force);
}
