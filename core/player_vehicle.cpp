// The player's vehicle as the level flow reaches it: whatever the kit camera on MainCamera
// follows at the moment of the call.
#include "core/ui_game_manager.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle_kit/vehicle_controller.h"
#include "platform/vehicle_kit/vehicle_kit.h"

// Throws MissingReference when the camera component is absent or its target is empty, so callers
// get a usable reference and need no null check of their own.
host::GameObject& UIGame_Manager::player_vehicle() const {
  auto* camera = MainCamera->get_component<vehicle_kit::VehicleCamera>();
  if (!camera) throw host::MissingReference("MainCamera's VehicleCamera");
  host::GameObject* vehicle = camera->target.try_get();
  if (!vehicle)
    throw host::MissingReference("MainCamera's VehicleCamera.target (the player's vehicle)");
  return *vehicle;
}

void UIGame_Manager::mute_player_vehicle() const {
  vehicle_kit::mute(player_vehicle(), true);
}

void UIGame_Manager::unmute_player_vehicle() const {
  vehicle_kit::mute(player_vehicle(), false);
}

// MissonOk passes false to hand the vehicle to physics, and the scheme offers pass true while a
// video is being fetched. A vehicle without a RigidBody raises MissingReference carrying its path.
void UIGame_Manager::set_player_vehicle_kinematic(bool kinematic) const {
  host::GameObject& vehicle = player_vehicle();
  auto* body = vehicle.get_component<physics::RigidBody>();
  if (!body) throw host::MissingReference("RigidBody of " + vehicle.path());
  body->set_kinematic(kinematic);
}

// Acts on the vehicle followed now, so after a camera hand-over the button rights the new one.
void UIGame_Manager::ResetPosition() {
  host::GameObject& vehicle = player_vehicle();
  auto* controller = vehicle.get_component<vehicle_kit::VehicleController>();
  if (!controller) throw host::MissingReference("VehicleController of " + vehicle.path());
  controller->reset_upright();
}
