#include "objectives/pak_point_1st_vehcile.h"

#include "objectives/parking_terms.h"

host::Ref<PakPoint_1stVehcile> PakPoint_1stVehcile::intanc = [] {
  host::Ref<PakPoint_1stVehcile> r;
  r.set_field_name("intanc");
  r.set_owner_name(PakPoint_1stVehcile::kClassName);
  return r;
}();

void PakPoint_1stVehcile::on_start() {
  intanc = this;
}

void PakPoint_1stVehcile::on_hidden() {
  // A vehicle taken out of the level (or switched off) hands nothing over.
  cancel_invoke();
}

void PakPoint_1stVehcile::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kParkPoint) return;
  host::GameObject& vehicle = game_object();
  parking::manager().ParkingImage->set_active(true);
  parking::manager().SucessParticel->set_active(true);
  SecondCarDummy->set_active(false);
  // The marker stays up until the hand-off, so the car can roll in and out of it meanwhile.
  parkingpoint = &parking::marker(contact);
  parking::stop_horn();
  parking::lock_in_plane(vehicle);
  parking::stop_kit_controller(vehicle, false);
  parking::mute(vehicle);
  invoke("LevelCollide_false", 3);
}

void PakPoint_1stVehcile::LevelCollide_false() {
  UIGame_Manager& m = parking::manager();
  m.ParkingImage->set_active(false);
  m.SucessParticel->set_active(false);
  Nextcar->set_active(true);
  Next_ParkingPoint->set_active(true);
  parkingpoint->set_active(false);
  parking::follow(*Nextcar);
}
