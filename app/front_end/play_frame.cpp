#include "app/front_end/play_frame.h"

#include "platform/ads_sdk/simulated_network.h"
#include "platform/host/world.h"

namespace app::front_end {

bool held_by_an_ad(const host::World& world) {
  const auto* network = world.find_service<ads_sdk::SimulatedAdNetwork>();
  if (!network) return false;
  for (const ads_sdk::OnScreenAd& ad : network->on_screen()) {
    const bool full_screen =
        ad.format != ads_sdk::Format::kBanner && ad.format != ads_sdk::Format::kMediumBanner;
    if (full_screen && ad.seconds_total > 0) return true;
  }
  return false;
}

void play_frame(host::World& world, double dt) {
  auto* network = world.find_service<ads_sdk::SimulatedAdNetwork>();
  if (network && held_by_an_ad(world)) {
    network->run_on_screen_time(dt);
  } else {
    world.step(dt);
  }
}

}  // namespace app::front_end
