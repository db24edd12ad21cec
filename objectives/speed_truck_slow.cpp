/*
 * Each entry drops the barriers at once and leaves hiding the warning to a delayed call.
 */
#include "objectives/speed_truck_slow.h"

#include "objectives/parking_terms.h"

void SpeedTruckSlow::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kPlayer) return;
  for (const auto* barrier : {&Barrier, &Barrier1, &Barrier2, &Barrier3}) {
    parking::set_kinematic(**barrier, false);  // physics takes it over
  }
  parking::manager().SlowSeepd->set_active(true);
  // Entries at 0 and 0.6 s bring hide calls at 1 and 1.6 s.
  invoke("MyImageFalse", 1);
}

void SpeedTruckSlow::MyImageFalse() {
  parking::manager().SlowSeepd->set_active(false);
}
