// Transforms: local and world position and rotation through a parent chain, re-parenting that
// keeps the world pose or the local one, and Euler angles (degrees, Z then X then Y) against
// quaternions.
#include <cmath>

#include "tests/platform/host_fixtures.h"

namespace host_test {
namespace {

using host::Quat;
using host::Vec3;

constexpr float kTol = 1e-4f;

void expect_near(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, kTol) << got.to_string() << " vs " << want.to_string();
  EXPECT_NEAR(got.y, want.y, kTol) << got.to_string() << " vs " << want.to_string();
  EXPECT_NEAR(got.z, want.z, kTol) << got.to_string() << " vs " << want.to_string();
}

// The same rotation: q and -q are one turn.
void expect_same_rotation(Quat a, Quat b) {
  EXPECT_NEAR(std::abs(Quat::dot(a, b)), 1.0f, kTol);
}

// Angles compared on the circle, so 359.99 and 0 are neighbours.
void expect_angle(float got, float want) {
  float d = std::fmod(std::abs(got - want), 360.0f);
  EXPECT_LT(std::min(d, 360.0f - d), 1e-2f) << got << " vs " << want;
}

class Transforms : public HostTest {
 protected:
  // Parent at (10, 0, 0), turned 90 degrees about Y, scaled 2; its child at local (0, 0, 5).
  Transforms()
      : parent(world.create_object("Parent")), child(world.create_object("Child", &parent)) {
    parent.set_position({10, 0, 0});
    parent.set_euler({0, 90, 0});
    parent.set_local_scale({2, 2, 2});
    child.set_local_position({0, 0, 5});
  }
  host::GameObject& parent;
  host::GameObject& child;
};

TEST_F(Transforms, TurningAboutYSendsForwardToTheRight) {
  Quat q = Quat::angle_axis(90, {0, 1, 0});
  expect_near(q * Vec3{0, 0, 1}, {1, 0, 0});
  expect_near(q * Vec3{1, 0, 0}, {0, 0, -1});
  expect_near(parent.forward(), {1, 0, 0});
  expect_near(parent.right(), {0, 0, -1});
  expect_near(parent.up(), {0, 1, 0});
}

TEST_F(Transforms, WorldPoseComposesThroughTheParentChain) {
  expect_near(child.position(), {20, 0, 0});  // 10 + turn(2 * (0, 0, 5))
  child.set_local_euler({0, 45, 0});
  expect_same_rotation(child.rotation(), Quat::from_euler({0, 135, 0}));
  expect_angle(child.euler().y, 135);

  host::GameObject& grandchild = world.create_object("Grandchild", &child);
  grandchild.set_local_position({0, 0, 1});
  Vec3 along = Quat::from_euler({0, 135, 0}) * Vec3{0, 0, 2};
  expect_near(grandchild.position(), Vec3{20, 0, 0} + along);
}

// A watched object is listed once per change of its world pose, by whatever moved it: itself,
// an ancestor, a new parent; objects that stay put and unwatched ones are not listed.
TEST_F(Transforms, WatchedObjectsAreListedOnceWhenTheirWorldPoseMayHaveChanged) {
  host::GameObject& grandchild = world.create_object("Grandchild", &child);
  host::GameObject& still = world.create_object("Still");
  grandchild.set_pose_watched(true);
  still.set_pose_watched(true);
  EXPECT_TRUE(world.take_moved().empty());

  using List = std::vector<host::GameObject*>;
  parent.set_position({0, 0, 0});
  child.set_local_position({0, 0, 1});
  parent.set_euler({0, 0, 0});
  EXPECT_EQ(world.take_moved(), List{&grandchild});
  expect_near(grandchild.position(), {0, 0, 2});  // the kept pose follows the change

  EXPECT_TRUE(world.take_moved().empty());
  child.set_parent(&still);
  EXPECT_EQ(world.take_moved(), List{&grandchild});
  still.set_local_scale({3, 3, 3});
  EXPECT_EQ(world.take_moved(), (List{&still, &grandchild}));
  expect_near(grandchild.lossy_scale(), {6, 6, 6});

  still.set_local_position({1, 0, 0});
  grandchild.set_pose_watched(false);
  EXPECT_EQ(world.take_moved(), List{&still});
  world.destroy(still);
  world.step(1.0 / 60);
  EXPECT_TRUE(world.take_moved().empty());
}

TEST_F(Transforms, RotateSelfTurnsAboutTheObjectsOwnAxesFromWhereItIs) {
  // Tipped forward 30 degrees, then turned about its own (tipped) vertical axis: the heading
  // changes by -90 and the tip goes with the object, unlike a turn about the parent's Y.
  child.set_local_euler({30, 50, 0});
  const Vec3 up_before = child.up();
  child.rotate_self({0, -90, 0});
  expect_same_rotation(child.local_rotation(),
                       Quat::from_euler({30, 50, 0}) * Quat::angle_axis(-90, {0, 1, 0}));
  expect_near(child.up(), up_before);
  child.set_local_euler({0, 50, 0});
  child.rotate_self({0, -90, 0});
  expect_angle(child.local_euler().y, 320);
}

TEST_F(Transforms, SettingAWorldPoseUnderAParentSetsTheMatchingLocalPose) {
  child.set_position({10, 0, 4});
  expect_near(child.local_position(), {-2, 0, 0});
  expect_near(child.position(), {10, 0, 4});
  child.set_rotation(Quat::identity());
  expect_same_rotation(child.local_rotation(), Quat::from_euler({0, -90, 0}));
  expect_same_rotation(child.rotation(), Quat::identity());
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOneAsAsked) {
  host::GameObject& mover = world.create_object("Mover");
  mover.set_position({10, 0, 5});
  mover.set_euler({0, 30, 0});

  mover.set_parent(&parent, /*keep_world_pose=*/true);
  EXPECT_EQ(mover.parent(), &parent);
  expect_near(mover.position(), {10, 0, 5});
  expect_angle(mover.euler().y, 30);
  expect_near(mover.local_position(), {-2.5f, 0, 0});
  expect_angle(mover.local_euler().y, 300);
  expect_near(mover.local_scale(), {0.5f, 0.5f, 0.5f});

  mover.set_parent(nullptr, true);
  expect_near(mover.position(), {10, 0, 5});
  expect_angle(mover.euler().y, 30);
  expect_near(mover.local_scale(), {1, 1, 1});

  mover.set_parent(&parent, /*keep_world_pose=*/false);
  expect_near(mover.local_position(), {10, 0, 5});
  expect_angle(mover.local_euler().y, 30);
  expect_near(mover.position(), {20, 0, -20});  // 10 + turn(2 * (10, 0, 5))
  expect_angle(mover.euler().y, 120);
}

TEST_F(Transforms, ReparentingUnderItsOwnDescendantIsRefused) {
  parent.set_parent(&child);
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(child.parent(), &parent);
}

TEST_F(Transforms, HeadingSurvivesAnEulerRoundTrip) {
  for (float heading : {0.0f, 1.0f, 45.0f, 90.0f, 179.5f, 180.0f, 270.0f, 359.0f, -90.0f, 450.0f}) {
    SCOPED_TRACE(heading);
    Vec3 e = Quat::from_euler({0, heading, 0}).euler();
    expect_angle(e.x, 0);
    expect_angle(e.y, heading);
    expect_angle(e.z, 0);
    EXPECT_GE(e.y, 0.0f);
    EXPECT_LT(e.y, 360.0f);
  }
}

TEST_F(Transforms, EulerAnglesAreAppliedZThenXThenYAndRoundTrip) {
  // Z then X then Y: the Y turn is applied last, in world axes.
  Quat q = Quat::from_euler({30, 60, 10});
  Quat by_hand = Quat::angle_axis(60, {0, 1, 0}) * Quat::angle_axis(30, {1, 0, 0}) *
                 Quat::angle_axis(10, {0, 0, 1});
  expect_same_rotation(q, by_hand);
  for (Vec3 e : {Vec3{30, 60, 10}, Vec3{-20, 200, 300}, Vec3{89, 10, 0}, Vec3{0, 0, 90}}) {
    SCOPED_TRACE(e.to_string());
    Quat back = Quat::from_euler(Quat::from_euler(e).euler());
    expect_same_rotation(back, Quat::from_euler(e));
  }
}

TEST_F(Transforms, SlerpTakesTheShortWayRound) {
  Quat a = Quat::from_euler({0, 350, 0});
  Quat b = Quat::from_euler({0, 10, 0});
  expect_angle(Quat::slerp(a, b, 0.5f).euler().y, 0);
  expect_angle(Quat::slerp(a, b, 0).euler().y, 350);
  expect_angle(Quat::slerp(a, b, 1).euler().y, 10);
}

TEST_F(Transforms, ALookRotationFacesItsForwardWithItsUpTowardsTheGivenUp) {
  const Vec3 cases[] = {{0, 0, 1},  {0, 0, -1},     {1, 0, 0}, {-3, 0, 0}, {1, 1, 1},
                        {0, -2, 5}, {-1, 0.5f, -2}, {0, 1, 0}, {0, -1, 0}};
  for (Vec3 f : cases) {
    SCOPED_TRACE(f.to_string());
    Quat q = Quat::look_rotation(f);
    EXPECT_NEAR(std::abs(Quat::dot(q, q)), 1.0f, kTol);
    expect_near(q * Vec3{0, 0, 1}, f * (1 / f.length()));
    // Level: the right axis stays horizontal and up never points down.
    if (std::abs(f.x) + std::abs(f.z) > 0) {
      EXPECT_NEAR((q * Vec3{1, 0, 0}).y, 0, kTol);
      EXPECT_GT((q * Vec3{0, 1, 0}).y, 0);
    }
  }
  expect_same_rotation(Quat::look_rotation({1, 0, 0}), Quat::from_euler({0, 90, 0}));
  expect_same_rotation(Quat::look_rotation({0, 0, 0}), Quat::identity());
}

TEST_F(Transforms, MoveTowardsStepsAtMostTheDistanceAndLandsExactly) {
  expect_near(Vec3::move_towards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0});
  EXPECT_EQ(Vec3::move_towards({0, 0, 0}, {3, 4, 0}, 5), (Vec3{3, 4, 0}));
  EXPECT_EQ(Vec3::move_towards({0, 0, 0}, {3, 4, 0}, 7), (Vec3{3, 4, 0}));
  EXPECT_EQ(Vec3::move_towards({1, 1, 1}, {1, 1, 1}, 0), (Vec3{1, 1, 1}));
  EXPECT_NEAR(Vec3::angle({0, 0, 1}, {1, 0, 1}), 45.0f, kTol);
  EXPECT_NEAR(Vec3::angle({0, 0, 1}, {0, 0, -3}), 180.0f, kTol);
  EXPECT_EQ(Vec3::angle({0, 0, 1}, {}), 0.0f);
}

}  // namespace
}  // namespace host_test
