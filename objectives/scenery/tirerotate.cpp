/*
 * Composes a small Z turn onto the current local rotation each frame, storing no angle.
 */
#include "objectives/scenery/tirerotate.h"

#include "platform/host/world.h"

void tirerotate::on_frame() {
  host::GameObject& self = game_object();
  auto degrees = static_cast<float>(Tirespeed * world().time().delta);
  self.set_local_rotation(self.local_rotation() * host::Quat::angle_axis(degrees, {0, 0, 1}));
}
