/*
 * Runs the unloading as a chain in which each step starts the next. on_start locks the vehicle,
 * and both ways of letting it go use drive_off, then share Car_Stop and Car_Move. For_Jeep relies
 * on on_start having set rb.
 */
#include "objectives/truck_un_load.h"

#include "objectives/parking_terms.h"
#include "platform/tween/tween.h"
#include "platform/vehicle_kit/vehicle_controller.h"

namespace {

// Drives the player vehicle straight on at `throttle`, free of its constraints.
void drive_off(physics::RigidBody& body, host::World& world, float throttle) {
  parking::clear_constraints(body);
  vehicle_kit::VehicleController& inputs = parking::player_inputs(world);
  inputs.steer_input = 0;
  inputs.throttle_input = throttle;
}

}  // namespace

void TruckUnLoad::on_start() {
  rb = game_object().get_component<physics::RigidBody>();
  Camera->set_active(true);
  if (Car != 1 && Car != 2) return;
  parking::manager().MainCarControll->set_active(false);
  parking::lock_in_plane(*rb);
  Camera->set_active(true);
  if (Car == 2) return;  // For_Jeep goes on
  tween::move_local(
      *loadingPlank, plankPos, 5, tween::kDefaultEase,
      [this] {
        // Nested in the move's callback so that the turn begins only once the move has ended.
        tween::rotate_local(
            *loadingPlank, plankRot, 3, tween::kDefaultEase,
            [this] {
              drive_off(*rb, world(), 0.4f);
              // Due 5 + 3 + 4 = 12 s after the start; Car_Move follows at 13 s.
              invoke("Car_Stop", 4);
            },
            this);
      },
      this);
}

// Brakes 3.5 s after the call and returns the controls at 4.5 s.
void TruckUnLoad::For_Jeep() {
  drive_off(*rb, world(), 0.2f);
  invoke("Car_Stop", 3.5);
}

void TruckUnLoad::Car_Stop() {
  // Past the handbrake's full travel; the kit reads it as full.
  parking::player_inputs(world()).handbrake_input = 10;
  invoke("Car_Move", 1);
}

void TruckUnLoad::Car_Move() {
  parking::manager().MainCarControll->set_active(true);
  Camera->set_active(false);
}
