// Trigger and collision entries: once per entry, to both sides and their bodies' objects, with
// the other side's collider, object and tag; nothing from disabled colliders or hidden objects.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/platform/physics_fixtures.h"

namespace physics_test {
namespace {

using host::Vec3;

// A box gliding along +x without gravity, through a trigger at x = 5.
class ContactTest : public PhysicsTest {
 protected:
  host::GameObject& glider(Vec3 at = {0, 0, 0}, float speed = 5) {
    auto& b = box("Glider", at);
    b.set_tag("Player");
    rb(b).use_gravity = false;
    rb(b).set_velocity({speed, 0, 0});
    return b;
  }
  static ContactLog& log_on(host::GameObject& o) { return o.add_component<ContactLog>(); }
};

TEST_F(ContactTest, TriggerEntryReachesBothSidesOnceWithTheOtherSide) {
  auto& gate = trigger("Gate", {5, 0, 0}, {2, 4, 4}, "Finish");
  auto& b = glider();
  auto& at_gate = log_on(gate);
  auto& at_glider = log_on(b);
  seconds(0.6);  // the glider's front (x = 3.5) has not reached the gate (x = 4) yet
  EXPECT_TRUE(at_gate.entries.empty());
  seconds(0.4);
  ASSERT_EQ(at_gate.entries.size(), 1u);
  ASSERT_EQ(at_glider.entries.size(), 1u);

  const auto& told_gate = at_gate.entries[0];
  EXPECT_TRUE(told_gate.trigger);
  EXPECT_EQ(told_gate.collider, &collider(b));
  EXPECT_EQ(told_gate.object, &b);
  EXPECT_EQ(told_gate.body_object, &b);
  EXPECT_EQ(told_gate.tag, "Player");
  const auto& told_glider = at_glider.entries[0];
  EXPECT_TRUE(told_glider.trigger);
  EXPECT_EQ(told_glider.collider, &collider(gate));
  EXPECT_EQ(told_glider.object, &gate);
  EXPECT_EQ(told_glider.tag, "Finish");

  // Passing through and staying inside gives no more entries; the glider goes on unhindered.
  seconds(0.3);
  EXPECT_EQ(at_gate.entries.size(), 1u);
  EXPECT_NEAR(rb(b).velocity().x, 5.0f, 1e-4f);
}

// Scenery is only looked at when it changes: moving a trigger's parent group takes the trigger
// out of the glider's way, moving it back puts it there again, and a trigger grown through its
// setter reaches a glider that its old size missed.
TEST_F(ContactTest, SceneryMovedThroughItsParentOrResizedIsWhereTheSimulationLooks) {
  auto& group = world.create_object("Gates");
  auto& gate = trigger("Gate", {5, 0, 0}, {2, 4, 4});
  gate.set_parent(&group);
  auto& side = trigger("Side Gate", {5, 0, 3}, {2, 1, 1});
  auto& b = glider();
  auto& at_gate = log_on(gate);
  auto& at_side = log_on(side);
  steps(2);
  group.set_position({0, 50, 0});
  seconds(1.2);  // past where the gate stood
  EXPECT_TRUE(at_gate.entries.empty());
  EXPECT_TRUE(at_side.entries.empty());
  group.set_position({b.position().x - 3, 0, 0});  // the gate (5 m along in it) just ahead
  side.set_position({b.position().x + 2, 0, 3});
  steps(2);
  EXPECT_TRUE(at_side.entries.empty());  // one metre wide: the glider passes beside it
  collider(side).set_size({2, 1, 8});
  seconds(0.6);
  EXPECT_EQ(at_gate.entries.size(), 1u);
  EXPECT_EQ(at_side.entries.size(), 1u);
}

TEST_F(ContactTest, LeavingAndComingBackIsANewEntry) {
  auto& gate = trigger("Gate", {5, 0, 0}, {2, 4, 4});
  auto& b = glider();
  auto& at_gate = log_on(gate);
  seconds(2.5);  // through and out the other side (x = 12.5)
  EXPECT_EQ(at_gate.entries.size(), 1u);
  rb(b).set_velocity({-5, 0, 0});
  seconds(2);
  EXPECT_EQ(at_gate.entries.size(), 2u);
}

TEST_F(ContactTest, ColliderOnAChildTellsTheChildAndTheBodysObject) {
  auto& gate = trigger("Gate", {5, 0, 0}, {2, 4, 4});
  auto& truck = world.create_object("Truck");
  auto& body = truck.add_component<physics::RigidBody>();
  body.use_gravity = false;
  body.set_velocity({5, 0, 0});
  auto& cab = world.create_object("Cab", &truck);
  cab.set_tag("Player");
  cab.add_component<physics::BoxCollider>();
  auto& at_truck = log_on(truck);
  auto& at_cab = log_on(cab);
  auto& at_gate = log_on(gate);
  seconds(1.5);
  ASSERT_EQ(at_gate.entries.size(), 1u);
  EXPECT_EQ(at_gate.entries[0].object, &cab);
  EXPECT_EQ(at_gate.entries[0].body_object, &truck);
  EXPECT_EQ(at_gate.entries[0].tag, "Player");
  ASSERT_EQ(at_cab.entries.size(), 1u);
  ASSERT_EQ(at_truck.entries.size(), 1u);
  EXPECT_EQ(at_truck.entries[0].object, &gate);
  EXPECT_EQ(collider(cab).attached_rigid_body(), &body);
}

TEST_F(ContactTest, PartsOfAMovingBodyComeAndGo) {
  auto& gate_a = trigger("Gate A", {5, 0, 1.5f}, {2, 2, 1});   // in the cab's way only
  auto& gate_b = trigger("Gate B", {5, 0, -1.5f}, {2, 2, 1});  // in the bed's way only
  auto& truck = world.create_object("Truck");
  auto& body = truck.add_component<physics::RigidBody>();
  body.use_gravity = false;
  body.set_velocity({5, 0, 0});
  auto& cab = world.create_object("Cab", &truck);
  cab.set_local_position({0, 0, 1.5f});
  cab.add_component<physics::BoxCollider>();
  auto& bed = world.create_object("Bed", &truck);
  bed.set_local_position({0, 0, -1.5f});
  bed.add_component<physics::BoxCollider>();
  auto& at_a = log_on(gate_a);
  auto& at_b = log_on(gate_b);
  steps(5);
  EXPECT_EQ(body.centre_of_mass(), (Vec3{0, 0, 0}));  // between the two boxes
  collider(bed).set_enabled(false);
  seconds(1.5);
  ASSERT_EQ(at_a.entries.size(), 1u);
  EXPECT_EQ(at_a.entries[0].object, &cab);
  EXPECT_TRUE(at_b.entries.empty());
  EXPECT_NEAR(body.centre_of_mass().z, 1.5f, 1e-5f);  // the cab's alone now
  EXPECT_NEAR(body.velocity().x, 5.0f, 1e-4f);

  world.destroy(cab);
  collider(bed).set_enabled(true);
  float x = truck.position().x;
  seconds(0.5);
  EXPECT_GT(truck.position().x, x + 2);
  EXPECT_EQ(collider(bed).attached_rigid_body(), &body);
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(ContactTest, BoxesOfADisabledRigidBodyStayAsScenery) {
  auto& shelf = box("Shelf", {0, 0, 0}, 1, {4, 1, 4});
  rb(shelf).set_enabled(false);
  auto& crate = box("Crate", {0, 3, 0});
  auto& at_shelf = log_on(shelf);
  seconds(3);
  EXPECT_EQ(shelf.position(), (Vec3{0, 0, 0}));
  EXPECT_NEAR(crate.position().y, 1.0f, 0.02f);
  EXPECT_EQ(collider(shelf).attached_rigid_body(), nullptr);
  EXPECT_EQ(at_shelf.collisions(), 1);
  EXPECT_EQ(world.service<physics::PhysicsWorld>().body_count(), 1u);
}

enum class Off { kTriggerCollider, kTriggerObject, kGliderCollider, kGliderObject };

class SwitchedOff : public ContactTest, public ::testing::WithParamInterface<Off> {};

TEST_P(SwitchedOff, DeliversNothingAndEntersOnceSwitchedBackOn) {
  auto& gate = trigger("Gate", {5, 0, 0}, {4, 4, 4});
  auto& b = glider({0, 0, 0}, 2.5f);
  auto& at_gate = log_on(gate);
  auto& at_glider = log_on(b);
  auto set = [&](bool on) {
    switch (GetParam()) {
      case Off::kTriggerCollider:
        collider(gate).set_enabled(on);
        break;
      case Off::kTriggerObject:
        gate.set_active(on);
        break;
      case Off::kGliderCollider:
        collider(b).set_enabled(on);
        break;
      case Off::kGliderObject:
        // Hidden, the glider stands still; carry it into the gate by hand.
        b.set_active(on);
        if (!on) b.set_position({5, 0, 0});
        break;
    }
  };
  set(false);
  seconds(2.4);  // the glider (when it moves) is inside the gate by now
  EXPECT_TRUE(at_gate.entries.empty());
  EXPECT_TRUE(at_glider.entries.empty());
  set(true);
  if (GetParam() == Off::kGliderObject) rb(b).set_velocity({0.1f, 0, 0});
  seconds(0.2);
  EXPECT_EQ(at_gate.entries.size(), 1u);
  EXPECT_EQ(at_glider.entries.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Each, SwitchedOff,
                         ::testing::Values(Off::kTriggerCollider, Off::kTriggerObject,
                                           Off::kGliderCollider, Off::kGliderObject));

TEST_F(ContactTest, FallingBoxCollidesOnceWithTheGroundAndRests) {
  auto& g = ground();
  auto& b = box("Crate", {0, 3, 0});
  auto& at_ground = log_on(g);
  auto& at_box = log_on(b);
  seconds(3);
  ASSERT_EQ(at_ground.entries.size(), 1u);
  ASSERT_EQ(at_box.entries.size(), 1u);
  EXPECT_FALSE(at_ground.entries[0].trigger);
  EXPECT_EQ(at_ground.entries[0].object, &b);
  EXPECT_EQ(at_box.entries[0].object, &g);
  EXPECT_EQ(at_box.entries[0].body_object, &g);  // scenery: its own object
}

TEST_F(ContactTest, KinematicBodyEntersTriggersButCollidesWithNoScenery) {
  auto& gate = trigger("Gate", {5, 0, 0}, {2, 4, 4});
  auto& wall = world.create_object("Wall");
  wall.set_position({5, 0, 3});
  wall.add_component<physics::BoxCollider>().size = {2, 4, 2};
  auto& lift = box("Lift", {0, 0, 2});
  rb(lift).is_kinematic = true;
  auto& at_gate = log_on(gate);
  auto& at_wall = log_on(wall);
  for (int i = 1; i <= 50; ++i) {
    lift.set_position({i * 0.1f, 0, 2});
    steps(1);
  }
  EXPECT_EQ(at_gate.triggers(), 1);
  EXPECT_TRUE(at_wall.entries.empty());
  EXPECT_EQ(lift.position(), (Vec3{5, 0, 2}));  // not pushed back by the wall
}

// Hides the object it is told about.
class Hider : public host::Component {
 public:
  HOST_COMPONENT(Hider)
  static void describe(host::Describer<Hider>&) {}
  void on_trigger_enter(const host::Contact& c) override { c.object->set_active(false); }
};

// Fails in its callback, as a component with a missing reference would.
class Thrower : public host::Component {
 public:
  HOST_COMPONENT(Thrower)
  static void describe(host::Describer<Thrower>&) {}
  void on_trigger_enter(const host::Contact&) override { throw std::runtime_error("boom"); }
};

TEST_F(ContactTest, ACallbackThatHidesTheOtherSideStopsItsDelivery) {
  // The side that entered the simulation first is told first: here the glider.
  auto& b = glider();
  b.add_component<Hider>();
  auto& coin = trigger("Coin", {5, 0, 0}, {1, 1, 1}, "coin");
  auto& at_coin = log_on(coin);
  seconds(1.5);
  EXPECT_FALSE(coin.active_self());
  EXPECT_TRUE(at_coin.entries.empty());
  seconds(1);
  EXPECT_TRUE(at_coin.entries.empty());
}

TEST_F(ContactTest, AFailingCallbackIsLoggedAndTheOtherSideIsStillTold) {
  auto& gate = trigger("Gate", {5, 0, 0}, {2, 4, 4});
  auto& b = glider();
  b.add_component<Thrower>();
  auto& at_gate = log_on(gate);
  seconds(1.5);
  EXPECT_EQ(world.log().error_count(), 1u);
  EXPECT_TRUE(world.log().contains("Thrower: boom (in trigger entry)"));
  EXPECT_EQ(at_gate.entries.size(), 1u);
}

TEST_F(ContactTest, TwoDynamicBodiesCollideOnceEach) {
  auto& a = glider({0, 0, 0}, 4);
  auto& b = box("Other", {4, 0, 0});
  rb(b).use_gravity = false;
  auto& at_a = log_on(a);
  auto& at_b = log_on(b);
  seconds(1.5);
  ASSERT_EQ(at_a.collisions(), 1);
  ASSERT_EQ(at_b.collisions(), 1);
  EXPECT_EQ(at_b.entries[0].object, &a);
  EXPECT_GT(rb(b).velocity().x, 0.5f);  // pushed
}

}  // namespace
}  // namespace physics_test
