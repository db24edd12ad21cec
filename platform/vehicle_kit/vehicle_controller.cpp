#include "platform/vehicle_kit/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/host/audio.h"
#include "platform/host/world.h"
#include "platform/vehicle_kit/vehicle_kit.h"

namespace vehicle_kit {

namespace {
constexpr float kKmh = 3.6f;
// The player's backward axis brakes while the vehicle still rolls forwards faster than this,
// and drives backwards once it has (nearly) stopped.
constexpr float kReverseBelowKmh = 1.0f;
// Tipped this far (its up axis this low) and this slow, the vehicle counts as upside down.
constexpr float kUpsideDownUp = 0.1f;
constexpr float kUpsideDownKmh = 5.0f;
// Below this the throttle counts as closed and the engine brakes.
constexpr float kClosedThrottle = 0.02f;
// Standing on its wheels: its up axis at least this near the vertical, every wheel on the ground.
constexpr float kStandingUp = 0.7f;
// The road remembered: a place every quarter second, the last two seconds; a fallen vehicle goes
// back to the latest that lies this far short of where it left the road.
constexpr float kRoadEvery = 0.25f;
constexpr std::size_t kRoadPlaces = 8;
constexpr float kRoadBackMetres = 4;

void collect_wheels(const host::GameObject& o, std::vector<physics::WheelCollider*>& out) {
  for (auto* w : o.get_components<physics::WheelCollider>()) out.push_back(w);
  for (auto& c : o.children()) collect_wheels(*c, out);
}
}  // namespace

void VehicleController::set_inputs(float throttle, float brake, float handbrake, float steer) {
  throttle_input = throttle;
  brake_input = brake;
  handbrake_input = handbrake;
  steer_input = steer;
}

physics::RigidBody* VehicleController::rigid_body() const {
  return game_object().get_component<physics::RigidBody>();
}

float VehicleController::speed() const {
  physics::RigidBody* rb = rigid_body();
  return rb ? rb->velocity().length() * kKmh : 0.0f;
}

float VehicleController::forward_speed() const {
  physics::RigidBody* rb = rigid_body();
  return rb ? host::Vec3::dot(rb->velocity(), game_object().forward()) * kKmh : 0.0f;
}

bool VehicleController::is_player_vehicle() const {
  return player_vehicle(world()) == &game_object();
}

void VehicleController::reset_upright() {
  host::GameObject& o = game_object();
  float heading = o.euler().y;
  o.set_rotation(host::Quat::from_euler({0, heading, 0}));
  o.set_position(o.position() + host::Vec3{0, 3, 0});
  if (physics::RigidBody* rb = rigid_body()) rb->set_angular_velocity({});
  upside_down_time_ = 0;
}

void VehicleController::on_created() {
  host::GameObject& o = game_object();
  host::GameObject* sounds = audio_sources(o);
  if (!sounds) sounds = &world().create_object(kAudioSourcesName, &o);
  if (!engine_clip.empty() && !sounds->find_child("Engine Sound")) {
    host::GameObject& engine = world().create_object("Engine Sound", sounds);
    auto& source = engine.add_component<host::AudioSource>();
    source.clip = engine_clip;
    source.loop = true;
    source.play_on_awake = true;  // plays again each time the vehicle is unmuted
    if (source.is_active_and_enabled()) source.play();
  }
}

void VehicleController::on_start() {
  find_wheels();
}

void VehicleController::keep_on_the_road(physics::RigidBody& rb) {
  host::GameObject& o = game_object();
  bool standing = !wheels.empty() && o.up().y >= kStandingUp;
  for (std::size_t i = 0; standing && i < wheels.size(); ++i) {
    physics::WheelCollider* w = wheels.try_at(i);
    standing = w && w->is_grounded();
  }
  road_clock_ += static_cast<float>(host::Time::kFixedStep);
  if (standing) {
    RoadPlace here{o.position(), o.euler().y};
    if (road_.empty() || road_clock_ >= kRoadEvery) {
      if (road_.size() == kRoadPlaces) road_.erase(road_.begin());
      road_.push_back(here);
      road_clock_ = 0;
    } else {
      road_.back() = here;
    }
    return;
  }
  // Never before it has stood once: a vehicle dropped from high up onto the ground must land.
  if (road_.empty() || fall_reset_depth <= 0) return;
  if (o.position().y >= road_.back().position.y - fall_reset_depth) return;
  // Where it left the road its wheels were at the edge: back along its way, on ground it drove.
  RoadPlace back = road_.front();
  for (auto it = road_.rbegin(); it != road_.rend(); ++it) {
    host::Vec3 d = road_.back().position - it->position;
    if (d.x * d.x + d.z * d.z >= kRoadBackMetres * kRoadBackMetres) {
      back = *it;
      break;
    }
  }
  o.set_rotation(host::Quat::from_euler({0, back.heading, 0}));
  o.set_position(back.position);
  rb.set_velocity({});
  rb.set_angular_velocity({});
  upside_down_time_ = 0;
  road_.assign(1, back);
  world().log().debug("vehicle kit: " + o.path() + " fell off the ground and is back on the road");
}

void VehicleController::find_wheels() {
  if (wheels.empty()) {
    std::vector<physics::WheelCollider*> found;
    collect_wheels(game_object(), found);
    for (auto* w : found) wheels.push_back(w);
  }
  front_.clear();
  host::GameObject& o = game_object();
  host::Quat to_local = o.rotation().inverse();
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    physics::WheelCollider* w = wheels.try_at(i);
    bool front = w && (to_local * (w->game_object().position() - o.position())).z > 0;
    front_.push_back(front);
  }
}

void VehicleController::take_player_input() {
  const host::Input& in = world().input();
  float vertical = in.axis("Vertical");
  float throttle = 0, brake = 0;
  if (vertical >= 0) {
    throttle = vertical;
  } else if (forward_speed() > kReverseBelowKmh) {
    brake = -vertical;
  } else {
    throttle = vertical;
  }
  float handbrake = (in.key("Space") || in.axis("Jump") > 0) ? 1.0f : 0.0f;
  set_inputs(throttle, brake, handbrake, in.axis("Horizontal"));
  player_throttle_ = throttle;
  player_brake_ = brake;
  player_handbrake_ = handbrake;
  player_steer_ = in.axis("Horizontal");
  player_driving_ = true;
}

void VehicleController::release_player_input() {
  auto release = [](float& input, float written) {
    if (input == written) input = 0;
  };
  release(throttle_input, player_throttle_);
  release(brake_input, player_brake_);
  release(handbrake_input, player_handbrake_);
  release(steer_input, player_steer_);
  player_driving_ = false;
}

void VehicleController::drive_wheels() {
  if (front_.size() != wheels.size()) find_wheels();
  float throttle = std::clamp(throttle_input, -1.0f, 1.0f);
  float brake = std::clamp(brake_input, 0.0f, 1.0f);
  float handbrake = std::clamp(handbrake_input, 0.0f, 1.0f);
  float steer = std::clamp(steer_input, -1.0f, 1.0f);
  float along = forward_speed();
  float motor = throttle * motor_torque;
  if ((throttle > 0 && along >= top_speed) || (throttle < 0 && -along >= reverse_speed)) motor = 0;
  auto kind = static_cast<Drive>(drive);
  auto is_driven = [kind](bool front) {
    return kind == Drive::kAll || (kind == Drive::kFront) == front;
  };
  // Engine braking only with the throttle closed, so that the lightest throttle still creeps.
  float engine_force = 0;  // newtons per driven wheel
  physics::RigidBody* rb = rigid_body();
  if (std::abs(throttle) < kClosedThrottle && engine_braking > 0 && rb) {
    int driven = 0;
    for (std::size_t i = 0; i < wheels.size(); ++i)
      driven += wheels.try_at(i) && is_driven(front_[i]);
    if (driven > 0) engine_force = engine_braking * rb->mass / static_cast<float>(driven);
  }
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    physics::WheelCollider* w = wheels.try_at(i);
    if (!w) continue;
    bool front = front_[i];
    bool driven = is_driven(front);
    w->motor_torque = driven ? motor : 0.0f;
    float b = brake * brake_torque;
    if (driven) b += engine_force * w->radius;
    if (!front) b = std::max(b, handbrake * handbrake_torque);
    w->brake_torque = b;
    if (front) w->steer_angle = steer * max_steer_angle;
  }
}

void VehicleController::on_physics_step() {
  bool reaches =
      can_control && is_player_vehicle() && world().service<VehicleKit>().controls_shown();
  if (reaches) {
    take_player_input();
  } else if (player_driving_) {
    release_player_input();
  }
  drive_wheels();

  // A kinematic vehicle is posed by a script (a cut-scene, a carrier): never reset it.
  host::GameObject& o = game_object();
  physics::RigidBody* rb = rigid_body();
  bool free = rb && !rb->is_kinematic;
  if (free) keep_on_the_road(*rb);
  if (free && o.up().y < kUpsideDownUp && speed() < kUpsideDownKmh) {
    upside_down_time_ += static_cast<float>(host::Time::kFixedStep);
    if (auto_reset_seconds > 0 && upside_down_time_ >= auto_reset_seconds) reset_upright();
  } else {
    upside_down_time_ = 0;
  }
}

void VehicleController::on_hidden() {
  // A stopped controller lets go of its wheels; the body rolls on under physics.
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    if (physics::WheelCollider* w = wheels.try_at(i)) {
      w->motor_torque = 0;
      w->brake_torque = 0;
    }
  }
  if (player_driving_) release_player_input();
}

}  // namespace vehicle_kit
