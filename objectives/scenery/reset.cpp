/*
 * Reloads the active scene on R, taking 0 as a valid build index and a negative one as the cue to
 * use the name.
 */
#include "objectives/scenery/reset.h"

#include "platform/host/world.h"

void Reset::on_frame() {
  host::World& w = world();
  if (!w.input().key_down("R")) return;
  const host::Scene& scene = w.active_scene();
  if (scene.build_index >= 0) {
    w.load_scene(scene.build_index);
  } else {
    w.load_scene(scene.name);
  }
}
