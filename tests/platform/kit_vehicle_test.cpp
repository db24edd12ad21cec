// The vehicle kit: a car on its wheels, its inputs and speed, the player's vehicle and input,
// the upright reset, "All Audio Sources" and the control scheme.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/host/audio.h"
#include "platform/vehicle_kit/vehicle_kit.h"
#include "tests/platform/physics_fixtures.h"

namespace physics_test {
namespace {

using host::Vec3;
using physics::WheelCollider;
using vehicle_kit::VehicleController;

class KitTest : public PhysicsTest {
 protected:
  std::vector<WheelCollider*> wheels_of(host::GameObject& car) {
    std::vector<WheelCollider*> out;
    for (auto& c : car.children()) {
      if (auto* w = c->get_component<WheelCollider>()) out.push_back(w);
    }
    return out;
  }
};

TEST_F(KitTest, VehicleSettlesOnItsWheelsAndReportsGroundContact) {
  ground();
  auto& c = kit_vehicle("Car", {0, 0.3f, 0});
  for (WheelCollider* w : wheels_of(c)) {
    EXPECT_EQ(w->attached_rigid_body(), &rb(c));  // known before the first step, for starts
  }
  seconds(2);
  EXPECT_GT(c.position().y, 0.0f);  // the body box (from y + 0.5) stays clear of the ground
  EXPECT_LT(c.position().y, 0.2f);
  EXPECT_LT(car(c).speed(), 0.1f);
  for (WheelCollider* w : wheels_of(c)) {
    EXPECT_TRUE(w->is_grounded());
    physics::WheelHit hit = w->ground_hit();
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_GT(hit.force, 2000.0f);  // about a quarter of the car's weight each
    EXPECT_EQ(hit.forward_slip, 0.0f);
    Vec3 p;
    host::Quat r;
    w->get_world_pose(p, r);
    EXPECT_NEAR(p.y, w->radius, 0.01f);  // the wheel stands on the ground
  }

  c.set_position({0, 20, 0});
  steps(1);
  for (WheelCollider* w : wheels_of(c)) {
    EXPECT_FALSE(w->is_grounded());
    EXPECT_EQ(w->ground_hit().normal, (Vec3{}));
    Vec3 p;
    host::Quat r;
    w->get_world_pose(p, r);
    Vec3 mount = w->game_object().position();
    EXPECT_NEAR(mount.y - p.y, w->suspension_distance, 1e-4f);  // hanging fully out
  }
}

TEST_F(KitTest, AcceleratesAtFullThrottleReportingKmhAndStopsUnderBrake) {
  ground();
  auto& c = kit_vehicle("Car", {0, 0.1f, 0});
  seconds(1);
  car(c).throttle_input = 1;
  float last = 0;
  for (int s = 1; s <= 3; ++s) {
    seconds(1);
    EXPECT_GT(car(c).speed(), last + 5) << "second " << s;
    last = car(c).speed();
  }
  EXPECT_NEAR(car(c).speed(), rb(c).velocity().length() * 3.6f, 1e-3f);
  EXPECT_NEAR(car(c).forward_speed(), car(c).speed(), 0.1f);
  EXPECT_GT(car(c).speed(), 30.0f);
  EXPECT_GT(c.position().z, 10.0f);
  EXPECT_NEAR(c.position().x, 0.0f, 0.05f);

  car(c).set_inputs(0, 1, 0, 0);
  seconds(3);
  EXPECT_LT(car(c).speed(), 0.5f);
  Vec3 stopped = c.position();
  seconds(2);
  EXPECT_LT(car(c).speed(), 0.5f);  // held, not reversing
  EXPECT_LT((c.position() - stopped).length(), 0.05f);
  EXPECT_LT(wheels_of(c)[0]->ground_hit().forward_slip, 0.5f);
}

// Off the throttle a vehicle stops within a few seconds, as a real one in gear does, and the
// foot brake stops it within about one and a half; neither leaves it creeping.
struct Slowing {
  const char* name;
  float throttle, brake;
  double at_least, at_most;  // seconds from 20 km/h to a stop
};
class SlowingDown : public KitTest, public ::testing::WithParamInterface<Slowing> {};

TEST_P(SlowingDown, FromTwentyKmhTheVehicleStopsInTime) {
  const Slowing c = GetParam();
  ground();
  auto& v = kit_vehicle("Car", {0, 0.1f, 0});
  seconds(1);
  car(v).throttle_input = 1;
  for (int i = 0; i < 500 && car(v).speed() < 20; ++i) steps(1);
  ASSERT_GE(car(v).speed(), 20.0f);
  car(v).set_inputs(c.throttle, c.brake, 0, 0);
  double t = 0;
  while (t < 20 && car(v).speed() > 0.5f) {
    steps(1);
    t += kStep;
  }
  EXPECT_GE(t, c.at_least);
  EXPECT_LE(t, c.at_most);
  Vec3 stopped = v.position();
  seconds(2);
  EXPECT_LT((v.position() - stopped).length(), 0.1f);  // held, not creeping or reversing
}

INSTANTIATE_TEST_SUITE_P(Cases, SlowingDown,
                         ::testing::Values(Slowing{"coasting", 0, 0, 1.5, 4.0},
                                           Slowing{"braking", 0, 1, 0.3, 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, AtWalkingPaceALightThrottleCreepsAndLettingGoStopsAtOnce) {
  ground();
  auto& v = kit_vehicle("Car", {0, 0.1f, 0});
  seconds(1);
  car(v).throttle_input = 0.1f;
  seconds(3);
  EXPECT_GT(car(v).speed(), 1.0f);  // the lightest throttle moves it
  car(v).throttle_input = 0.2f;
  for (int i = 0; i < 500 && car(v).speed() < 5; ++i) steps(1);
  ASSERT_GE(car(v).speed(), 5.0f);
  car(v).throttle_input = 0;
  seconds(1);
  EXPECT_LT(car(v).speed(), 0.5f);
  Vec3 stopped = v.position();
  seconds(1);
  EXPECT_LT((v.position() - stopped).length(), 0.05f);
}

TEST_F(KitTest, AVehicleThatFallsOffTheGroundIsPutBackOnTheRoad) {
  ground({20, 1, 20});  // ends 10 units ahead
  auto& v = kit_vehicle("Car", {0, 0.1f, 0});
  auto& dropped = kit_vehicle("Dropped", {5, 14, 0});  // lands from above the reset depth
  auto& posed = kit_vehicle("Posed", {-5, -30, 0});    // held under the ground by a script
  rb(posed).is_kinematic = true;
  seconds(1);
  car(v).throttle_input = 1;
  for (int i = 0; i < 500 && v.position().y > -1; ++i) steps(1);
  ASSERT_LT(v.position().y, -1.0f);  // over the edge
  car(v).throttle_input = 0;
  seconds(3);
  EXPECT_GT(v.position().y, 0.0f);
  EXPECT_LT(v.position().y, 0.3f);
  EXPECT_LT(v.position().z, 7.0f);  // on the ground again, short of its edge
  EXPECT_GT(v.position().z, 2.0f);
  EXPECT_GT(v.up().y, 0.99f);
  EXPECT_LT(car(v).speed(), 0.5f);
  EXPECT_TRUE(world.log().contains("Car fell off the ground and is back on the road"));
  Vec3 road;
  EXPECT_TRUE(car(v).road_position(road));

  EXPECT_LT(dropped.position().y, 0.3f);  // it landed where it fell
  EXPECT_GT(dropped.position().y, 0.0f);
  EXPECT_EQ(posed.position().y, -30.0f);
  EXPECT_FALSE(car(posed).road_position(road));
}

TEST_F(KitTest, SteeringRightTurnsTheVehicleRight) {
  ground();
  auto& c = kit_vehicle("Car", {0, 0.1f, 0});
  car(c).set_inputs(0.5f, 0, 0, 1);
  seconds(2);
  EXPECT_GT(c.position().x, 0.5f);
  float heading = c.euler().y;
  EXPECT_GT(heading, 10.0f);
  EXPECT_LT(heading, 180.0f);
  EXPECT_NEAR(wheels_of(c)[0]->steer_angle, car(c).max_steer_angle, 1e-5f);
  EXPECT_EQ(wheels_of(c)[2]->steer_angle, 0.0f);  // rear wheels do not steer
}

struct DriveCase {
  vehicle_kit::Drive drive;
  bool front_driven, rear_driven;
};
class Drives : public KitTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(Drives, ThrottleReachesTheDrivenWheelsAndTheHandbrakeTheRearOnes) {
  ground();
  auto& c = kit_vehicle("Car", {0, 0.1f, 0});
  car(c).drive = static_cast<int>(GetParam().drive);
  car(c).set_inputs(0.5f, 0, 1, 0);
  steps(2);               // components start after the first frame's physics step
  auto w = wheels_of(c);  // front left, front right, rear left, rear right
  float motor = 0.5f * car(c).motor_torque;
  EXPECT_EQ(w[0]->motor_torque, GetParam().front_driven ? motor : 0.0f);
  EXPECT_EQ(w[3]->motor_torque, GetParam().rear_driven ? motor : 0.0f);
  EXPECT_EQ(w[1]->brake_torque, 0.0f);
  EXPECT_EQ(w[2]->brake_torque, car(c).handbrake_torque);
}

INSTANTIATE_TEST_SUITE_P(Each, Drives,
                         ::testing::Values(DriveCase{vehicle_kit::Drive::kFront, true, false},
                                           DriveCase{vehicle_kit::Drive::kRear, false, true},
                                           DriveCase{vehicle_kit::Drive::kAll, true, true}));

TEST_F(KitTest, VehicleDrivenIntoATriggerDeliversOneEntryToEachSide) {
  ground();
  auto& c = kit_vehicle("Car", {0, 0.1f, 0});
  auto& goal = trigger("Goal", {0, 1, 30}, {6, 3, 4}, "ParkPoint");
  auto& at_goal = goal.add_component<ContactLog>();
  auto& at_car = c.add_component<ContactLog>();
  car(c).throttle_input = 1;
  seconds(10);
  ASSERT_EQ(at_goal.triggers(), 1);
  ASSERT_EQ(at_car.triggers(), 1);
  EXPECT_EQ(at_goal.entries[0].object, &c);
  EXPECT_EQ(at_goal.entries[0].tag, "Player");
  EXPECT_EQ(at_car.entries[0].object, &goal);
  EXPECT_EQ(at_car.entries[0].tag, "ParkPoint");
  EXPECT_EQ(at_car.collisions(), 0);  // the wheels carry it; the body never touches the ground
}

TEST_F(KitTest, UprightResetKeepsTheHeadingRaisesByThreeAndClearsTheTimer) {
  ground();
  auto& c = kit_vehicle("Car", {3, 2, 4});
  c.set_euler({0, 37, 180});
  car(c).reset_upright();
  EXPECT_EQ(c.position(), (Vec3{3, 5, 4}));
  host::Quat want = host::Quat::from_euler({0, 37, 0});
  EXPECT_NEAR(std::abs(host::Quat::dot(c.rotation(), want)), 1.0f, 1e-5f);
  EXPECT_EQ(car(c).upside_down_time(), 0.0f);
}

TEST_F(KitTest, VehicleLeftUpsideDownIsPutBackOnItsWheels) {
  ground();
  auto& c = kit_vehicle("Car", {0, 2.5f, 0});
  c.set_euler({0, 90, 180});
  auto& posed = kit_vehicle("Posed", {10, 3, 0});  // held upside down by a script
  posed.set_euler({0, 0, 180});
  rb(posed).is_kinematic = true;
  seconds(2);
  EXPECT_LT(c.up().y, -0.9f);
  EXPECT_GT(car(c).upside_down_time(), 1.0f);
  seconds(3);  // the default 4 s have passed: reset, dropped and settled
  EXPECT_GT(c.up().y, 0.99f);
  EXPECT_LT(car(c).upside_down_time(), 1.0f);
  EXPECT_NEAR(c.euler().y, 90.0f, 1.0f);
  EXPECT_LT(posed.up().y, -0.99f);
  EXPECT_EQ(car(posed).upside_down_time(), 0.0f);
}

struct Reach {
  const char* name;
  bool controls_shown, can_control, is_target;
  bool follows;
};
class PlayerInput : public KitTest, public ::testing::WithParamInterface<Reach> {};

TEST_P(PlayerInput, ReachesOnlyTheControllablePlayerVehicleWhileControlsAreShown) {
  const Reach r = GetParam();
  auto& a = kit_vehicle("A", {0, 0.1f, 0});
  auto& b = kit_vehicle("B", {10, 0.1f, 0});
  auto& cam = kit_camera(r.is_target ? a : b);
  EXPECT_EQ(vehicle_kit::player_vehicle(world), r.is_target ? &a : &b);
  EXPECT_EQ(cam.target_controller(), &car(r.is_target ? a : b));
  controls().set_active(r.controls_shown);
  car(a).can_control = r.can_control;
  world.input().set_axis("Vertical", 0.75f);
  world.input().set_axis("Horizontal", -0.5f);
  world.input().press_key("Space");
  steps(2);  // components start after the first frame's physics step
  EXPECT_EQ(car(a).throttle_input, r.follows ? 0.75f : 0.0f);
  EXPECT_EQ(car(a).steer_input, r.follows ? -0.5f : 0.0f);
  EXPECT_EQ(car(a).handbrake_input, r.follows ? 1.0f : 0.0f);
  EXPECT_EQ(car(a).is_player_vehicle(), r.is_target);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerInput,
                         ::testing::Values(Reach{"all", true, true, true, true},
                                           Reach{"controls_hidden", false, true, true, false},
                                           Reach{"cannot_control", true, false, true, false},
                                           Reach{"not_the_player", true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, HidingTheControlsReleasesThePlayersInputButKeepsDirectWrites) {
  ground();
  auto& a = kit_vehicle("A", {0, 0.1f, 0});
  kit_camera(a);
  auto& pad = controls();
  world.input().set_axis("Vertical", 1);
  steps(2);
  EXPECT_EQ(car(a).throttle_input, 1.0f);

  // A script writes the handbrake, then hides the controls, in one handler: its write stays, the
  // player's throttle goes.
  car(a).handbrake_input = 1;
  pad.set_active(false);
  steps(1);
  EXPECT_EQ(car(a).throttle_input, 0.0f);
  EXPECT_EQ(car(a).handbrake_input, 1.0f);

  // Written while the controls are hidden, inputs stay in force.
  car(a).set_inputs(0.4f, 0, 0, 0.2f);
  seconds(1);
  EXPECT_EQ(car(a).throttle_input, 0.4f);
  EXPECT_EQ(car(a).steer_input, 0.2f);
  EXPECT_GT(car(a).speed(), 1.0f);

  // Shown again, the player's input takes over (the stick is let go by now).
  world.input().set_axis("Vertical", 0);
  pad.set_active(true);
  steps(1);
  EXPECT_EQ(car(a).throttle_input, 0.0f);
  EXPECT_EQ(car(a).steer_input, 0.0f);
}

TEST_F(KitTest, PlayerBrakesWithTheBackwardAxisWhileRollingAndReversesOnceStopped) {
  ground();
  auto& a = kit_vehicle("A", {0, 0.1f, 0});
  kit_camera(a);
  controls();
  world.input().set_axis("Vertical", 1);
  seconds(2);
  world.input().set_axis("Vertical", -1);
  steps(1);
  EXPECT_EQ(car(a).brake_input, 1.0f);
  EXPECT_EQ(car(a).throttle_input, 0.0f);
  seconds(4);
  EXPECT_EQ(car(a).brake_input, 0.0f);
  EXPECT_EQ(car(a).throttle_input, -1.0f);
  EXPECT_LT(car(a).forward_speed(), -1.0f);
}

TEST_F(KitTest, TheCameraFollowsItsTargetAndRetargetingChangesThePlayersVehicle) {
  ground();
  auto& a = kit_vehicle("A", {0, 0.1f, 0});
  auto& b = kit_vehicle("B", {20, 0.1f, 5}, 90);
  auto& cam = kit_camera(a);
  steps(1);
  auto& kit = world.service<vehicle_kit::VehicleKit>();
  EXPECT_EQ(kit.player_controller(), &car(a));
  cam.target = &b;
  EXPECT_EQ(kit.player_vehicle(), &b);
  steps(1);
  host::GameObject& eye = cam.game_object();
  Vec3 want = b.position() - Vec3{1, 0, 0} * cam.follow_distance + Vec3{0, cam.follow_height, 0};
  EXPECT_NEAR((eye.position() - want).length(), 0.0f, 0.05f);
  Vec3 towards = b.position() - eye.position();
  towards = towards * (1.0f / towards.length());
  EXPECT_GT(Vec3::dot(eye.forward(), towards), 0.999f);

  // A camera hidden for a cut-scene still names the player's vehicle.
  eye.set_active(false);
  EXPECT_EQ(vehicle_kit::player_vehicle(world), &b);
  kit.set_player_vehicle(a);
  EXPECT_EQ(vehicle_kit::player_controller(world), &car(a));
}

TEST_F(KitTest, EveryKitVehicleCarriesOneAllAudioSourcesThatMutesIt) {
  auto& a = kit_vehicle("A", {0, 0.1f, 0});
  host::GameObject* sounds = vehicle_kit::audio_sources(a);
  ASSERT_NE(sounds, nullptr);
  EXPECT_EQ(sounds->name(), "All Audio Sources");
  EXPECT_EQ(sounds->parent(), &a);

  // Authored already, with the engine sound to go under it: kept, not doubled.
  auto& truck = world.create_object("Truck");
  auto& authored = world.create_object("All Audio Sources", &truck);
  auto& horn = world.create_object("Horn", &authored).add_component<host::AudioSource>();
  auto& kc = truck.add_component<VehicleController>();
  (void)kc;
  int named = 0;
  for (auto& ch : truck.children()) named += ch->name() == "All Audio Sources";
  EXPECT_EQ(named, 1);
  EXPECT_EQ(vehicle_kit::audio_sources(truck), &authored);

  horn.play();
  EXPECT_TRUE(vehicle_kit::set_muted(truck, true));
  EXPECT_FALSE(authored.active_self());
  EXPECT_FALSE(horn.is_playing());
  EXPECT_TRUE(vehicle_kit::set_muted(truck, false));
  EXPECT_TRUE(authored.active_self());
  EXPECT_FALSE(vehicle_kit::set_muted(*sounds, true));  // no such child under it
}

TEST_F(KitTest, EngineSoundPlaysUnderAllAudioSourcesAndStopsWhenMuted) {
  auto& car_object = world.create_inactive("Car");
  car_object.add_component<VehicleController>().engine_clip = "engine";
  car_object.set_active(true);
  auto* engine = vehicle_kit::audio_sources(car_object)->find_child("Engine Sound");
  ASSERT_NE(engine, nullptr);
  auto* source = engine->get_component<host::AudioSource>();
  EXPECT_TRUE(source->is_playing());
  vehicle_kit::set_muted(car_object, true);
  EXPECT_FALSE(source->is_playing());
  vehicle_kit::set_muted(car_object, false);
  EXPECT_TRUE(source->is_playing());
}

// Carrier and trailer scenes hide the player's vehicle and show it again: its mute state is the
// game's to set, never the kit's, and an audible vehicle comes back with its engine running.
TEST_F(KitTest, HidingAndShowingAVehicleLeavesItsMuteStateAlone) {
  for (bool muted : {false, true}) {
    auto& v = world.create_inactive(muted ? "Muted" : "Audible");
    v.add_component<VehicleController>().engine_clip = "engine";
    v.set_active(true);
    auto* engine = vehicle_kit::audio_sources(v)->find_child("Engine Sound");
    vehicle_kit::set_muted(v, muted);
    steps(2);
    v.set_active(false);
    steps(2);
    EXPECT_EQ(vehicle_kit::audio_sources(v)->active_self(), !muted) << v.name();
    v.set_active(true);
    steps(2);
    EXPECT_EQ(vehicle_kit::audio_sources(v)->active_self(), !muted) << v.name();
    EXPECT_EQ(engine->get_component<host::AudioSource>()->is_playing(), !muted) << v.name();
  }
}

TEST_F(KitTest, StoppedControllerLetsGoOfItsWheels) {
  ground();
  auto& c = kit_vehicle("Car", {0, 0.1f, 0});
  car(c).set_inputs(1, 0, 0, 0.5f);
  seconds(2);
  float moving = car(c).speed();
  car(c).set_enabled(false);
  for (WheelCollider* w : wheels_of(c)) {
    EXPECT_EQ(w->motor_torque, 0.0f);
    EXPECT_EQ(w->brake_torque, 0.0f);
  }
  seconds(1);
  EXPECT_LT(car(c).speed(), moving);  // coasting, no longer driven
  EXPECT_GT(car(c).speed(), moving * 0.5f);
}

TEST(ControlScheme, IsProcessWideAndRefusesUnknownValues) {
  vehicle_kit::set_control_scheme(vehicle_kit::ControlScheme::kSteeringWheel);
  {
    host::World other;
    auto& pad = other.create_object("Controls").add_component<vehicle_kit::MobileControls>();
    EXPECT_EQ(pad.scheme(), vehicle_kit::ControlScheme::kSteeringWheel);
  }
  EXPECT_TRUE(vehicle_kit::set_control_scheme(1));
  EXPECT_EQ(vehicle_kit::control_scheme(), vehicle_kit::ControlScheme::kTilt);
  EXPECT_FALSE(vehicle_kit::set_control_scheme(3));
  EXPECT_FALSE(vehicle_kit::set_control_scheme(-1));
  EXPECT_EQ(vehicle_kit::control_scheme(), vehicle_kit::ControlScheme::kTilt);
  vehicle_kit::set_control_scheme(vehicle_kit::ControlScheme::kTouchButtons);
}

}  // namespace
}  // namespace physics_test
