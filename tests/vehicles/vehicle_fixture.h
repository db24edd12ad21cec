// Worlds for the game's own vehicle controllers: a ground, and cars built in code the way
// content builds them (a body, four wheel colliders on child objects, four wheel models apart
// from them). Frames of 0.02 s: exactly one physics step each.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/host/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "tests/platform/physics_fixtures.h"
#include "vehicles/car_controller.h"
#include "vehicles/new_car_controller.h"
#include "vehicles/new_car_user_control.h"

namespace vehicles_test {

struct Car {
  host::GameObject* object = nullptr;
  std::array<physics::WheelCollider*, 4>
      wheels{};  // front-left, front-right, rear-left, rear-right
  std::array<host::GameObject*, 4> models{};
  physics::RigidBody& body() const { return *object->get_component<physics::RigidBody>(); }
};

// The ground, steps and seconds of the physics tests.
class VehicleTest : public physics_test::PhysicsTest {
 protected:
  std::size_t errors() { return world.log().error_count(); }

  // A 1200 kg car standing at `at`, heading `heading` degrees, front wheels ahead (+z).
  Car car_body(const std::string& name, host::Vec3 at, float heading = 0) {
    Car car;
    auto& o = world.create_object(name);
    car.object = &o;
    o.set_position(at);
    o.set_euler({0, heading, 0});
    auto& rb = o.add_component<physics::RigidBody>();
    rb.mass = 1200;
    rb.set_centre_of_mass({0, 0.35f, 0});
    auto& box = o.add_component<physics::BoxCollider>();
    box.size = {1.8f, 1.0f, 4.0f};
    box.centre = {0, 1.0f, 0};
    const std::array<const char*, 4> names{"FL", "FR", "RL", "RR"};
    const std::array<host::Vec3, 4> corners{host::Vec3{-0.8f, 0.5f, 1.3f},
                                            {0.8f, 0.5f, 1.3f},
                                            {-0.8f, 0.5f, -1.3f},
                                            {0.8f, 0.5f, -1.3f}};
    for (std::size_t i = 0; i < 4; ++i) {
      auto& w = world.create_object(std::string("Wheel ") + names[i], &o);
      w.set_local_position(corners[i]);
      car.wheels[i] = &w.add_component<physics::WheelCollider>();
      car.wheels[i]->radius = 0.35f;
      car.models[i] = &world.create_object(std::string("Model ") + names[i], &o);
    }
    return car;
  }

  Car minimal_car(host::Vec3 at = {0, 0.3f, 0}, float heading = 0) {
    Car car = car_body("Minimal Car", at, heading);
    auto& c = car.object->add_component<CarController>();
    c.motorForce = 900;
    c.breakForce = 3000;
    c.maxSteerAngle = 30;
    c.frontLeftWheelCollider = car.wheels[0];
    c.frontRightWheelCollider = car.wheels[1];
    c.rearLeftWheelCollider = car.wheels[2];
    c.rearRightWheelCollider = car.wheels[3];
    c.frontLeftWheelTransform = car.models[0];
    c.frontRightWheelTransform = car.models[1];
    c.rearLeftWheelTransform = car.models[2];
    c.rearRightWheelTransform = car.models[3];
    return car;
  }

  // The arcade car, all four wheels handled. With `user` false nothing calls Move: the test does.
  Car arcade_car(host::Vec3 at = {0, 0.3f, 0}, float heading = 0, bool user = true) {
    Car car = car_body("Arcade Car", at, heading);
    auto& c = car.object->add_component<NewCarController>();
    c.colWheels = 4;
    c.m_WheelColliders.clear();
    c.m_WheelMeshes.clear();
    for (std::size_t i = 0; i < 4; ++i) {
      c.m_WheelColliders.push_back(car.wheels[i]);
      c.m_WheelMeshes.push_back(car.models[i]);
    }
    c.m_CentreOfMassOffset = {0, 0.3f, 0.1f};
    c.m_MaximumSteerAngle = 25;
    c.m_SteerHelper = 0.6f;
    c.m_TractionControl = 0.5f;
    c.m_FullTorqueOverAllWheels = 2500;
    c.m_ReverseTorque = 500;
    c.m_Downforce = 100;
    c.m_Topspeed = 40;
    c.m_SlipLimit = 0.3f;
    c.m_BrakeTorque = 20000;
    if (user) car.object->add_component<NewCarUserControl>();
    return car;
  }

  static NewCarController& arcade(const Car& car) {
    return *car.object->get_component<NewCarController>();
  }
};

}  // namespace vehicles_test
