/*
 * Switches the player between two cars and writes the read-out each frame. Both drive operations
 * go through `drive`, which parks one car, releases the other and makes it the kit's player
 * vehicle. `on_frame` then asks the kit for that vehicle, so the kit holds the only record of
 * which car is driven.
 */
#include "vehicles/practice_yard.h"

#include <cmath>

#include "common/progress_keys.h"
#include "platform/host/world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle_kit/vehicle_kit.h"
#include "vehicles/car_controller.h"
#include "vehicles/new_car_controller.h"
#include "vehicles/new_car_user_control.h"

namespace {

// Every wheel of the car: motor off, and the brake on (parked) or off (about to be driven).
void set_wheels(host::GameObject& car, bool parked) {
  for (const auto& child : car.children()) {
    for (auto* w : child->get_components<physics::WheelCollider>()) {
      w->motor_torque = 0;
      w->brake_torque = parked ? PracticeYard::kParkingBrake : 0.0f;
    }
  }
}

// Either controller may be absent, so one function serves both cars. Parking disables the input
// component as well, since its next `Move` would overwrite the parking brake.
void set_driven(host::GameObject& car, bool driven) {
  if (auto* user = car.get_component<NewCarUserControl>()) user->set_enabled(driven);
  if (auto* minimal = car.get_component<CarController>()) minimal->set_enabled(driven);
  set_wheels(car, !driven);
}

}  // namespace

void PracticeYard::on_start() {
  DriveArcadeCar();
}

void PracticeYard::DriveArcadeCar() {
  drive(true);
}

void PracticeYard::DriveMinimalCar() {
  drive(false);
}

void PracticeYard::drive(bool arcade) {
  host::GameObject& on = arcade ? ArcadeCar.get() : MinimalCar.get();
  host::GameObject& off = arcade ? MinimalCar.get() : ArcadeCar.get();
  set_driven(off, false);
  set_driven(on, true);
  world().service<vehicle_kit::VehicleKit>().set_player_vehicle(on);
}

void PracticeYard::BackToMenu() {
  world().load_scene(scenes::kMainMenu);
}

void PracticeYard::on_frame() {
  host::GameObject* car = vehicle_kit::player_vehicle(world());
  Readout->text = car ? readout_for(*car) : std::string();
}

std::string PracticeYard::readout_for(const host::GameObject& car) {
  // `CurrentSpeed` needs the body that `on_start` fetches, so a car without it yet gets the plain
  // speed line below.
  if (auto* c = car.get_component<NewCarController>(); c && c->m_Rigidbody) {
    // Gears count from 0 inside the controller, hence the 1 added; revs of 0.39 read as 39%.
    return car.name() + ": " + std::to_string(std::lround(c->CurrentSpeed())) + " mph, gear " +
           std::to_string(c->m_GearNum + 1) + " of " + std::to_string(NewCarController::NoOfGears) +
           ", revs " + std::to_string(std::lround(c->Revs() * 100)) + "%";
  }
  auto* body = car.get_component<physics::RigidBody>();
  const float mph = body ? body->velocity().length() * NewCarController::kMph : 0.0f;
  return car.name() + ": " + std::to_string(std::lround(mph)) + " mph";
}

void PracticeYardSign::OpenPracticeYard() {
  world().load_scene(kScene);
}
