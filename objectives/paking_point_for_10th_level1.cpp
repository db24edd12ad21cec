/*
 * Takes one car through two stops told apart by tag. The wash freezes it, runs the machine and
 * returns it clean with the parking marker shown; that marker then leads to the hand-over to the
 * next car. Both stops run on delayed calls, and the texture on the shared material records
 * whether the car is washed.
 */
#include "objectives/paking_point_for_10th_level1.h"

#include "objectives/parking_terms.h"
#include "platform/host/animator.h"

void PakingPointfor10thLevel1::on_start() {
  // The shared body material may still be clean from an earlier run of the level.
  carmat->main_texture = dirty;
  parking::manager().MainCamera->set_active(true);
}

void PakingPointfor10thLevel1::on_trigger_enter(const host::Contact& contact) {
  host::GameObject& vehicle = game_object();
  if (contact.tag() == parking::kParkPointTruck) {
    // The wash bay.
    parking::marker(contact).set_active(false);
    // Made kinematic before it is placed, so physics does not push it off the wash pose.
    parking::set_kinematic(vehicle, true);
    parking::stop_kit_controller(vehicle, false);
    parking::mute(vehicle);
    parking::place_at(vehicle, *Cube);
    parking::manager().MainCamera->set_active(false);
    Camera->set_active(true);
    parking::manager().MainCarControll->set_active(false);
    parking::set_brake(parking::kit_player_vehicle(world()), 1);
    // The machine starts 2 s after entry and runs for 10 s, so control returns at 12 s and the
    // sparkle goes at 15 s.
    invoke("CarWashMachine_Anim", 2);
  } else if (contact.tag() == parking::kParkPoint) {
    UIGame_Manager& m = parking::manager();
    m.ParkingImage->set_active(true);
    // Here the body is constrained in plane, not made kinematic as in the wash, and nothing in
    // this class frees it afterwards.
    parking::lock_in_plane(vehicle);
    parking::stop_kit_controller(vehicle, true);
    parking::child_at(vehicle, parking::kParkedHiddenChild).set_active(false);
    parking::marker(contact).set_active(false);
    parking::mute(vehicle);
    invoke("Img_false", 2);
  }
}

void PakingPointfor10thLevel1::CarWashMachine_Anim() {
  parking::component_on<host::Animator>(CarWashMachine).set_enabled(true);
  Water1->set_active(true);
  Water2->set_active(true);
  invoke("Car_Anim", 10);
}

void PakingPointfor10thLevel1::Car_Anim() {
  host::GameObject& vehicle = game_object();
  shine->set_active(true);
  parking::component_on<host::Animator>(CarWashMachine).set_enabled(false);
  Water1->set_active(false);
  Water2->set_active(false);
  // Shown only now, so the car is washed before it is sent to park.
  Next_ParkingPoint->set_active(true);
  carmat->main_texture = clearTex;
  parking::set_kinematic(vehicle, false);
  parking::start_kit_controller(vehicle);
  parking::unmute(vehicle);
  parking::manager().MainCamera->set_active(true);
  Camera->set_active(false);
  parking::manager().MainCarControll->set_active(true);
  invoke("disableshine", 3);
}

void PakingPointfor10thLevel1::disableshine() {
  shine->set_active(false);
}

void PakingPointfor10thLevel1::Img_false() {
  UIGame_Manager& m = parking::manager();
  m.ParkingImage->set_active(false);
  Nextcar->set_active(true);
  FinalParkPoint->set_active(true);
  // Nextcar is activated above before the view is told to follow it.
  parking::follow(*Nextcar);
  m.MainCarControll->set_active(true);
}
