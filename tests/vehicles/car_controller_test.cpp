// The minimal car: what each input writes on the four wheels, every step; what the car does with
// it on the ground; the wheel models; a missing wheel.
#include <gtest/gtest.h>

#include <array>

#include "tests/vehicles/vehicle_fixture.h"

namespace vehicles_test {
namespace {

using host::Vec3;

class CarControllerTest : public VehicleTest {};

struct InputCase {
  const char* name;
  float vertical, horizontal;
  bool space;
  std::array<float, 4> motor;  // front-left, front-right, rear-left, rear-right
  float brake;                 // on all four
  float steer;                 // front wheels; the rear ones never steer
};

TEST_F(CarControllerTest, EachInputWritesItsTorquesAndAnglesOnTheWheels) {
  const std::array<InputCase, 6> cases{{
      {"no input", 0, 0, false, {0, 0, 0, 0}, 0, 0},
      {"full throttle", 1, 0, false, {900, 900, 0, 0}, 0, 0},
      {"backwards", -1, 0, false, {-900, -900, 0, 0}, 0, 0},
      {"half left", 0.5f, -0.5f, false, {450, 450, 0, 0}, 0, -15},
      {"brake alone", 0, 1, true, {0, 0, 0, 0}, 3000, 30},
      {"brake and throttle together", 1, 0, true, {900, 900, 0, 0}, 3000, 0},
  }};
  ground();
  Car car = minimal_car();
  auto& c = *car.object->get_component<CarController>();
  steps(1);  // started: from the next frame on it steps
  for (const InputCase& k : cases) {
    SCOPED_TRACE(k.name);
    world.input().set_axis("Vertical", k.vertical);
    world.input().set_axis("Horizontal", k.horizontal);
    if (k.space) {
      world.input().press_key("Space");
    } else {
      world.input().release_key("Space");
    }
    steps(1);
    EXPECT_EQ(c.verticalInput, k.vertical);
    EXPECT_EQ(c.horizontalInput, k.horizontal);
    EXPECT_EQ(c.isBreaking, k.space);
    EXPECT_EQ(c.currentbreakForce, k.brake);
    EXPECT_EQ(c.currentSteerAngle, k.steer);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(car.wheels[i]->motor_torque, k.motor[i]) << "wheel " << i;
      EXPECT_EQ(car.wheels[i]->brake_torque, k.brake) << "wheel " << i;
      EXPECT_EQ(car.wheels[i]->steer_angle, i < 2 ? k.steer : 0.0f) << "wheel " << i;
    }
  }
  EXPECT_EQ(errors(), 0u);
}

TEST_F(CarControllerTest, OnTheGroundItRollsFreelyDrivesBothWaysAndBrakes) {
  ground();
  Car car = minimal_car();
  seconds(1);  // settled on its wheels

  // No input: given a push it keeps rolling, losing little.
  car.body().set_velocity({0, 0, 5});
  seconds(1);
  EXPECT_GT(car.body().velocity().z, 4.0f);

  // Space held: all four brake and it stops; released, the brakes let go at the next step.
  world.input().press_key("Space");
  seconds(3);
  EXPECT_LT(car.body().velocity().length(), 0.05f);
  world.input().release_key("Space");
  steps(1);
  for (auto* w : car.wheels) EXPECT_EQ(w->brake_torque, 0.0f);

  // Backwards at full reverse input, forwards at full throttle.
  world.input().set_axis("Vertical", -1);
  seconds(2);
  EXPECT_LT(Vec3::dot(car.body().velocity(), car.object->forward()), -1.0f);
  world.input().set_axis("Vertical", 1);
  seconds(4);
  EXPECT_GT(Vec3::dot(car.body().velocity(), car.object->forward()), 1.0f);
}

TEST_F(CarControllerTest, WheelModelsStandWhereTheSimulatedWheelsAre) {
  ground();
  Car car = minimal_car({3, 0.3f, -2}, 40);
  world.input().set_axis("Horizontal", 1);
  seconds(1);
  for (std::size_t i = 0; i < 4; ++i) {
    // The step placed them from the poses before the simulation moved: read the poses again
    // before the next step and the next step must match them.
    Vec3 p;
    host::Quat r;
    car.wheels[i]->get_world_pose(p, r);
    steps(1);
    Vec3 model = car.models[i]->position();
    EXPECT_NEAR(model.x, p.x, 0.05f) << "wheel " << i;
    EXPECT_NEAR(model.y, p.y, 0.05f) << "wheel " << i;
    EXPECT_NEAR(model.z, p.z, 0.05f) << "wheel " << i;
    EXPECT_GT(std::abs(host::Quat::dot(car.models[i]->rotation(), r)), 0.99f) << "wheel " << i;
  }
}

TEST_F(CarControllerTest, AMissingWheelStopsTheStepThereAndTheNextStepTriesAgain) {
  ground();
  Car car = minimal_car();
  auto& c = *car.object->get_component<CarController>();
  c.rearLeftWheelCollider = nullptr;
  steps(1);  // started
  world.input().set_axis("Vertical", 1);
  world.input().set_axis("Horizontal", 1);
  world.input().press_key("Space");
  steps(1);
  EXPECT_EQ(errors(), 1u);
  EXPECT_TRUE(world.log().contains("CarController.rearLeftWheelCollider is not set"));
  // Motor on the front wheels, then brakes on front-right and front-left: written before the stop.
  EXPECT_EQ(car.wheels[0]->motor_torque, 900.0f);
  EXPECT_EQ(car.wheels[1]->brake_torque, 3000.0f);
  EXPECT_EQ(car.wheels[0]->brake_torque, 3000.0f);
  EXPECT_EQ(car.wheels[3]->brake_torque, 0.0f);  // after the missing one
  EXPECT_EQ(car.wheels[0]->steer_angle, 0.0f);   // steering comes later still
  steps(1);
  EXPECT_EQ(errors(), 2u);

  // A missing model: the wheels are all driven and steered, the models before it placed.
  Car other = minimal_car({10, 0.3f, 0});
  auto& d = *other.object->get_component<CarController>();
  d.rearRightWheelTransform = nullptr;
  steps(1);  // started; the first car failed once more
  world.log().clear();
  steps(1);
  EXPECT_EQ(errors(), 2u);  // the first car's step and this one's
  EXPECT_TRUE(world.log().contains("CarController.rearRightWheelTransform is not set"));
  EXPECT_EQ(other.wheels[1]->steer_angle, 30.0f);
  EXPECT_NE(other.models[1]->local_position(), (Vec3{}));  // front-right placed
  EXPECT_EQ(other.models[2]->local_position(), (Vec3{}));  // rear-left comes after it
}

}  // namespace
}  // namespace vehicles_test
