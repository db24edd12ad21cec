/*
 * Each trigger starts a state on a separate door object, then hides itself through a delayed call.
 * The call is made by name, so the string given to invoke must match the one registered in
 * describe.
 */
#include "objectives/door_open_script.h"

#include "objectives/parking_terms.h"
#include "platform/host/animator.h"

void DoorOpenScript::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kPlayer) return;
  parking::component_on<host::Animator>(DoorOpen).play("DoorAnim");
  invoke("AnimationDoorCall", 0.5);
}

void DoorOpenScript::AnimationDoorCall() {
  game_object().set_active(false);
}

void DoorOpenScript::OfCanvesCall() {
  game_object().set_active(false);
}

void DoorOpenScript1::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kPlayer) return;
  parking::component_on<host::Animator>(DoorOpen).play("2ndDoorCon");
  invoke("AnimationDoorCall", 1);
}

void DoorOpenScript1::AnimationDoorCall() {
  game_object().set_active(false);
}
