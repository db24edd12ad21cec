#include "objectives/truck_loading.h"

#include "objectives/loading_plank.h"
#include "objectives/parking_terms.h"
#include "platform/vehicle_kit/vehicle_controller.h"

void TruckLoading::on_start() {
  rb = game_object().get_component<physics::RigidBody>();
  Camera->set_active(false);
}

void TruckLoading::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kLoadingVehicle) return;
  host::GameObject& vehicle = game_object();
  carrier::stop_at_plank(contact, vehicle, rb);
  parking::pose(vehicle, playertargetPos, playertargetRos, false);
  parking::manager().MainCarControll->set_active(false);
  Camera->set_active(true);
  parking::manager().MainCamera->set_active(false);
  invoke("Cam_Change", 8);
  // Locked and braked a moment ago, the vehicle is let go in the same step: it never stands
  // still on the marker but drives on up the ramp by itself.
  parking::clear_constraints(*rb);
  vehicle_kit::VehicleController& inputs = parking::player_inputs(world());
  inputs.handbrake_input = 0;
  inputs.throttle_input = kPushThrottle;
}

void TruckLoading::Cam_Change() {
  parking::back_to_gameplay_view(*Camera, game_object());
}
