// One physics step of a level-sized scene: a kit vehicle driving in circles through a ring of
// 20 triggers, among 50 static boxes on a ground. What we aim for: under 50 µs a step.
//   BM_SceneryFrame/N: the same frame with N static boxes of scenery (grouped two deep under
//     "Scenery", as content nests them) far from the car: a static collider should cost nothing
//     per step once it is in, so the figure should stay flat from 10 to 10,000.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/host/describe.h"
#include "platform/host/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle_kit/vehicle_controller.h"

namespace {

constexpr double kStep = 0.02;

// Counts the car's visits, so the figure shows the entries are part of what was timed.
int g_entries = 0;
class Marker : public host::Component {
 public:
  HOST_COMPONENT(Marker)
  static void describe(host::Describer<Marker>&) {}
  void on_trigger_enter(const host::Contact&) override { ++g_entries; }
};

// Scenery beyond the car's circle, in rows of 100 under one parent.
void add_scenery(host::World& w, int count) {
  auto& scenery = w.create_object("Scenery");
  host::GameObject* row = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % 100 == 0) {
      row = &w.create_object("Row " + std::to_string(i / 100), &scenery);
      row->set_local_position({0, 0, 60.0f + 4.0f * static_cast<float>(i / 100)});
    }
    auto& b = w.create_object("Box " + std::to_string(i), row);
    b.set_local_position({-200.0f + 4.0f * static_cast<float>(i % 100), 1, 0});
    b.add_component<physics::BoxCollider>().size = {2, 2, 2};
  }
}

std::unique_ptr<host::World> level(int scenery = 0) {
  auto world = std::make_unique<host::World>();
  host::World& w = *world;
  auto& ground = w.create_object("Ground");
  ground.set_position({0, -0.5f, 0});
  ground.add_component<physics::BoxCollider>().size = {1000, 1, 1000};
  add_scenery(w, scenery);
  for (int i = 0; i < 50; ++i) {  // scenery beyond the car's circle
    float a = i * 0.7f;
    float r = 35.0f + (i % 7) * 6.0f;
    auto& b = w.create_object("Box " + std::to_string(i));
    b.set_position({r * std::cos(a), 1, r * std::sin(a)});
    b.add_component<physics::BoxCollider>().size = {2, 2, 2};
  }
  for (int i = 0; i < 20; ++i) {  // markers on the car's circle
    float a = i * 6.2831853f / 20;
    auto& t = w.create_object("Trigger " + std::to_string(i));
    t.set_position({12 + 14 * std::cos(a), 1, 14 * std::sin(a)});
    auto& c = t.add_component<physics::BoxCollider>();
    c.size = {3, 2, 3};
    c.is_trigger = true;
    t.add_component<Marker>();
  }
  auto& car = w.create_object("Car");
  car.set_position({0, 0.1f, 0});
  auto& rb = car.add_component<physics::RigidBody>();
  rb.mass = 1200;
  rb.set_centre_of_mass({0, 0.35f, 0});
  auto& shell = car.add_component<physics::BoxCollider>();
  shell.size = {1.8f, 1, 4};
  shell.centre = {0, 1, 0};
  const host::Vec3 corners[] = {
      {-0.8f, 0.5f, 1.3f}, {0.8f, 0.5f, 1.3f}, {-0.8f, 0.5f, -1.3f}, {0.8f, 0.5f, -1.3f}};
  for (host::Vec3 at : corners) {
    auto& wheel = w.create_object("Wheel", &car);
    wheel.set_local_position(at);
    wheel.add_component<physics::WheelCollider>().radius = 0.35f;
  }
  auto& controller = car.add_component<vehicle_kit::VehicleController>();
  controller.top_speed = 30;  // slow enough to hold the circle
  controller.set_inputs(0.6f, 0, 0, 0.35f);
  w.run_seconds(3, kStep);  // settled and rolling round
  return world;
}

// A whole frame with exactly one physics step: the controller's step, the simulation and its
// contact entries, and the rest of the frame loop.
void BM_PhysicsFrame(benchmark::State& state) {
  auto world = level();
  g_entries = 0;
  for (auto _ : state) world->step(kStep);
  state.counters["entries_per_s"] =
      benchmark::Counter(g_entries / (static_cast<double>(state.iterations()) * kStep));
  state.counters["speed_kmh"] =
      world->find("Car")->get_component<vehicle_kit::VehicleController>()->speed();
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

// The simulation step alone.
void BM_PhysicsStep(benchmark::State& state) {
  auto world = level();
  auto& physics = world->service<physics::PhysicsWorld>();
  for (auto _ : state) physics.fixed_step(kStep);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_SceneryFrame(benchmark::State& state) {
  auto world = level(static_cast<int>(state.range(0)));
  for (auto _ : state) world->step(kStep);
  state.counters["colliders"] =
      static_cast<double>(world->service<physics::PhysicsWorld>().collider_count());
}
BENCHMARK(BM_SceneryFrame)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
