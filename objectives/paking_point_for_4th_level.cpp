/*
 * Runs the crane scene as a chain of timed calls. Arrival hides the truck and queues three steps.
 * The container rides on the crane between the first two, and the last shows the win and restores
 * the main camera.
 */
#include "objectives/paking_point_for_4th_level.h"

#include "objectives/parking_terms.h"
#include "platform/host/animator.h"
#include "platform/host/audio.h"

void PakingPointfor4thLevel::on_created() {
  parking::component_on<host::Animator>(Container).play("ContainerDoors");
}

void PakingPointfor4thLevel::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kParkPointTruck) return;
  parking::marker(contact).set_active(false);
  game_object().set_active(false);
  Car1->set_active(false);
  parking::component_on<host::Animator>(Crane).set_enabled(true);
  parking::component_on<host::AudioSource>(Crane).set_enabled(true);
  parking::manager().MainCamera->set_active(false);
  Camera->set_active(true);
  parking::component_on<host::Animator>(Container).play("Container_Door_Close");
  parking::manager().MainCarControll->set_active(false);
  // All three delays count from arrival, not from one another: the crane carries the container for
  // 21 - 7 = 14 s and the win follows 2 s later. This object is already inactive, so the calls
  // must outlast that.
  invoke("Set_Parent", 7);
  invoke("Remove_Parent", 21);
  invoke("Success", 23);
}

void PakingPointfor4thLevel::Set_Parent() {
  // From here the crane's animation carries the container.
  Container->set_parent(&Crane_front.get(), true);
}

void PakingPointfor4thLevel::Remove_Parent() {
  Container->set_parent(&Camera.get(), true);
}

void PakingPointfor4thLevel::Success() {
  UIGame_Manager& m = parking::manager();
  m.SuccessPannel();
  m.MainCamera->set_active(true);
  Camera->set_active(false);
}
