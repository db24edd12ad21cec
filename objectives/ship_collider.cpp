/*
 * One trigger entry seizes the vehicle, and a delayed call gives it back.
 */
#include "objectives/ship_collider.h"

#include "objectives/parking_terms.h"
#include "platform/host/animator.h"
#include "platform/host/audio.h"

void ShipCollider::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kPlayer) return;
  parking::place_at(*car, *Pos_Cube);
  parking::hold(*car);
  parking::component_on<host::Animator>(Ship_Door).set_enabled(true);
  parking::component_on<host::AudioSource>(Ship_Door).set_enabled(true);
  parking::manager().MainCarControll->set_active(false);
  // With the collider off, a second entry cannot restart the hold or queue another Anim_False
  // while the first is pending.
  parking::disable_own_collider(*this);
  invoke("Anim_False", 5);
}

void ShipCollider::Anim_False() {
  parking::release(*car);
  parking::manager().MainCarControll->set_active(true);
}
