// The small companions: the direction arrow (heading only, ten times a second of game time), the
// camera distance for a level, the fork and mast of the forklift.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "core/ui_game_manager.h"
#include "platform/host/world.h"
#include "platform/vehicle_kit/vehicle_camera.h"
#include "vehicles/camera_distance.h"
#include "vehicles/car_dummy_on.h"
#include "vehicles/fork_buttons.h"
#include "vehicles/fork_controller.h"
#include "vehicles/lookat_target.h"

namespace vehicles_test {
namespace {

using host::Vec3;

constexpr double kStep = 0.02;

float heading_to(Vec3 from, Vec3 to) {
  float deg = std::atan2(to.x - from.x, to.z - from.z) * 180 / std::numbers::pi_v<float>;
  return deg < 0 ? deg + 360 : deg;
}

class ArrowTest : public ::testing::Test {
 protected:
  host::World world;
  host::GameObject* arrow = nullptr;
  host::GameObject* target = nullptr;
  host::GameObject* dummy = nullptr;

  ArrowTest() {
    auto& vehicle = world.create_object("Vehicle");
    vehicle.set_position({5, 0, 5});
    vehicle.set_euler({0, 30, 0});
    arrow = &world.create_object("Arrow", &vehicle);
    arrow->set_local_position({0, 3, 0});
    dummy = &world.create_object("Dummy", &vehicle);  // beside the arrow, as content puts it
    dummy->set_local_position({0, 3, 0});
    target = &world.create_object("Marker");
    auto& look = arrow->add_component<LookatTarget>();
    look.Target = target;
    look.DummyArrow = dummy;
  }
  // The arrow's heading in the world, and its local pitch and roll.
  float world_heading() const { return arrow->euler().y; }
};

TEST_F(ArrowTest, TurnsOnlyAboutItsVerticalAxisWhereverTheTargetIs) {
  struct Case {
    const char* name;
    Vec3 at;
  };
  const std::array<Case, 4> cases{{{"level, ahead right", {20, 3, 30}},
                                   {"far above", {5, 400, -10}},
                                   {"far below", {-30, -200, 5}},
                                   {"behind", {5, 3, -50}}}};
  world.run_frames(1, kStep);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    target->set_position(k.at);
    world.run_seconds(0.1, kStep);
    Vec3 local = arrow->local_euler();
    EXPECT_NEAR(local.x, 0.0f, 1e-4f);
    EXPECT_NEAR(local.z, 0.0f, 1e-4f);
    float want = heading_to(arrow->position(), k.at);
    float got = world_heading();
    float diff = std::fmod(std::abs(got - want) + 180.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(diff, 0.0f, 0.05f) << "heading " << got << " want " << want;
  }
}

TEST_F(ArrowTest, TurnsAtMostEveryTenthOfASecondOfGameTimeAndPausesWithTheGame) {
  target->set_position({5, 3, 50});  // straight north of the arrow
  world.run_frames(1, kStep);        // started: the first turn comes 0.1 s later
  const float before = world_heading();
  world.run_frames(4, kStep);  // 0.08 s: not yet
  EXPECT_EQ(world_heading(), before);
  world.run_frames(1, kStep);
  EXPECT_NEAR(world_heading(), 0.0f, 0.05f);

  // Moved just after a turn, it waits for the next one.
  target->set_position({50, 3, 8});  // east
  world.run_frames(4, kStep);
  EXPECT_NEAR(world_heading(), 0.0f, 0.05f);
  world.run_frames(1, kStep);
  EXPECT_NEAR(world_heading(), heading_to(arrow->position(), target->position()), 0.05f);

  // At time scale 0 it stands; back at 1 it turns again.
  world.set_time_scale(0);
  target->set_position({-50, 3, 8});  // west
  const float paused = world_heading();
  world.run_seconds(1, kStep);
  EXPECT_EQ(world_heading(), paused);
  world.set_time_scale(1);
  world.run_seconds(0.1, kStep);
  EXPECT_NEAR(world_heading(), heading_to(arrow->position(), target->position()), 0.05f);
}

TEST_F(ArrowTest, AMissingTargetStopsEachTurnWithOneErrorAndTheNextTurnTriesAgain) {
  world.run_frames(1, kStep);
  arrow->get_component<LookatTarget>()->Target = nullptr;
  world.run_seconds(0.3, kStep);
  EXPECT_EQ(world.log().error_count(), 3u);
  EXPECT_TRUE(world.log().contains("LookatTarget.Target is not set"));
  target->set_position({50, 3, 5});
  arrow->get_component<LookatTarget>()->Target = target;
  world.run_seconds(0.1, kStep);
  EXPECT_EQ(world.log().error_count(), 3u);
  EXPECT_NEAR(world_heading(), 90.0f, 0.05f);
}

class CameraDistanceTest : public ::testing::Test {
 protected:
  host::World world;
  vehicle_kit::VehicleCamera* camera = nullptr;
  UIGame_Manager* manager = nullptr;

  CameraDistanceTest() {
    UIGame_Manager::instance = nullptr;
    auto& cam = world.create_object("MainCamera");
    camera = &cam.add_component<vehicle_kit::VehicleCamera>();
    camera->follow_distance = 8;
    camera->follow_height = 3;
    // The manager's own start is not under test: only its instance and VehicleCam are read.
    auto& holder = world.create_inactive("Manager");
    manager = &holder.add_component<UIGame_Manager>();
  }
  ~CameraDistanceTest() override { UIGame_Manager::instance = nullptr; }

  void place(float distance, float height) {
    auto& o = world.create_object("Level Camera Distance");
    auto& c = o.add_component<CameraDistance>();
    c._Distance = distance;
    c._Height = height;
  }
};

TEST_F(CameraDistanceTest, SetsTheKitCameraDistanceAndHeightOnceAtStart) {
  UIGame_Manager::instance = manager;
  manager->VehicleCam = camera;
  place(14, 6.5f);
  world.run_frames(1, kStep);
  EXPECT_EQ(camera->follow_distance, 14.0f);
  EXPECT_EQ(camera->follow_height, 6.5f);
  camera->follow_distance = 9;  // once only: later changes are left alone
  world.run_frames(10, kStep);
  EXPECT_EQ(camera->follow_distance, 9.0f);
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(CameraDistanceTest, WithoutTheManagerOrItsKitCameraTheStartLogsOneErrorAndChangesNothing) {
  place(14, 6.5f);  // no manager at all
  world.run_frames(1, kStep);
  EXPECT_EQ(world.log().error_count(), 1u);
  EXPECT_TRUE(world.log().contains("UIGame_Manager.instance is not set"));

  UIGame_Manager::instance = manager;  // a manager whose MainCamera had no kit camera
  place(20, 9);
  world.run_frames(1, kStep);
  EXPECT_EQ(world.log().error_count(), 2u);
  EXPECT_TRUE(world.log().contains("UIGame_Manager.VehicleCam is not set"));
  EXPECT_EQ(camera->follow_distance, 8.0f);
  EXPECT_EQ(camera->follow_height, 3.0f);
}

TEST(CarDummyOnTest, HoldsItsReferenceAndDoesNothing) {
  host::World world;
  auto& dummy = world.create_object("Car Dummy");
  auto& c = world.create_object("Holder").add_component<CarDummyOn>();
  c.CarDummy = &dummy;
  world.run_seconds(1, kStep);
  EXPECT_EQ(c.CarDummy.try_get(), &dummy);
  EXPECT_TRUE(world.log().lines().empty());
}

// ---- the forklift -------------------------------------------------------------------------

class ForkTest : public ::testing::Test {
 protected:
  host::World world;
  host::GameObject* fork = nullptr;
  host::GameObject* mast = nullptr;
  ForkController* c = nullptr;

  // Fork from 0 to 2, mast from 0 to 1.2; the mast follows above fork height 1. One unit a
  // second: 0.02 a step.
  ForkTest() {
    auto& lift = world.create_object("Forklift");
    lift.set_euler({0, 90, 0});  // moves are in the parent's space, whatever its heading
    mast = &world.create_object("Mast", &lift);
    fork = &world.create_object("Fork", &lift);
    c = &lift.add_component<ForkController>();
    c->fork = fork;
    c->mast = mast;
    c->speedTranslate = 1;
    c->minY = {0, 0, 1};
    c->maxY = {0, 2, 1};
    c->minYmast = {0, 0, 0};
    c->maxYmast = {0, 1, 0};
    world.run_frames(1, kStep);  // started
  }
  void hold(bool up, bool down) {
    host::Input& in = world.input();
    up ? in.press_key("PageUp") : in.release_key("PageUp");
    down ? in.press_key("PageDown") : in.release_key("PageDown");
  }
};

TEST_F(ForkTest, OneStepMovesTheForkAndOnlyOverTheUpperTravelTheMast) {
  struct Case {
    const char* name;
    float fork_y, mast_y;
    bool up, down;
    float want_fork_y, want_mast_y;
    bool mast_moves;
  };
  const std::array<Case, 10> cases{{
      {"no key", 1.5f, 0.5f, false, false, 1.5f, 0.5f, true},
      {"up, below the mast height: the fork alone", 0.5f, 0, true, false, 0.52f, 0, false},
      {"up, over the mast height: both", 1.5f, 0.5f, true, false, 1.52f, 0.52f, true},
      {"up, exactly at the mast height: the mast stays", 1, 0, true, false, 1.02f, 0, false},
      {"down from the very top: the fork alone", 2, 1, false, true, 1.98f, 1, false},
      {"down, over the mast height: both", 1.5f, 0.5f, false, true, 1.48f, 0.48f, true},
      {"up, nearly at the top: stops exactly there", 1.99f, 0.5f, true, false, 2, 0.52f, true},
      {"up, at the top: stays", 2, 1, true, false, 2, 1, false},
      {"down, nearly at the bottom: stops exactly there", 0.01f, 0, false, true, 0, 0, false},
      {"both keys, mid travel: back where it started", 1.5f, 0.5f, true, true, 1.5f, 0.5f, true},
  }};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    fork->set_local_position({0, k.fork_y, 1});
    mast->set_local_position({0, k.mast_y, 0});
    hold(k.up, k.down);
    world.run_frames(1, kStep);
    EXPECT_EQ(c->mastMoveTrue, k.mast_moves);
    EXPECT_NEAR(fork->local_position().y, k.want_fork_y, 1e-5f);
    EXPECT_NEAR(mast->local_position().y, k.want_mast_y, 1e-5f);
    EXPECT_NEAR(fork->local_position().z, 1.0f, 1e-6f);
  }
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(ForkTest, BothKeysHeldEndWhereTheyStartedUnlessTheWayUpWasCutAtTheTop) {
  fork->set_local_position({0, 1.99f, 1});
  mast->set_local_position({0, 0.99f, 0});
  hold(true, true);
  world.run_frames(1, kStep);
  // Up stopped at 2 after 0.01, down went the full 0.02: 1.98. The mast: up to 1 (cut), down 0.02.
  EXPECT_NEAR(fork->local_position().y, 1.98f, 1e-5f);
  EXPECT_NEAR(mast->local_position().y, 0.98f, 1e-5f);
}

TEST_F(ForkTest, FromTheTopTheMastFollowsFromTheStepAfterTheForkLeftIt) {
  c->maxYmast = {0, 1.01f, 0};  // off the fork's 0.02 grid, so the last shared step is plain
  fork->set_local_position({0, 2, 1});
  mast->set_local_position({0, 1.01f, 0});
  hold(false, true);
  world.run_frames(1, kStep);
  EXPECT_NEAR(mast->local_position().y, 1.01f, 1e-6f);
  world.run_frames(1, kStep);
  EXPECT_NEAR(fork->local_position().y, 1.96f, 1e-5f);
  EXPECT_NEAR(mast->local_position().y, 0.99f, 1e-5f);
  // Held on, both travel down while the fork is above 1.01 (from 1.98 to 1.02: 49 steps), then
  // the fork alone.
  world.run_seconds(2, kStep);
  EXPECT_NEAR(fork->local_position().y, 0.0f, 1e-5f);
  EXPECT_NEAR(mast->local_position().y, 1.01f - 49 * 0.02f, 1e-4f);
}

TEST_F(ForkTest, AForkOffTheLineConvergesOntoItInAllThreeCoordinates) {
  fork->set_local_position({0.3f, 0.5f, 1.4f});
  hold(true, false);
  world.run_seconds(3, kStep);
  EXPECT_EQ(fork->local_position(), c->maxY);  // landed exactly
}

TEST_F(ForkTest, AMissingMastStopsTheStepAfterTheForkMovedAndOnlyWhenTheMastWouldMove) {
  c->mast = nullptr;
  fork->set_local_position({0, 0.5f, 1});
  hold(true, false);
  world.run_frames(1, kStep);
  EXPECT_EQ(world.log().error_count(), 0u);  // below the mast height the mast is not needed
  fork->set_local_position({0, 1.5f, 1});
  world.run_frames(1, kStep);
  EXPECT_EQ(world.log().error_count(), 1u);
  EXPECT_TRUE(world.log().contains("ForkController.mast is not set"));
  EXPECT_NEAR(fork->local_position().y, 1.52f, 1e-5f);
}

// The touch buttons: shown only for a forklift, each press a half-second hold of its key.
class ForkButtonsTest : public ForkTest {
 protected:
  ForkButtons* buttons = nullptr;
  host::GameObject* up = nullptr;
  host::GameObject* down = nullptr;
  vehicle_kit::VehicleCamera* camera = nullptr;
  host::GameObject* car = nullptr;

  ForkButtonsTest() {
    car = &world.create_object("Car");
    camera = &world.create_object("MainCamera").add_component<vehicle_kit::VehicleCamera>();
    camera->target = fork->parent();  // the forklift
    auto& controls = world.create_object("MainCarControll");
    auto& holder = world.create_object("Fork", &controls);
    buttons = &holder.add_component<ForkButtons>();
    up = &world.create_inactive("Fork Up", &holder);
    down = &world.create_inactive("Fork Down", &holder);
    buttons->ForkUpButton = up;
    buttons->ForkDownButton = down;
    world.run_frames(1, kStep);
  }
};

TEST_F(ForkButtonsTest, ShowOnlyWhileThePlayersVehicleIsAForklift) {
  world.run_frames(1, kStep);
  EXPECT_TRUE(up->active_self());
  EXPECT_TRUE(down->active_self());
  camera->target = car;
  world.run_frames(1, kStep);
  EXPECT_FALSE(up->active_self());
  EXPECT_FALSE(down->active_self());
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(ForkButtonsTest, EachPressHoldsItsKeyForHalfASecondAndTheForkMovesByItsOwnRule) {
  fork->set_local_position({0, 0, 1});
  buttons->ForkUp();
  world.run_seconds(1, kStep);
  EXPECT_FALSE(world.input().key("PageUp"));
  EXPECT_NEAR(fork->local_position().y, 0.5f, 0.021f);  // 0.5 s at one unit a second

  buttons->ForkUp();
  world.run_seconds(0.2, kStep);
  buttons->ForkDown();  // lets go of Page Up at once
  EXPECT_FALSE(world.input().key("PageUp"));
  EXPECT_TRUE(world.input().key("PageDown"));
  world.run_seconds(0.3, kStep);
  EXPECT_TRUE(world.input().key("PageDown"));  // its own half second, not the first press's
  world.run_seconds(0.3, kStep);
  EXPECT_FALSE(world.input().key("PageDown"));
  EXPECT_NEAR(fork->local_position().y, 0.7f - 0.5f, 0.05f);
}

}  // namespace
}  // namespace vehicles_test
