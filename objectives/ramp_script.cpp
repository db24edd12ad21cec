/*
 * Plays the ramp before hiding the trigger, so a ramp without an Animator throws and leaves the
 * trigger active.
 */
#include "objectives/ramp_script.h"

#include "objectives/parking_terms.h"
#include "platform/host/animator.h"

void RampScript::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kPlayer) return;
  parking::component_on<host::Animator>(TrailerRamp).play("TrailerRamps Anim");
  game_object().set_active(false);
}
