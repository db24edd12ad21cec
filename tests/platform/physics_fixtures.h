// Worlds with a ground, boxes, triggers and kit vehicles for the physics, kit and tween tests.
// Frames of 0.02 s: exactly one physics step each.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/describe.h"
#include "platform/host/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle_kit/mobile_controls.h"
#include "platform/vehicle_kit/vehicle_camera.h"
#include "platform/vehicle_kit/vehicle_controller.h"

namespace physics_test {

// Builds small physics scenes for tests and runs them in frames of kStep seconds. A test derives
// from PhysicsTest, fills its world through the builders, then calls steps or seconds, so nothing
// moves until time is run. The builders return references to objects held by the world, and the
// static accessors fetch a component back from such an object. A ContactLog added to an object
// records its contacts as they are delivered.
inline constexpr double kStep = 0.02;

// Every contact its object is told about, as "trigger|collision <other object> <tag>".
class ContactLog : public host::Component {
 public:
  HOST_COMPONENT(ContactLog)
  static void describe(host::Describer<ContactLog>&) {}
  struct Entry {
    bool trigger;
    host::Component* collider;
    host::GameObject* object;
    host::GameObject* body_object;
    // Copied when the contact arrives, so it stays readable after the other object is gone; the
    // pointers above do not.
    std::string tag;
  };
  std::vector<Entry> entries;
  void on_trigger_enter(const host::Contact& c) override {
    entries.push_back({true, c.collider, c.object, c.body_object, c.tag()});
  }
  void on_collision_enter(const host::Contact& c) override {
    entries.push_back({false, c.collider, c.object, c.body_object, c.tag()});
  }
  int triggers() const {
    int n = 0;
    // A bool adds as 0 or 1; each entry is one kind or the other, so collisions is the rest.
    for (auto& e : entries) n += e.trigger;
    return n;
  }
  int collisions() const { return static_cast<int>(entries.size()) - triggers(); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  host::World world;

  void steps(int n) { world.run_frames(n, kStep); }
  // Rounds to the nearest step, since a plain cast would lose one when the division lands just
  // under a whole number: 0.5 s gives 25 steps.
  void seconds(double s) { steps(static_cast<int>(s / kStep + 0.5)); }

  host::GameObject& ground(host::Vec3 size = {400, 1, 400}) {
    auto& g = world.create_object("Ground");
    // Half its height down puts the top at y = 0: height 1 gives a centre at -0.5. With no rigid
    // body it stays put as scenery.
    g.set_position({0, -size.y / 2, 0});
    g.add_component<physics::BoxCollider>().size = size;
    return g;
  }

  host::GameObject& box(const std::string& name, host::Vec3 at, float mass = 1,
                        host::Vec3 size = {1, 1, 1}) {
    auto& o = world.create_object(name);
    o.set_position(at);
    o.add_component<physics::RigidBody>().mass = mass;
    o.add_component<physics::BoxCollider>().size = size;
    return o;
  }

  host::GameObject& trigger(const std::string& name, host::Vec3 at, host::Vec3 size,
                            const std::string& tag = "Untagged") {
    auto& o = world.create_object(name);
    o.set_tag(tag);
    o.set_position(at);
    auto& c = o.add_component<physics::BoxCollider>();
    c.size = size;
    c.is_trigger = true;
    return o;
  }

  // A 1200 kg car: a body box clear of the ground on four wheels, front wheels ahead (+z).
  host::GameObject& kit_vehicle(const std::string& name, host::Vec3 at, float heading = 0) {
    auto& car = world.create_object(name);
    car.set_tag("Player");
    car.set_position(at);
    car.set_euler({0, heading, 0});
    auto& rb = car.add_component<physics::RigidBody>();
    rb.mass = 1200;
    // Set by hand, since it would otherwise follow the colliders: the body box's centre is at 1.0,
    // and the lower 0.35 makes the car harder to tip.
    rb.set_centre_of_mass({0, 0.35f, 0});
    auto& body = car.add_component<physics::BoxCollider>();
    body.size = {1.8f, 1.0f, 4.0f};
    // Height 1 centred at 1 spans y 0.5 to 1.5, leaving 0.5 under the box for the wheels.
    body.centre = {0, 1.0f, 0};
    struct Corner {
      const char* name;
      host::Vec3 at;
    };
    for (Corner c :
         {Corner{"Wheel FL", {-0.8f, 0.5f, 1.3f}}, Corner{"Wheel FR", {0.8f, 0.5f, 1.3f}},
          Corner{"Wheel RL", {-0.8f, 0.5f, -1.3f}}, Corner{"Wheel RR", {0.8f, 0.5f, -1.3f}}}) {
      auto& w = world.create_object(c.name, &car);
      w.set_local_position(c.at);
      w.add_component<physics::WheelCollider>().radius = 0.35f;
    }
    car.add_component<vehicle_kit::VehicleController>();
    return car;
  }

  // A kit camera following `target`, and the on-screen controls, shown.
  vehicle_kit::VehicleCamera& kit_camera(host::GameObject& target) {
    auto& cam = world.create_object("Main Camera");
    auto& c = cam.add_component<vehicle_kit::VehicleCamera>();
    c.target = &target;
    return c;
  }
  host::GameObject& controls() {
    auto& o = world.create_object("Car Controls");
    o.add_component<vehicle_kit::MobileControls>();
    return o;
  }

  // The object must have a rigid body, as box and kit_vehicle give it; ground and trigger do not.
  static physics::RigidBody& rb(host::GameObject& o) {
    return *o.get_component<physics::RigidBody>();
  }
  static vehicle_kit::VehicleController& car(host::GameObject& o) {
    return *o.get_component<vehicle_kit::VehicleController>();
  }
  static physics::BoxCollider& collider(host::GameObject& o) {
    return *o.get_component<physics::BoxCollider>();
  }
};

}  // namespace physics_test
