/*
 * One entry swaps guidance for the parking marker, then hides the trigger, which ends its work.
 */
#include "objectives/level_arrow_off.h"

#include "objectives/parking_terms.h"

void LevelArrowOff::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kPlayer) return;
  ArrowDirect->set_active(false);
  truckdirection->set_active(false);
  MainPark->set_active(true);
  game_object().set_active(false);
}
