// The two cut-scene triggers: the view goes to the scene camera while a vehicle is held, its
// camera or barrier animation starts on time, and the view comes back at 6 s.
#include "objectives/barrier_open.h"
#include "objectives/level6_cinematics.h"
#include "scenery_fixture.h"

namespace parking_test {
namespace {

class CutScene : public SceneryTest {
 protected:
  CutScene() {
    camera = &make_animated("CutSceneCamera", "Fly Over");
    truck = &make_vehicle("Truck");
    // The pose lies away from where the truck is built, so a truck that was put there can be told
    // from one that stayed.
    pose = &world.create_object("TruckPose", level);
    pose->set_position({30, 0, 40});
    pose->set_euler({0, 90, 0});
  }

  // Looks at one moment and steps no frame, so a test can call it both right after the touch and
  // one frame before the scene ends.
  void expect_in_cut_scene() {
    EXPECT_FALSE(shown(*main_camera));
    EXPECT_FALSE(shown(*m->MainCarControll));
    EXPECT_TRUE(shown(*camera));
    EXPECT_TRUE(body(*truck).is_kinematic);
  }
  void expect_back() {
    EXPECT_TRUE(shown(*main_camera));
    EXPECT_TRUE(shown(*m->MainCarControll));
    EXPECT_FALSE(shown(*camera));
    EXPECT_FALSE(body(*truck).is_kinematic);
  }

  host::GameObject* camera = nullptr;
  host::GameObject* truck = nullptr;
  host::GameObject* pose = nullptr;
};

class SixthLevel : public CutScene {
 protected:
  SixthLevel() {
    trigger = &make_trigger("CinematicsTrigger");
    script = &trigger->add_component<Level6Cinematics>();
    script->Cut_Scene_Camera = camera;
    script->Truck = truck;
    script->Truck_Transform = pose;
    start();
  }
  host::GameObject* trigger = nullptr;
  Level6Cinematics* script = nullptr;
};

TEST_F(SixthLevel, PlaysSixSecondsWithTheCameraMoveFromOneSecondThenReposesTheTruck) {
  touch(*trigger);
  expect_in_cut_scene();
  EXPECT_FALSE(collider_on(*trigger));
  // Three frames of 0.25 s end at 0.75 s with the animator still off; the fourth, at 1 s, turns it
  // on. Nineteen more reach 5.75 s, and the 24th ends the scene at 6 s.
  seconds(0.75);
  EXPECT_FALSE(animator(*camera).enabled());
  seconds(0.25);
  EXPECT_TRUE(animator(*camera).enabled());
  EXPECT_EQ(animator(*camera).state, "Fly Over");
  seconds(4.75);
  expect_in_cut_scene();
  // The pose is applied with the return at 6 s, so one frame earlier the truck must still be
  // elsewhere.
  EXPECT_NE(truck->position().x, 30);
  seconds(0.25);
  expect_back();
  EXPECT_NEAR(truck->position().x, 30, 1e-4);
  EXPECT_NEAR(truck->position().z, 40, 1e-4);
  EXPECT_NEAR(truck->euler().y, 90, 1e-2);
  // gtest evaluates what follows << only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(SixthLevel, ASecondPlayerEntryDoesNothingForItsColliderIsOff) {
  drive_into(*trigger);
  ASSERT_FALSE(shown(*main_camera));
  seconds(6);
  expect_back();
  drive_away();
  drive_into(*trigger);
  // The view checks alone would miss a scene that was scheduled but not yet visible; no pending
  // call shows that the entry never ran.
  EXPECT_FALSE(script->is_invoking());
  EXPECT_TRUE(shown(*main_camera));
  EXPECT_FALSE(shown(*camera));
  EXPECT_FALSE(body(*truck).is_kinematic);
}

TEST_F(SixthLevel, AMissingTruckStopsTheEntryAfterTheViewChangedWithOneError) {
  script->Truck.reset();
  touch(*trigger);
  EXPECT_FALSE(shown(*main_camera));
  EXPECT_TRUE(shown(*camera));
  EXPECT_FALSE(collider_on(*trigger));  // done before the truck was needed
  EXPECT_FALSE(script->is_invoking());  // the schedules came after it
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("Level6Cinematics.Truck"), std::string::npos) << errors()[0];
}

class Barrier : public CutScene {
 protected:
  Barrier() {
    trigger = &make_trigger("Barrier");
    // The animator that opens the barrier belongs to the trigger object itself and is not handed
    // over in a field. It starts disabled so that the test can see the moment it is enabled.
    auto& own = trigger->add_component<host::Animator>();
    own.default_state = "Open";
    own.set_enabled(false);
    script = &trigger->add_component<BarrierOpen>();
    script->Cut_Scene_Camera = camera;
    script->Car = truck;
    start();
  }
  host::GameObject* trigger = nullptr;
  BarrierOpen* script = nullptr;
};

TEST_F(Barrier, OpensAtThreeSecondsAndGivesTheViewBackAtSixWithoutReposing) {
  host::Vec3 before = truck->position();
  touch(*trigger);
  expect_in_cut_scene();
  EXPECT_FALSE(collider_on(*trigger));
  seconds(2.75);
  EXPECT_FALSE(animator(*trigger).enabled());
  seconds(0.25);
  EXPECT_TRUE(animator(*trigger).enabled());
  EXPECT_EQ(animator(*trigger).state, "Open");
  seconds(2.75);
  expect_in_cut_scene();
  seconds(0.25);
  expect_back();
  EXPECT_EQ(truck->position(), before);
  EXPECT_FALSE(animator(*camera).enabled());  // the barrier's camera is not animated
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(Barrier, ABarrierWithoutItsAnimatorLogsOneErrorAndStillGivesTheViewBack) {
  host::GameObject& bare = make_trigger("BareBarrier");
  auto& s = bare.add_component<BarrierOpen>();
  s.Cut_Scene_Camera = camera;
  s.Car = truck;
  // This barrier was added after start() had run, so it gets a frame of its own before the touch.
  world.step(kFrame);
  touch(bare);
  // Runs through the opening at 3 s, which fails for want of an Animator, to the return at 6 s,
  // which that failure does not cancel.
  seconds(6);
  expect_back();
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("has no Animator"), std::string::npos) << errors()[0];
}

}  // namespace
}  // namespace parking_test
