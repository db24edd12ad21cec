/*
 * Joins the world's VehicleKit on creation and leaves it on destruction. In between, each frame
 * recomputes the pose from the target alone, without smoothing, so no earlier camera pose carries
 * over.
 */
#include "platform/vehicle_kit/vehicle_camera.h"

#include <cmath>
#include <numbers>

#include "platform/host/world.h"
#include "platform/vehicle_kit/vehicle_controller.h"
#include "platform/vehicle_kit/vehicle_kit.h"

namespace vehicle_kit {

VehicleController* VehicleCamera::target_controller() const {
  host::GameObject* t = target.try_get();
  return t ? t->get_component<VehicleController>() : nullptr;
}

void VehicleCamera::on_created() {
  world().service<VehicleKit>().add(*this);
}

void VehicleCamera::on_destroyed() {
  if (auto* kit = world().find_service<VehicleKit>()) kit->remove(*this);
}

void VehicleCamera::on_frame() {
  // No target is a normal state between vehicles, not an error to report every frame.
  host::GameObject* t = target.try_get();
  if (!t) return;
  host::Vec3 heading = t->forward();
  heading.y = 0;
  float len = heading.length();
  // A target pointing straight up or down has no level heading; world +Z stands in and avoids
  // dividing by almost zero.
  heading = len < 1e-4f ? host::Vec3{0, 0, 1} : heading * (1.0f / len);
  host::Vec3 at = t->position();
  host::Vec3 eye = at - heading * follow_distance + host::Vec3{0, follow_height, 0};
  host::GameObject& self = game_object();
  self.set_position(eye);
  host::Vec3 look = at - eye;
  float flat = std::sqrt(look.x * look.x + look.z * look.z);
  if (flat < 1e-4f && std::abs(look.y) < 1e-4f) return;
  constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;
  float yaw = std::atan2(look.x, look.z) * kDeg;
  // Positive pitch looks down: the default distance 8 and height 3 give atan2(3, 8), about 20.6
  // degrees.
  float pitch = std::atan2(-look.y, flat) * kDeg;
  self.set_rotation(host::Quat::from_euler({pitch, yaw, 0}));
}

}  // namespace vehicle_kit
