/*
 * Swaps the driven truck for a staged arrival, then reports the win.
 */
#include "objectives/paking_point_for_1st_level.h"

#include "objectives/parking_terms.h"

void PakingPointfor1stLevel::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kParkPointTruck) return;
  parking::marker(contact).set_active(false);
  // The delayed calls below are queued on this hidden object and must still run.
  game_object().set_active(false);
  Truck->set_active(true);
  parking::manager().MainCamera->set_active(false);
  parking::manager().MainCarControll->set_active(false);
  Sound->set_active(false);
  invoke("Particles", 4);
  invoke("Success", 5);
}

void PakingPointfor1stLevel::Particles() {
  // The main view returns at 4 s, one second before the success panel.
  parking::manager().MainCamera->set_active(true);
  DummyCamera->set_active(false);
}

void PakingPointfor1stLevel::Success() {
  parking::manager().SuccessPannel();
}
