/*
 * Wins the level from either marker: a car is snapped to the spot's pose and wins after 5 s, a
 * truck is hidden and wins after 10 s.
 */
#include "objectives/paking_point_for_2nd_vehcile.h"

#include "objectives/parking_terms.h"

void PakingPointfor2ndVehcile::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() == parking::kParkPoint) {
    host::GameObject& vehicle = game_object();
    host::GameObject& spot = parking::marker(contact);
    // The spot holds its pose one level down: marker / frame / pose.
    Cube = &parking::child_at(parking::child_at(spot, 0), 0);
    parking::manager().ParkingImage->set_active(true);
    parking::set_kinematic(vehicle, true);
    parking::stop_kit_controller(vehicle, true);
    spot.set_active(false);
    parking::child_at(vehicle, parking::kParkedHiddenChild).set_active(false);
    parking::manager().MainCarControll->set_active(false);
    // The spot is already hidden, but an inactive object keeps its transform, so the pose can
    // still be read.
    parking::place_at(vehicle, *Cube);
    parking::mute(vehicle);
    invoke("Success", 5);
  } else if (contact.tag() == parking::kParkPointTruck) {
    parking::marker(contact).set_active(false);
    game_object().set_active(false);
    parking::manager().MainCamera->set_active(false);
    invoke("Success", 10);
  }
}

void PakingPointfor2ndVehcile::Success() {
  parking::manager().SuccessPannel();
}
