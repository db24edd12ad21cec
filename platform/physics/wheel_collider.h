// A wheel collider: a wheel with suspension under the nearest rigid body above it. Each physics
// step it casts down from its object (plus `centre`) along the object's down axis, pushes the
// body up with its spring and damper, and grips the ground along and across its rolling
// direction. It has no box of its own: the body's boxes must clear the ground.
#pragma once

#include "platform/host/describe.h"
#include "platform/host/math.h"

namespace physics {

class RigidBody;
class BoxCollider;
namespace detail {
struct WheelRec;
struct Access;
}  // namespace detail

// Where a wheel touches the ground. `normal` is zero while the wheel is in the air.
struct WheelHit {
  host::Vec3 point{};
  host::Vec3 normal{};
  float force = 0;  // suspension force pushing the body, newtons
  // 0 while the tyre grips; above 0 when a driven wheel spins (the share by which the drive
  // exceeds the grip), below 0 when a braked wheel slides.
  float forward_slip = 0;
  float sideways_slip = 0;          // the share by which the side load exceeds the grip, signed
  BoxCollider* collider = nullptr;  // what the wheel stands on, when it is one of ours
};

class WheelCollider : public host::Component {
 public:
  HOST_COMPONENT(WheelCollider)
  static void describe(host::Describer<WheelCollider>& d) {
    d.field("radius", &WheelCollider::radius);
    d.field("centre", &WheelCollider::centre);
    d.field("suspension_distance", &WheelCollider::suspension_distance);
    d.field("spring", &WheelCollider::spring);
    d.field("damper", &WheelCollider::damper);
    d.field("forward_grip", &WheelCollider::forward_grip);
    d.field("sideways_grip", &WheelCollider::sideways_grip);
    d.field("motor_torque", &WheelCollider::motor_torque);
    d.field("brake_torque", &WheelCollider::brake_torque);
    d.field("steer_angle", &WheelCollider::steer_angle);
  }

  float radius = 0.4f;
  host::Vec3 centre{};               // top of the suspension, in the object's space
  float suspension_distance = 0.3f;  // travel from fully compressed to fully extended
  float spring = 35000;              // newtons per unit of compression
  float damper = 4500;               // newtons per unit per second of compression
  float forward_grip = 1;            // friction coefficient along the rolling direction
  float sideways_grip = 1;           // friction coefficient across it

  // Inputs, in force until written again.
  float motor_torque = 0;  // newton metres, positive drives forwards
  float brake_torque = 0;  // newton metres, any sign brakes
  float steer_angle = 0;   // degrees about the object's up axis, positive turns right

  bool is_grounded() const;
  // The last step's contact; a hit with a zero normal while in the air.
  WheelHit ground_hit() const;
  bool get_ground_hit(WheelHit& hit) const {
    hit = ground_hit();
    return is_grounded();
  }
  // Where the wheel's centre is and how it is turned (steer and roll), for the visible wheel.
  void get_world_pose(host::Vec3& position, host::Quat& rotation) const;
  float rpm() const;
  RigidBody* attached_rigid_body() const;

  void on_shown() override;
  void on_hidden() override;

 private:
  friend struct detail::Access;
  detail::WheelRec* rec_ = nullptr;
};

}  // namespace physics
