/*
 * Carries out the single steps that parking scripts string together, on a vehicle, a marker or the
 * manager's objects. The vehicle steps go through two private lookups that throw when the body or
 * controller is absent, so callers get a reference and need no null check. Larger steps such as
 * hold, release and place_at are built from the small ones. Nothing is stored here: state lives in
 * the objects passed in and in the manager.
 */
#include "objectives/parking_terms.h"

#include "platform/host/audio.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/tween/tween.h"
#include "platform/vehicle_kit/vehicle_camera.h"
#include "platform/vehicle_kit/vehicle_controller.h"
#include "platform/vehicle_kit/vehicle_kit.h"

namespace parking {

// The header writes these flags as plain numbers because it only forward-declares the physics
// types. The build stops here if they drift from the engine's flags: 2 | 8 must give 10.
static_assert(kLockInPlane == (physics::kFreezePositionX | physics::kFreezePositionZ));
static_assert(kNoConstraints == physics::kConstraintNone);

namespace {

// The error carries the object's path, so the log shows which vehicle was put together wrongly.
physics::RigidBody& body_of(host::GameObject& vehicle) {
  if (auto* body = vehicle.get_component<physics::RigidBody>()) return *body;
  throw std::runtime_error(vehicle.path() + " has no RigidBody");
}

vehicle_kit::VehicleController& controller_of(host::GameObject& vehicle) {
  if (auto* c = vehicle.get_component<vehicle_kit::VehicleController>()) return *c;
  throw std::runtime_error(vehicle.path() + " has no VehicleController");
}

}  // namespace

vehicle_kit::VehicleController& kit_controller(host::GameObject& vehicle) {
  return controller_of(vehicle);
}

vehicle_kit::VehicleController& player_inputs(host::World& world) {
  return kit_controller(kit_player_vehicle(world));
}

UIGame_Manager& manager() {
  return UIGame_Manager::instance.get();
}

host::GameObject& marker(const host::Contact& contact) {
  if (!contact.object) throw std::runtime_error("a trigger entry without its marker");
  return *contact.object;
}

// Replaces the whole constraint set, so a flag set earlier, such as a frozen rotation, is dropped
// unless it is part of kLockInPlane.
void lock_in_plane(host::GameObject& vehicle) {
  body_of(vehicle).set_constraints(kLockInPlane);
}

void lock_in_plane(physics::RigidBody& body) {
  body.set_constraints(kLockInPlane);
}

void clear_constraints(physics::RigidBody& body) {
  body.set_constraints(kNoConstraints);
}

void set_kinematic(host::GameObject& vehicle, bool kinematic) {
  body_of(vehicle).set_kinematic(kinematic);
}

// Clearing can_control is one-way here: start_kit_controller enables the controller again but
// leaves the flag alone. Pass false when the player is to drive this vehicle again through
// release.
void stop_kit_controller(host::GameObject& vehicle, bool clear_can_control) {
  vehicle_kit::VehicleController& c = controller_of(vehicle);
  c.set_enabled(false);
  if (clear_can_control) c.can_control = false;
}

void start_kit_controller(host::GameObject& vehicle) {
  controller_of(vehicle).set_enabled(true);
}

void mute(host::GameObject& vehicle) {
  vehicle_kit::mute(vehicle, true);
}

void unmute(host::GameObject& vehicle) {
  vehicle_kit::mute(vehicle, false);
}

void place(host::GameObject& vehicle, host::Vec3 position, host::Quat rotation) {
  // The simulation picks up a transform set by game code at its next step, for a dynamic body
  // as for a kinematic one.
  vehicle.set_position(position);
  vehicle.set_rotation(rotation);
}

host::GameObject& kit_player_vehicle(host::World& world) {
  if (host::GameObject* v = vehicle_kit::player_vehicle(world)) return *v;
  throw std::runtime_error("the vehicle kit has no player vehicle");
}

void set_brake(host::GameObject& vehicle, float brake) {
  controller_of(vehicle).brake_input = brake;
}

// Changes only the camera's target; whether MainCamera is active is left to the caller.
void follow(host::GameObject& vehicle) {
  component_on<vehicle_kit::VehicleCamera>(manager().MainCamera).target = &vehicle;
}

void stop_horn() {
  host::AudioSource& horn = manager().HornFunction.get();
  if (horn.is_playing()) horn.stop();
}

// Indexes count from 0, so kParkedHiddenChild = 7 needs at least eight children. With five, the
// message ends "no child at index 7 (it has 5)".
host::GameObject& child_at(const host::GameObject& object, std::size_t index) {
  if (host::GameObject* c = object.child(index)) return *c;
  throw std::runtime_error(object.path() + " has no child at index " + std::to_string(index) +
                           " (it has " + std::to_string(object.child_count()) + ")");
}

void hide_parked_part(const host::GameObject& vehicle) {
  child_at(vehicle, kParkedHiddenChild).set_active(false);
}

void show_parked_part(const host::GameObject& vehicle) {
  child_at(vehicle, kParkedHiddenChild).set_active(true);
}

// The position jumps at once while the rotation takes kPoseSeconds, so the object is in place
// before it has finished turning. With keep_height, a target of (1, 5, 2) for an object at local
// height 0.8 gives (1, 0.8, 2).
void pose(host::GameObject& object, host::Vec3 position, host::Vec3 euler, bool keep_height) {
  tween::rotate_local(object, euler, kPoseSeconds);
  if (keep_height) position.y = object.local_position().y;
  object.set_local_position(position);
}

void back_to_gameplay_view(host::GameObject& scene_camera, const host::GameObject& vehicle) {
  scene_camera.set_active(false);
  manager().MainCamera->set_active(true);
  manager().MainCarControll->set_active(true);
  show_parked_part(vehicle);
}

// A vehicle without a RigidBody throws before anything has changed; one without a controller
// throws when its body is already kinematic.
void hold(host::GameObject& vehicle) {
  set_kinematic(vehicle, true);
  stop_kit_controller(vehicle, false);
  mute(vehicle);
}

void release(host::GameObject& vehicle) {
  set_kinematic(vehicle, false);
  start_kit_controller(vehicle);
  unmute(vehicle);
}

// Reads the pose in world space, so the pose object and the vehicle may have different parents.
void place_at(host::GameObject& vehicle, const host::GameObject& pose) {
  place(vehicle, pose.position(), pose.rotation());
}

float kit_speed(host::GameObject& vehicle) {
  return controller_of(vehicle).speed();
}

void disable_own_collider(const host::Component& self) {
  own<physics::BoxCollider>(self).set_enabled(false);
}

}  // namespace parking
