/*
 * Stages the helicopter scene in timed steps. Arrival swaps Car1 and Car2 for Car3 and Car4 and
 * changes cameras. Later calls start the helicopter, then the cars, and finally show the win.
 */
#include "objectives/paking_point_for_8th_level.h"

#include "objectives/parking_terms.h"
#include "platform/host/animator.h"
#include "platform/host/audio.h"

void PakingPointfor8thLevel::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kParkPoint) return;
  parking::marker(contact).set_active(false);
  Car1->set_active(false);
  Car2->set_active(false);
  Car3->set_active(true);
  Car4->set_active(true);
  parking::manager().MainCamera->set_active(false);
  Camera->set_active(true);
  parking::manager().MainCarControll->set_active(false);
  // Each delay counts from arrival, so the helicopter has 25 - 3 = 22 s before the cars move, and
  // they have 5 s before the win.
  invoke("Heli_Anim", 3);
  invoke("Car_Anim", 25);
  invoke("Success", 30);
}

void PakingPointfor8thLevel::Heli_Anim() {
  parking::component_on<host::Animator>(Heli).set_enabled(true);
  parking::component_on<host::AudioSource>(Heli).set_enabled(true);
}

void PakingPointfor8thLevel::Car_Anim() {
  parking::component_on<host::Animator>(Car3).set_enabled(true);
  parking::component_on<host::Animator>(Car4).set_enabled(true);
}

void PakingPointfor8thLevel::Success() {
  UIGame_Manager& m = parking::manager();
  m.SuccessPannel();
  parking::component_on<host::AudioSource>(Heli).set_enabled(false);
  m.MainCamera->set_active(true);
}
