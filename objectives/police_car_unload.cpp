/*
 * Writes the kit inputs once, since they stay in force until written again, then switches cameras.
 */
#include "objectives/police_car_unload.h"

#include "objectives/parking_terms.h"
#include "platform/vehicle_kit/vehicle_controller.h"

void PoliceCarUnload::on_start() {
  parking::kit_controller(game_object()).set_inputs(1, 0, 0, 0);
  parking::manager().MainCamera->set_active(false);
  OtherCamera->set_active(true);
}
