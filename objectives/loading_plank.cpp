/*
 * Shared steps for vehicles that stop at a plank and later roll on. The stop locks the body and
 * sets the handbrake, and the release undoes both, so a caller that stops a vehicle must also
 * release it.
 */
#include "objectives/loading_plank.h"

#include "objectives/parking_terms.h"
#include "platform/vehicle_kit/vehicle_controller.h"

namespace carrier {

void stop_at_plank(const host::Contact& contact, host::GameObject& vehicle,
                   const host::Ref<physics::RigidBody>& rb) {
  parking::marker(contact).set_active(false);
  // The inputs are looked up through the world, not taken from `vehicle`.
  parking::player_inputs(vehicle.world()).handbrake_input = 1;
  parking::hide_parked_part(vehicle);
  parking::lock_in_plane(*rb);
}

void arrive_at_plank(host::Component& self, const host::Contact& contact,
                     const host::Ref<physics::RigidBody>& rb, host::Vec3 position, host::Vec3 euler,
                     const host::Ref<host::GameObject>& camera, double view_back) {
  host::GameObject& vehicle = self.game_object();
  stop_at_plank(contact, vehicle, rb);
  parking::pose(vehicle, position, euler, true);
  parking::manager().MainCarControll->set_active(false);
  parking::manager().MainCamera->set_active(false);
  camera->set_active(true);
  // Called by name on `self`, so its class must register a "Cam_Change" operation.
  self.invoke("Cam_Change", view_back);
}

void release_from_plank(const host::Ref<physics::RigidBody>& rb, host::World& world) {
  parking::clear_constraints(*rb);
  vehicle_kit::VehicleController& inputs = parking::player_inputs(world);
  inputs.handbrake_input = 0;
  // Steer and throttle are zeroed too, so values left from before do not drive the vehicle off.
  inputs.steer_input = 0;
  inputs.throttle_input = 0;
}

}  // namespace carrier
