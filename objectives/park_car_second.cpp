/*
 * Sets the car exactly on its spot, then works through two linked delays. Parking queues Success,
 * and Success starts the cut-scene and queues the step that shows the win.
 */
#include "objectives/park_car_second.h"

#include "objectives/parking_terms.h"

void ParkCarSecond::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kParkPoint) return;
  host::GameObject& vehicle = game_object();
  host::GameObject& spot = parking::marker(contact);
  Transform_Position = &parking::child_at(spot, 0);
  parking::place_at(vehicle, *Transform_Position);
  parking::manager().ParkingImage->set_active(true);
  parking::manager().SucessParticel->set_active(true);
  // With the body kinematic, forces and collisions cannot push the car off the pose it was just
  // given.
  parking::set_kinematic(vehicle, true);
  parking::stop_kit_controller(vehicle, true);
  spot.set_active(false);
  // The vehicle to mute is looked up in the kit, not taken to be `vehicle`.
  parking::mute(parking::kit_player_vehicle(world()));
  parking::manager().MainCarControll->set_active(false);
  invoke("Success", 5);
}

void ParkCarSecond::Success() {
  UIGame_Manager& m = parking::manager();
  m.MainCamera->set_active(false);
  // This car goes with the level content; its own chain goes on regardless.
  m.level->set_active(false);
  m.MainCarControll->set_active(false);
  m.SucessParticel->set_active(false);
  m.ParkingImage->set_active(false);
  m.GameCutScene.at(kClosingCutScene).set_active(true);
  // This delay starts when Success runs, so the win comes 5 + 45 = 50 s after parking.
  invoke("CutSceneDelay", 45);
}

void ParkCarSecond::CutSceneDelay() {
  UIGame_Manager& m = parking::manager();
  m.SuccessPannel();
  m.GameCutScene.at(kClosingCutScene).set_active(false);
  m.MainCamera->set_active(true);
}
