// What every parking script does to a vehicle, a marker and the level's heads-up objects. The
// scripts differ only in the order and the timing of these steps, so each step lives here once.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "core/ui_game_manager.h"
#include "platform/host/component.h"
#include "platform/host/game_object.h"
#include "platform/host/ref.h"
#include "platform/host/world.h"

namespace physics {
class RigidBody;
}
namespace vehicle_kit {
class VehicleController;
}

namespace parking {

// Tags of the trigger volumes a vehicle parks on.
inline constexpr const char* kParkPoint = "ParkPoint";            // a spot for a car
inline constexpr const char* kParkPointTruck = "ParkPointTruck";  // a spot for a truck
// Tags of the markers and bodies the carrier scripts answer to.
inline constexpr const char* kLoadingVehicle = "LoadingVehicle";    // the foot of a carrier's plank
inline constexpr const char* kLoadingVehicle2 = "LoadingVehicle2";  // the second vehicle's one
inline constexpr const char* kParkingHit = "ParkingHit";            // the forklift's lifter spot
inline constexpr const char* kPlayer = "Player";                    // the player's vehicle body
// The fuel stop a vehicle carrying the fuel script is held at.
inline constexpr const char* kFuelPoint = "FuelPoint";

// Rigid-body constraint flags: freeze position X (2) + freeze position Z (8). The vehicle may
// still settle on its springs and tip, but it cannot roll off the spot.
inline constexpr int kLockInPlane = 10;
// No constraint at all: the carrier scripts set the vehicle free with it.
inline constexpr int kNoConstraints = 0;

// Every vehicle model keeps the part that is hidden while it is parked at this child index.
inline constexpr std::size_t kParkedHiddenChild = 7;

// The level flow manager of the running gameplay scene; MissingReference when there is none.
// Steps ask for it where they first use it, so a scene without one loses only the rest of a step.
UIGame_Manager& manager();

// The object of the trigger volume that was entered.
host::GameObject& marker(const host::Contact& contact);

// The vehicle kit's pieces on one vehicle. Each throws when the vehicle lacks the piece, so a
// vehicle put together wrongly stops the step with a logged error.
void lock_in_plane(host::GameObject& vehicle);
// The same through a body the script holds (the carrier scripts' `rb`), and its undoing.
void lock_in_plane(physics::RigidBody& body);
void clear_constraints(physics::RigidBody& body);
void set_kinematic(host::GameObject& vehicle, bool kinematic);
// Disables the kit's car controller on the vehicle; with clear_can_control also takes away the
// player's control of it.
void stop_kit_controller(host::GameObject& vehicle, bool clear_can_control);
void start_kit_controller(host::GameObject& vehicle);
void mute(host::GameObject& vehicle);
void unmute(host::GameObject& vehicle);
// Moves the vehicle, body and all, without it travelling through the space between.
void place(host::GameObject& vehicle, host::Vec3 position, host::Quat rotation);
// The vehicle the kit drives for the player at this moment.
host::GameObject& kit_player_vehicle(host::World& world);
// The kit's car controller on the vehicle.
vehicle_kit::VehicleController& kit_controller(host::GameObject& vehicle);
// The inputs of the kit's player vehicle, for a script to write directly. They stay in force
// until written again; the scripts hide the driving controls meanwhile.
vehicle_kit::VehicleController& player_inputs(host::World& world);
// Sets the brake input of the kit's car controller on the vehicle (0..1).
void set_brake(host::GameObject& vehicle, float brake);
// The kit camera on the manager's MainCamera follows `vehicle` from now on.
void follow(host::GameObject& vehicle);

// Stops the manager's horn and siren source if it is playing.
void stop_horn();

// A child by index; throws when the object has fewer children.
host::GameObject& child_at(const host::GameObject& object, std::size_t index);
// The vehicle's part at kParkedHiddenChild, hidden while it is parked or posed on a carrier.
void hide_parked_part(const host::GameObject& vehicle);
void show_parked_part(const host::GameObject& vehicle);

// Pose an object on a carrier: a kPoseSeconds tween of its local rotation to `euler` begins, and
// its local position is set at once, to all of `position` or, with keep_height, to its X and Z
// over the object's own local height.
inline constexpr float kPoseSeconds = 0.5f;
void pose(host::GameObject& object, host::Vec3 position, host::Vec3 euler, bool keep_height);

// A staged view gives the player back the game: hide `scene_camera`, show the manager's
// MainCamera and MainCarControll, and show the vehicle's parked part again.
void back_to_gameplay_view(host::GameObject& scene_camera, const host::GameObject& vehicle);

// A held stop: the vehicle's body made kinematic, its kit controller disabled (the player keeps
// can-control for when it comes back), its sounds muted; release undoes all three.
void hold(host::GameObject& vehicle);
void release(host::GameObject& vehicle);
// Places the vehicle at the world position and rotation of `pose`, in one step.
void place_at(host::GameObject& vehicle, const host::GameObject& pose);
// The speed of the kit's car controller on the vehicle, in km/h (never negative).
float kit_speed(host::GameObject& vehicle);
// Switches off the box collider on the component's own object, so its trigger volume cannot be
// entered again; throws when the object has none.
void disable_own_collider(const host::Component& self);

// The component of type T on the object a field refers to; throws naming the field when the
// field is empty or its object lacks the component.
template <class T>
T& component_on(const host::Ref<host::GameObject>& field) {
  host::GameObject& object = field.get();
  if (T* c = object.template get_component<T>()) return *c;
  throw std::runtime_error(std::string(field.field_name() ? field.field_name() : "object") + " (" +
                           object.path() + ") has no " + T::kClassName);
}

// The component of type T on the script's own object; throws when the object has none.
template <class T>
T& own(const host::Component& self) {
  host::GameObject& object = self.game_object();
  if (T* c = object.template get_component<T>()) return *c;
  throw std::runtime_error(object.path() + " has no " + T::kClassName);
}

}  // namespace parking
