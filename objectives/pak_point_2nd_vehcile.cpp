/*
 * Ends the level in one of two ways, chosen by the marker's tag, and both meet in Success. A
 * parked car stays visible and locked, while a truck is hidden along with the main camera.
 */
#include "objectives/pak_point_2nd_vehcile.h"

#include "objectives/parking_terms.h"

void PakPoint_2ndVehcile::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() == parking::kParkPoint) {
    UIGame_Manager& m = parking::manager();
    host::GameObject& vehicle = game_object();
    parking::stop_horn();
    parking::lock_in_plane(vehicle);
    m.ParkingImage->set_active(true);
    m.SucessParticel->set_active(true);
    parking::stop_kit_controller(vehicle, true);
    parking::marker(contact).set_active(false);
    parking::mute(parking::kit_player_vehicle(world()));
    m.MainCarControll->set_active(false);
    invoke("Success", 3);
  } else if (contact.tag() == parking::kParkPointTruck) {
    parking::marker(contact).set_active(false);
    // The component hides its own object here, yet still relies on the delayed Success reaching
    // it.
    game_object().set_active(false);
    // The level shows its own closing view once the main camera is off.
    parking::manager().MainCamera->set_active(false);
    invoke("Success", 7);
  }
}

void PakPoint_2ndVehcile::Success() {
  UIGame_Manager& m = parking::manager();
  m.SuccessPannel();
  // Only the car branch shows these two, so after the truck branch hiding them changes nothing.
  m.SucessParticel->set_active(false);
  m.ParkingImage->set_active(false);
}
