/*
 * on_start caches the body, and the trigger starts everything else. Once the vehicle has arrived,
 * two chained tweens move and turn the plank, and the end of the second releases the vehicle.
 * Cam_Change only restores the view.
 */
#include "objectives/vehicle_load_point.h"

#include "objectives/loading_plank.h"
#include "objectives/parking_terms.h"
#include "platform/tween/tween.h"

void VehicleLoadPoint::on_start() {
  rb = game_object().get_component<physics::RigidBody>();
  Camera->set_active(false);
}

void VehicleLoadPoint::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kLoadingVehicle) return;
  carrier::arrive_at_plank(*this, contact, rb, playertargetPos, playertargetRos, Camera, 8);
  tween::move_local(
      *loadingPlank, plankPos, carrier::kPlankSeconds, tween::kDefaultEase,
      [this] {
        // Release comes at 3 + 3 = 6 s, 2 s before the view returns.
        tween::rotate_local(
            *loadingPlank, plankRot, carrier::kPlankSeconds, tween::kDefaultEase,
            [this] { carrier::release_from_plank(rb, world()); }, this);
      },
      this);
}

void VehicleLoadPoint::Cam_Change() {
  parking::back_to_gameplay_view(*Camera, game_object());
}
