/*
 * Polls the kit speed each frame inside guard_, hiding the part but never showing it.
 */
#include "objectives/scenery/truck_brake.h"

#include "objectives/parking_terms.h"

void TruckBrake::on_frame() {
  guard_.run(*this, [&] {
    if (parking::kit_speed(game_object()) <= scenery::kSlowSpeed) truckback->set_active(false);
  });
}
