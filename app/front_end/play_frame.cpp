/*
 * Gives each frame's time to either the ad network or the world, never both, using one test for
 * the query and the step.
 */
#include "app/front_end/play_frame.h"

#include "platform/ads_sdk/simulated_network.h"
#include "platform/host/world.h"

namespace app::front_end {

namespace {

bool holds_the_game(const ads_sdk::SimulatedAdNetwork& network) {
  for (const ads_sdk::OnScreenAd& ad : network.on_screen()) {
    // An ad with a total of 0 seconds does not hold the game, nor does a format that is not
    // full-screen.
    if (ads_sdk::full_screen(ad.format) && ad.seconds_total > 0) return true;
  }
  return false;
}

}  // namespace

bool held_by_an_ad(const host::World& world) {
  const auto* network = world.find_service<ads_sdk::SimulatedAdNetwork>();
  return network && holds_the_game(*network);
}

void play_frame(host::World& world, double dt) {
  auto* network = world.find_service<ads_sdk::SimulatedAdNetwork>();
  if (network && holds_the_game(*network)) {
    network->run_on_screen_time(dt);
  } else {
    world.step(dt);
  }
}

}  // namespace app::front_end
