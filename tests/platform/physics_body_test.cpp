// Rigid bodies: gravity, resting contact, kinematic bodies, constraints, velocity, forces,
// the centre of mass, and time scale 0.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/physics_fixtures.h"

namespace physics_test {
namespace {

using host::Vec3;

// Checks how rigid bodies move by running a world in fixed steps of 0.02 s and comparing poses and
// velocities with values worked out by hand. The fixture's box and ground supply objects, rb
// reaches their bodies, and steps or seconds must advance the world before a result of the
// simulation can be read. Tolerances allow for solver and rounding error, while exact comparisons
// are kept for values that must not drift at all.
TEST_F(PhysicsTest, DynamicBoxFallsUnderGravityAndComesToRestOnTheGround) {
  ground();
  auto& b = box("Crate", {0, 5, 0}, 10);
  seconds(0.5);
  // 25 steps of 0.02 s under 9.81 m/s².
  EXPECT_NEAR(rb(b).velocity().y, -9.81 * 0.5, 1e-3);
  EXPECT_LT(b.position().y, 4.0f);
  seconds(4);
  // The ground's top is at y = 0, so a 1 unit box rests with its centre at 0.5.
  EXPECT_NEAR(b.position().y, 0.5f, 0.02f);
  EXPECT_NEAR(b.position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(b.position().z, 0.0f, 1e-3f);
  EXPECT_LT(rb(b).velocity().length(), 0.05f);
  // A quaternion and its negative are the same rotation, so w may be 1 or -1 for an upright box.
  EXPECT_NEAR(std::abs(b.rotation().w), 1.0f, 1e-4f);
  float rested = b.position().y;
  seconds(2);
  EXPECT_NEAR(b.position().y, rested, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresGravityAndFollowsItsTransform) {
  auto& platform = box("Platform", {0, 0, 0}, 1, {4, 1, 4});
  rb(platform).is_kinematic = true;
  auto& crate = box("Crate", {0, 2, 0});
  seconds(2);
  EXPECT_EQ(platform.position(), (Vec3{0, 0, 0}));
  EXPECT_NEAR(crate.position().y, 1.0f, 0.02f);  // resting on the platform's top

  // Raised by its transform, 1 unit over 50 steps: the crate on it rides along.
  for (int i = 1; i <= 50; ++i) {
    platform.set_position({0, i * 0.02f, 0});
    steps(1);
  }
  EXPECT_EQ(platform.position(), (Vec3{0, 1, 0}));
  // Moving 0.02 units per 0.02 s step must show as 1 unit/s, although the test sets no velocity.
  EXPECT_NEAR(rb(platform).velocity().y, 1.0f, 1e-3f);
  seconds(0.5);
  EXPECT_EQ(platform.position(), (Vec3{0, 1, 0}));
  EXPECT_NEAR(crate.position().y, 2.0f, 0.03f);
}

TEST_F(PhysicsTest, SwitchingKindKeepsThePoseAndStartsFromRest) {
  ground();
  auto& b = box("Crate", {0, 5, 0});
  seconds(0.5);
  rb(b).set_kinematic(true);
  steps(1);
  Vec3 held = b.position();
  seconds(1);
  EXPECT_EQ(b.position(), held);
  // The fall had reached about -4.9 before the switch; had that speed been kept, the first step
  // would give about -5.1 and not -0.196.
  rb(b).is_kinematic = false;
  steps(1);
  EXPECT_NEAR(rb(b).velocity().y, -9.81f * 0.02f, 1e-4f);  // one step of gravity from rest
  seconds(3);
  EXPECT_NEAR(b.position().y, 0.5f, 0.02f);
}

struct ConstraintCase {
  int bits;
  bool x, y, z;  // the position keeps this axis exactly
};

class Constraints : public PhysicsTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(Constraints, FrozenAxesKeepTheirPositionWhileTheOthersMove) {
  const ConstraintCase c = GetParam();
  auto& b = box("Crate", {1, 20, -2});
  rb(b).constraints = c.bits;
  rb(b).set_velocity({3, 4, 5});
  seconds(1);
  Vec3 p = b.position();
  // Compared both ways: a frozen axis must still equal its start exactly, and a free one must have
  // left it. A free x goes from 1 to about 4 in this second, so it cannot match by chance.
  EXPECT_EQ(p.x == 1.0f, c.x);
  EXPECT_EQ(p.y == 20.0f, c.y);
  EXPECT_EQ(p.z == -2.0f, c.z);
  Vec3 v = rb(b).velocity();
  EXPECT_EQ(v.x == 0, c.x);
  EXPECT_EQ(v.z == 0, c.z);
}

// Each case pairs bits with the axes they hold: 10 keeps x and z and leaves y free.
INSTANTIATE_TEST_SUITE_P(
    Bits, Constraints,
    ::testing::Values(ConstraintCase{0, false, false, false}, ConstraintCase{10, true, false, true},
                      ConstraintCase{physics::kFreezePositionY, false, true, false},
                      ConstraintCase{physics::kFreezePosition, true, true, true}));

TEST_F(PhysicsTest, FrozenRotationIgnoresSpinAndClearingConstraintsFreesTheBody) {
  auto& b = box("Crate", {0, 10, 0});
  rb(b).use_gravity = false;
  rb(b).constraints = physics::kFreezeRotation | 10;
  rb(b).set_angular_velocity({2, 3, 4});
  rb(b).set_velocity({1, 1, 1});
  seconds(1);
  EXPECT_EQ(b.rotation(), host::Quat{});
  EXPECT_EQ(b.position().x, 0.0f);
  EXPECT_NEAR(b.position().y, 11.0f, 1e-3f);
  rb(b).constraints = physics::kConstraintNone;
  rb(b).set_velocity({1, 0, 0});
  seconds(1);
  EXPECT_NEAR(b.position().x, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, VelocityWrittenBeforeAndAfterTheFirstStepMovesTheBody) {
  auto& a = box("A", {0, 0, 0});
  rb(a).use_gravity = false;
  rb(a).set_velocity({2, 0, 0});  // before the body is in the simulation
  EXPECT_EQ(rb(a).velocity(), (Vec3{2, 0, 0}));
  seconds(1);
  EXPECT_NEAR(a.position().x, 2.0f, 1e-3f);
  rb(a).set_velocity({0, 0, -1});
  EXPECT_EQ(rb(a).velocity(), (Vec3{0, 0, -1}));
  seconds(1);
  // Still 2: the second write replaces the old velocity, it does not add to it.
  EXPECT_NEAR(a.position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(a.position().z, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, AddedForceActsOverExactlyOneStep) {
  auto& a = box("A", {0, 0, 0}, 2);
  rb(a).use_gravity = false;
  steps(1);
  rb(a).add_force({10, 0, 0});
  steps(1);
  EXPECT_NEAR(rb(a).velocity().x, 10.0f / 2 * 0.02f, 1e-6f);
  // A force that stayed on would add 0.1 per step and reach 0.6 here.
  steps(5);
  EXPECT_NEAR(rb(a).velocity().x, 0.1f, 1e-6f);
  // Forces on a kinematic body do nothing, and are not kept for later.
  rb(a).is_kinematic = true;
  rb(a).add_force({1000, 0, 0});
  steps(1);
  rb(a).is_kinematic = false;
  steps(1);
  // A kept force would give 1000 / 2 * 0.02 = 10; exactly 0 also shows that the earlier 0.1 was
  // dropped by the switch to kinematic.
  EXPECT_EQ(rb(a).velocity().x, 0.0f);
}

TEST_F(PhysicsTest, BodyTurnsAboutItsCentreOfMass) {
  // The only box sits 1 unit to the right of the origin: the centre of mass is there.
  auto& o = world.create_object("Arm");
  auto& body = o.add_component<physics::RigidBody>();
  body.use_gravity = false;
  body.angular_drag = 0;
  o.add_component<physics::BoxCollider>().centre = {1, 0, 0};
  steps(1);
  EXPECT_EQ(body.centre_of_mass(), (Vec3{1, 0, 0}));
  body.set_angular_velocity({0, 1, 0});
  // Rounded to 157 steps, or 3.14 s: about 0.0016 rad short, well inside the 0.01 tolerance below.
  seconds(std::acos(-1.0));  // half a turn
  EXPECT_NEAR(body.world_centre_of_mass().x, 1.0f, 1e-3f);
  EXPECT_NEAR(body.world_centre_of_mass().z, 0.0f, 1e-3f);
  EXPECT_NEAR(o.position().x, 2.0f, 0.01f);  // the origin went round it

  // Set explicitly, the centre of mass stays where it was put.
  body.set_centre_of_mass({0, 0, 0});
  body.set_angular_velocity({0, 1, 0});
  Vec3 origin = o.position();
  seconds(1);
  EXPECT_NEAR((o.position() - origin).length(), 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, PlacingADynamicBodyByItsTransformKeepsItsVelocity) {
  auto& b = box("Crate", {0, 100, 0});
  seconds(1);
  float falling = rb(b).velocity().y;
  b.set_position({5, 50, 5});
  steps(1);
  EXPECT_NEAR(b.position().x, 5.0f, 1e-4f);
  // Gravity is added to the speed before the speed moves the body: from about -9.81 it becomes
  // about -10.006, so y ends near 49.8.
  EXPECT_NEAR(b.position().y, 50 + (falling - 9.81f * 0.02f) * 0.02f, 1e-3f);
}

TEST_F(PhysicsTest, AtTimeScaleZeroNothingMoves) {
  ground();
  auto& b = box("Crate", {0, 5, 0});
  seconds(0.3);
  auto& physics = world.service<physics::PhysicsWorld>();
  auto before_steps = physics.steps();
  Vec3 before = b.position();
  world.set_time_scale(0);
  seconds(2);
  EXPECT_EQ(physics.steps(), before_steps);
  EXPECT_EQ(b.position(), before);
  world.set_time_scale(1);
  steps(1);
  EXPECT_LT(b.position().y, before.y);
}

TEST_F(PhysicsTest, HiddenBodyLeavesTheSimulationAndReturnsWhereItWas) {
  auto& b = box("Crate", {0, 10, 0});
  seconds(0.5);
  b.set_active(false);
  Vec3 held = b.position();
  seconds(1);
  EXPECT_EQ(b.position(), held);
  EXPECT_EQ(world.service<physics::PhysicsWorld>().body_count(), 0u);
  b.set_active(true);
  steps(1);
  // One step of gravity from rest: the speed from the 0.5 s fall before hiding is not restored.
  EXPECT_NEAR(rb(b).velocity().y, -9.81f * 0.02f, 1e-4f);
  EXPECT_LT(b.position().y, held.y);
}

TEST_F(PhysicsTest, DestroyedObjectsLeaveNoBodyBehind) {
  auto& b = box("Crate", {0, 10, 0});
  // The body must be in the simulation before it is destroyed, or the zero counts would prove
  // nothing.
  steps(2);
  world.destroy(b);
  steps(3);
  auto& physics = world.service<physics::PhysicsWorld>();
  EXPECT_EQ(physics.body_count(), 0u);
  EXPECT_EQ(physics.collider_count(), 0u);
}

}  // namespace
}  // namespace physics_test
