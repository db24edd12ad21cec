#include "core/gameplay_dovezedor.h"

#include "common/progress_keys.h"
#include "core/ui_game_manager.h"
#include "platform/host/world.h"

host::Ref<GamePlay_Dovezedor> GamePlay_Dovezedor::instace = [] {
  host::Ref<GamePlay_Dovezedor> r;
  r.set_field_name("GamePlay_Dovezedor.instace");
  return r;
}();

void GamePlay_Dovezedor::on_start() {
  host::World& w = world();
  instace = this;
  w.device().set_sleep_timeout(host::Device::kNeverSleep);

  // The manager registered itself when it was created, before any start.
  const int i = UIGame_Manager::instance->LevelIndex;
  if (i < 0) return;
  host::GameObject* content = w.load_resource(resources::level_new(i + 1));
  if (!content) return;  // the host has logged the missing resource
  host::GameObject& placed = w.instantiate(*content);
  level = &placed;
  placed.set_parent(&Levels.at(static_cast<std::size_t>(i)), /*keep_world_pose=*/true);
  placed.set_local_position({0, 0, 0});
}
