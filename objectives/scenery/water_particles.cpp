/*
 * Recomputes the splash object's visibility from the current speed on each frame.
 */
#include "objectives/scenery/water_particles.h"

#include "objectives/parking_terms.h"

void WaterParticles::on_frame() {
  guard_.run(*this, [&] {
    Water_Splashes->set_active(parking::kit_speed(game_object()) > scenery::kSlowSpeed);
  });
}
