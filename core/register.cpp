/*
 * Adds the level flow's component classes to the host's class registry, one call per class; a new
 * component of this module needs its own line here before content can name it.
 */
#include "core/register.h"

#include "core/coin_particles.h"
#include "core/coins_manager.h"
#include "core/followed_vehicle.h"
#include "core/gameplay_dovezedor.h"
#include "core/time_dovezedor_game.h"
#include "core/typewriters.h"
#include "core/ui_game_manager.h"

void register_core_components(host::ClassRegistry& registry) {
  registry.add<UIGame_Manager>();
  registry.add<GamePlay_Dovezedor>();
  registry.add<Time_Dovezedor_Game>();
  registry.add<missions>();
  registry.add<Typing>();
  registry.add<TypingText>();
  registry.add<FollowedVehicle>();
  registry.add<Coin_Particles>();
  registry.add<CoinsManager>();
}
