/*
 * The step settles the mast's part from the fork's height before any move, so the same answer
 * holds for both keys, and the step that brings the fork to `maxY` still moves the mast too.
 */
#include "vehicles/fork_controller.h"

#include "platform/host/world.h"

void ForkController::on_physics_step() {
  host::GameObject& f = fork.get();
  const float y = f.local_position().y;
  mastMoveTrue = y > maxYmast.y && y < maxY.y;

  const host::Input& in = world().input();
  const float step = speedTranslate * static_cast<float>(world().time().delta);
  auto move = [step](host::GameObject& part, host::Vec3 to) {
    part.set_local_position(host::Vec3::move_towards(part.local_position(), to, step));
  };
  if (in.key(host::keys::kPageUp)) {
    move(f, maxY);
    if (mastMoveTrue) move(mast.get(), maxYmast);
  }
  if (in.key(host::keys::kPageDown)) {
    move(f, minY);
    if (mastMoveTrue) move(mast.get(), minYmast);
  }
}
