#include "objectives/scenery/camrotate.h"

void camrotate::on_frame() {
  guard_.run(*this, [&] {
    host::GameObject& self = game_object();
    host::Vec3 to_target = Target->position() - self.position();
    // Standing on the target there is nothing to face: keep the heading.
    if (to_target.length() > 0) self.set_rotation(host::Quat::look_rotation(to_target));
    auto step = static_cast<float>(speed * world().time().delta);
    self.set_position(self.position() + self.right() * step);
  });
}
