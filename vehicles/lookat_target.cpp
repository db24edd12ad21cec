#include "vehicles/lookat_target.h"

namespace {
constexpr double kInterval = 0.1;  // scaled seconds between turns
}

void LookatTarget::on_start() {
  invoke_repeating("PointToTarget", kInterval, kInterval);
}

void LookatTarget::PointToTarget() {
  host::GameObject& dummy = DummyArrow.get();
  host::Vec3 to = Target->position() - dummy.position();
  // Standing on the target gives no direction: the helper keeps its heading.
  if (to.length() > 1e-6f) dummy.set_rotation(host::Quat::look_rotation(to, {0, 1, 0}));
  game_object().set_local_euler({0, dummy.local_euler().y, 0});
}
