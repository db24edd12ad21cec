/*
 * Freezes the vehicle at the fuel marker and gives it back from a timed call.
 */
#include "objectives/fuel_level_script.h"

#include "objectives/parking_terms.h"

void FuelLevelScript::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kFuelPoint) return;
  FuelCanves->set_active(true);
  parking::manager().MainCarControll->set_active(false);
  // Paired with the release in DelayFuelOff; without that call the vehicle would stay held.
  parking::hold(game_object());
  invoke("DelayFuelOff", 5);
}

void FuelLevelScript::DelayFuelOff() {
  fuelfull->set_active(false);
  MainParkPoint->set_active(true);
  parking::release(game_object());
  parking::manager().MainCarControll->set_active(true);
  FuelCanves->set_active(false);
}
