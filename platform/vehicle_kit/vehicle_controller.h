// The kit's car controller: drives its vehicle's wheel colliders from four inputs, every physics
// step. The vehicle is an object with a RigidBody, box colliders clear of the ground and wheel
// colliders on descendants; wheels ahead of the vehicle's origin (local z > 0) steer, and
// `drive` picks the driven ones.
#pragma once

#include <string>
#include <vector>

#include "platform/host/describe.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

namespace vehicle_kit {

enum class Drive : int { kFront = 0, kRear = 1, kAll = 2 };

class VehicleController : public host::Component {
 public:
  HOST_COMPONENT(VehicleController)
  static void describe(host::Describer<VehicleController>& d) {
    d.field("can_control", &VehicleController::can_control);
    d.field("throttle_input", &VehicleController::throttle_input);
    d.field("brake_input", &VehicleController::brake_input);
    d.field("handbrake_input", &VehicleController::handbrake_input);
    d.field("steer_input", &VehicleController::steer_input);
    d.field("motor_torque", &VehicleController::motor_torque);
    d.field("brake_torque", &VehicleController::brake_torque);
    d.field("handbrake_torque", &VehicleController::handbrake_torque);
    d.field("max_steer_angle", &VehicleController::max_steer_angle);
    d.field("top_speed", &VehicleController::top_speed);
    d.field("reverse_speed", &VehicleController::reverse_speed);
    d.field("drive", &VehicleController::drive);
    d.field("auto_reset_seconds", &VehicleController::auto_reset_seconds);
    d.field("engine_braking", &VehicleController::engine_braking);
    d.field("fall_reset_depth", &VehicleController::fall_reset_depth);
    d.field("engine_clip", &VehicleController::engine_clip);
    d.field("wheels", &VehicleController::wheels);
    d.op("ResetUpright", &VehicleController::reset_upright);
  }

  // Whether the player's input may reach this vehicle (when it is the player's).
  bool can_control = true;
  // Inputs: in force until written again. Throttle -1..1 (below 0 drives backwards), brake and
  // handbrake 0..1, steer -1..1 (above 0 turns right); values outside are clamped when used.
  float throttle_input = 0;
  float brake_input = 0;
  float handbrake_input = 0;
  float steer_input = 0;

  // Settings.
  float motor_torque = 400;       // newton metres per driven wheel at full throttle
  float brake_torque = 1500;      // per wheel at full brake
  float handbrake_torque = 3000;  // per rear wheel at full handbrake
  float max_steer_angle = 30;     // degrees at full steer
  float top_speed = 120;          // km/h; no drive beyond it
  float reverse_speed = 25;       // km/h backwards
  int drive = static_cast<int>(Drive::kAll);
  // Seconds upside down (and nearly still, and not kinematic) before the kit puts the vehicle
  // back on its wheels; 0 never does.
  float auto_reset_seconds = 4;
  // Off the throttle the engine holds the vehicle back, as a real one in gear does: a
  // deceleration in metres per second squared, shared among the driven wheels as brake torque
  // for the vehicle's mass (on top of the tyres' own rolling resistance). From 20 km/h the
  // default stops a vehicle in about three seconds; the foot brake does it in about one.
  float engine_braking = 2.0f;
  // Fallen this far below where it last stood on its wheels (past the edge of the ground), a
  // free vehicle is put back on the road it came along, a few metres short of where it left it,
  // upright and at rest; 0 never does.
  float fall_reset_depth = 10;
  std::string engine_clip;  // when set, an engine sound under "All Audio Sources"
  // The wheels; empty: every wheel collider under the vehicle, found when it starts.
  host::RefList<physics::WheelCollider> wheels;

  void set_inputs(float throttle, float brake, float handbrake, float steer);

  // Speed of the vehicle in km/h, and along its forward axis (negative when reversing).
  float speed() const;
  float forward_speed() const;
  physics::RigidBody* rigid_body() const;
  bool is_player_vehicle() const;

  // Back on its wheels at once: rotation (0, current heading, 0), raised by 3 units, the
  // upside-down timer cleared; its spin is stopped, its velocity kept.
  void reset_upright();
  float upside_down_time() const { return upside_down_time_; }
  // Where the vehicle last stood upright with every wheel on the ground; false until it has.
  bool road_position(host::Vec3& at) const {
    if (road_.empty()) return false;
    at = road_.back().position;
    return true;
  }

  void on_created() override;
  void on_start() override;
  void on_physics_step() override;
  void on_hidden() override;

 private:
  void find_wheels();
  void take_player_input();
  void release_player_input();
  void drive_wheels();
  void keep_on_the_road(physics::RigidBody& rb);

  std::vector<bool> front_;  // per wheel: steers
  float upside_down_time_ = 0;
  // Where it stood on its wheels lately, a few places a quarter of a second apart, oldest first.
  struct RoadPlace {
    host::Vec3 position;
    float heading;
  };
  std::vector<RoadPlace> road_;
  float road_clock_ = 0;
  bool player_driving_ = false;
  // What the player's input wrote last, to release only what nobody overwrote.
  float player_throttle_ = 0, player_brake_ = 0, player_handbrake_ = 0, player_steer_ = 0;
};

}  // namespace vehicle_kit
