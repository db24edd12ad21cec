// A small scene that `velmora play` runs while the content has no scenes of the game yet: a
// label counting seconds through a repeating delayed call, and a sequence that blinks an object.
#pragma once

#include "platform/host/world.h"

namespace app {

inline constexpr const char* kDemoScene = "Velmora Demo";

// Registers the demonstration scene under kDemoScene.
void register_demo_scene(host::World& world);

}  // namespace app
