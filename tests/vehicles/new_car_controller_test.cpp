// The arcade car: its start, each step of Move against the formulas, the user control, and the
// revolutions and gears over a recorded run compared with a calculation of their own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "tests/vehicles/vehicle_fixture.h"

namespace vehicles_test {
namespace {

using host::Quat;
using host::Vec3;

constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kMph = 2.23693629f;

class ArcadeTest : public VehicleTest {
 protected:
  // A car that has settled on its four wheels, nothing calling Move but the test.
  Car settled(float heading = 0) {
    ground();
    Car car = arcade_car({0, 0.3f, 0}, heading, false);
    seconds(1);
    for (auto* w : car.wheels) EXPECT_TRUE(w->is_grounded());
    return car;
  }
  // A car hanging in the air, without gravity: every wheel off the ground.
  Car floating() {
    Car car = arcade_car({0, 10, 0}, 0, false);
    car.body().use_gravity = false;
    steps(1);
    for (auto* w : car.wheels) EXPECT_FALSE(w->is_grounded());
    return car;
  }
};

TEST_F(ArcadeTest, FieldsInDeclarationOrderWithTheirDefaults) {
  const std::vector<std::string> order{"colWheels",           "m_CarSteerType",
                                       "m_CarDriveType",      "m_WheelColliders",
                                       "m_WheelMeshes",       "m_CentreOfMassOffset",
                                       "m_MaximumSteerAngle", "m_SteerHelper",
                                       "m_TractionControl",   "m_FullTorqueOverAllWheels",
                                       "m_ReverseTorque",     "m_MaxHandbrakeTorque",
                                       "m_Downforce",         "m_SpeedType",
                                       "m_Topspeed",          "m_RevRangeBoundary",
                                       "m_SlipLimit",         "m_BrakeTorque",
                                       "m_SteerAngle",        "m_GearNum",
                                       "m_GearFactor",        "m_OldRotation",
                                       "m_CurrentTorque",     "m_Rigidbody"};
  std::vector<std::string> names;
  for (const auto& f : host::class_info_of<NewCarController>().fields) names.push_back(f.name);
  EXPECT_EQ(names, order);

  NewCarController c;
  EXPECT_EQ(c.colWheels, 0);
  EXPECT_EQ(c.m_CarSteerType, FrontSteerWheels);
  EXPECT_EQ(c.m_CarDriveType, FourWheelDrive);
  EXPECT_EQ(c.m_WheelColliders.size(), 4u);
  EXPECT_EQ(c.m_WheelMeshes.size(), 4u);
  EXPECT_EQ(c.m_WheelColliders.try_at(0), nullptr);
  EXPECT_EQ(c.m_Downforce, 100.0f);
  EXPECT_EQ(c.m_SpeedType, MPH);
  EXPECT_EQ(c.m_Topspeed, 200.0f);
  EXPECT_EQ(NewCarController::NoOfGears, 5);
  EXPECT_EQ(c.m_RevRangeBoundary, 1.0f);
  EXPECT_EQ(c.m_GearNum, 0);
  EXPECT_FALSE(c.Skidding());

  // Content writes the layouts and the unit by name or code, and nothing else.
  const host::FieldInfo* unit = host::class_info_of<NewCarController>().field("m_SpeedType");
  EXPECT_FALSE(unit->set(c, host::Value("KPH")));
  EXPECT_EQ(c.m_SpeedType, KPH);
  EXPECT_FALSE(unit->set(c, host::Value(0)));
  EXPECT_EQ(c.m_SpeedType, MPH);
  EXPECT_TRUE(unit->set(c, host::Value("kph")));
  EXPECT_TRUE(unit->set(c, host::Value(2)));
  const host::FieldInfo* drive = host::class_info_of<NewCarController>().field("m_CarDriveType");
  EXPECT_FALSE(drive->set(c, host::Value("RearWheelDrive")));
  EXPECT_EQ(c.m_CarDriveType, RearWheelDrive);
  EXPECT_EQ(drive->get(c).to_string(), host::Value("RearWheelDrive").to_string());
}

TEST_F(ArcadeTest, StartSetsTheCentreOfMassTheHandbrakeTorqueTheBodyAndTheTorqueBudget) {
  Car car = settled();
  NewCarController& c = arcade(car);
  EXPECT_EQ(c.m_MaxHandbrakeTorque, kMax);
  EXPECT_EQ(c.m_Rigidbody.try_get(), &car.body());
  EXPECT_EQ(car.body().centre_of_mass(), (Vec3{0, 0.3f, 0.1f}));
  EXPECT_EQ(c.m_CurrentTorque, 2500 - 0.5f * 2500);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(ArcadeTest, WithColWheelsZeroOnlyTheFixedWheelIndexesAct) {
  Car car = settled();
  NewCarController& c = arcade(car);
  c.colWheels = 0;
  const float budget = c.m_CurrentTorque;

  // Four-wheel drive drives "every wheel below colWheels": none.
  c.Move(0.5f, 1, 0, 0);
  for (auto* w : car.wheels) EXPECT_EQ(w->motor_torque, 0.0f);
  EXPECT_EQ(car.wheels[0]->steer_angle, 12.5f);  // steering still acts
  EXPECT_EQ(car.wheels[1]->steer_angle, 12.5f);
  for (auto* m : car.models) EXPECT_EQ(m->local_position(), (Vec3{}));  // models stay
  // Traction control still trims: the wheels grip (slip 0 below the limit), so +5 per wheel.
  EXPECT_EQ(c.m_CurrentTorque, budget + 4 * 10 * 0.5f);

  // No foot brake and no reverse on any wheel.
  c.Move(0, 0, -1, 0);
  for (auto* w : car.wheels) {
    EXPECT_EQ(w->motor_torque, 0.0f);
    EXPECT_EQ(w->brake_torque, 0.0f);
  }
  // The handbrake still locks the rear wheels.
  c.Move(0, 0, 0, 1);
  EXPECT_EQ(car.wheels[2]->brake_torque, kMax);
  EXPECT_EQ(car.wheels[3]->brake_torque, kMax);
  EXPECT_EQ(car.wheels[0]->brake_torque, 0.0f);

  // Front- and rear-wheel drive name their wheels and need no colWheels.
  c.m_CarDriveType = FrontWheelDrive;
  c.Move(0, 1, 0, 0);
  const float half = c.m_CurrentTorque;  // as the drive saw it, before this step's traction
  EXPECT_GT(car.wheels[0]->motor_torque, 0.0f);
  EXPECT_EQ(car.wheels[0]->motor_torque, car.wheels[1]->motor_torque);
  EXPECT_EQ(car.wheels[2]->motor_torque, 0.0f);
  EXPECT_EQ(car.wheels[0]->motor_torque, (half - 2 * 5.0f) / 2);
  c.m_CarDriveType = RearWheelDrive;
  c.Move(0, 1, 0, 0);
  EXPECT_GT(car.wheels[2]->motor_torque, 0.0f);
  EXPECT_EQ(car.wheels[2]->motor_torque, car.wheels[3]->motor_torque);

  // The speed cap still acts: 30 m/s is 67 mph, over the 40 mph top speed.
  car.body().set_velocity({0, 0, 30});
  c.Move(0, 0, 0, 0);
  EXPECT_NEAR(car.body().velocity().z, 40 / kMph, 1e-4f);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(ArcadeTest, DownforcePressesTheBodyInProportionToItsSpeed) {
  Car car = floating();
  NewCarController& c = arcade(car);
  c.colWheels = 0;  // downforce does not depend on it
  for (float speed : {0.0f, 5.0f, 12.0f}) {
    SCOPED_TRACE(speed);
    car.body().set_velocity({speed, 0, 0});
    c.Move(0, 0, 0, 0);
    steps(1);
    // -up x 100 x speed, over 1200 kg, for one 0.02 s step.
    EXPECT_NEAR(car.body().velocity().y, -100 * speed / 1200 * 0.02f, 1e-5f);
    EXPECT_NEAR(car.body().velocity().x, speed, 1e-4f);
  }
}

TEST_F(ArcadeTest, AnyWheelInTheAirSkipsTheSteeringHelperAndKeepsTheYawReference) {
  ground();
  std::vector<Car> cars;  // car i has wheel i lifted; car 4 stands on all four
  for (float x : {0.0f, 10.0f, 20.0f, 30.0f, 40.0f})
    cars.push_back(arcade_car({x, 0.3f, 0}, 0, false));
  seconds(1);
  for (std::size_t i = 0; i < 4; ++i) cars[i].wheels[i]->radius = 0.02f;  // cannot reach
  steps(1);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    Car& car = cars[i];
    NewCarController& c = arcade(car);
    for (std::size_t w = 0; w < 4; ++w) ASSERT_EQ(car.wheels[w]->is_grounded(), w != i);
    car.object->set_euler({0, 20, 0});
    c.m_OldRotation = 15;
    car.body().set_velocity({0, 0, 5});
    c.Move(0, 0, 0, 0);
    Vec3 v = car.body().velocity();
    if (i < 4) {
      EXPECT_NEAR(v.x, 0.0f, 1e-5f);
      EXPECT_EQ(c.m_OldRotation, 15.0f);
    } else {
      Vec3 want = Quat::angle_axis(5 * 0.6f, {0, 1, 0}) * Vec3{0, 0, 5};
      EXPECT_NEAR(v.x, want.x, 1e-4f);
      EXPECT_NEAR(v.z, want.z, 1e-4f);
      EXPECT_NEAR(c.m_OldRotation, 20.0f, 1e-4f);
    }
  }
}

TEST_F(ArcadeTest, TheHelperTurnsTheVelocityOnlyForYawChangesBelowTenDegrees) {
  struct Case {
    float old_yaw, yaw;
    float turn;  // degrees the velocity turns, with the helper at 0.6
  };
  const std::array<Case, 7> cases{{
      {15, 20, 3},
      {20, 15, -3},
      {10.5f, 20, 9.5f * 0.6f},
      {10, 20, 0},  // exactly 10: no turn
      {1, 359, 0},  // across the wrap the difference is 358
      {359, 1, 0},
      {358, 355, -3 * 0.6f},
  }};
  Car car = settled();
  NewCarController& c = arcade(car);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.old_yaw << " -> " << k.yaw);
    car.object->set_euler({0, k.yaw, 0});
    c.m_OldRotation = k.old_yaw;
    car.body().set_velocity({0, 0, 5});
    c.Move(0, 0, 0, 0);
    Vec3 want = Quat::angle_axis(k.turn, {0, 1, 0}) * Vec3{0, 0, 5};
    Vec3 v = car.body().velocity();
    EXPECT_NEAR(v.x, want.x, 2e-4f);
    EXPECT_NEAR(v.z, want.z, 2e-4f);
    EXPECT_NEAR(c.m_OldRotation, k.yaw, 1e-3f);
  }
}

TEST_F(ArcadeTest, FootBrakeBrakesWhenMovingForwardsAboveFiveMphElseReverses) {
  struct Case {
    const char* name;
    float mph, off_heading;  // speed, and degrees between heading and velocity
    float footbrake;         // Move's input: negative brakes
    float front_brake, motor;
  };
  const std::array<Case, 9> cases{{
      {"forwards, full brake", 10, 0, -1, 20000, 0},
      {"forwards, half brake", 10, 0, -0.5f, 10000, 0},
      {"forwards at 40 degrees", 10, 40, -1, 20000, 0},
      {"sideways at 60 degrees: reverses", 10, 60, -1, 0, -500},
      {"backwards: reverses on", 10, 180, -1, 0, -500},
      {"below 5 mph: reverses", 4, 0, -1, 0, -500},
      {"forwards, no brake: the brake lets go", 10, 0, 0, 0, 0},
      {"slow, no brake: the wheel keeps its brake", 4, 0, 0, 77, 0},
      {"a positive input is no brake", 10, 0, 1, 0, 0},
  }};
  Car car = settled();
  NewCarController& c = arcade(car);
  c.m_SteerHelper = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (auto* w : car.wheels) w->brake_torque = 77;
    car.object->set_euler({0, 0, 0});
    Vec3 dir = Quat::angle_axis(k.off_heading, {0, 1, 0}) * Vec3{0, 0, 1};
    car.body().set_velocity(dir * (k.mph / kMph));
    c.Move(0, 0, k.footbrake, 0);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(car.wheels[i]->brake_torque, k.front_brake) << "wheel " << i;
    }
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(car.wheels[i]->motor_torque, k.motor) << "wheel " << i;
    }
    // The rear wheels never keep the foot brake: the handbrake step writes them.
    EXPECT_EQ(car.wheels[2]->brake_torque, 0.0f);
    EXPECT_EQ(car.wheels[3]->brake_torque, 0.0f);
    EXPECT_EQ(c.BrakeInput(), -std::min(k.footbrake, 0.0f));
  }
}

TEST_F(ArcadeTest, TheSpeedCapUsesItsUnitWhileGearsCompareMilesPerHour) {
  struct Case {
    const char* name;
    SpeedType unit;
    float top;
    float capped;              // m/s after the cap, from 40 m/s
    std::array<int, 5> gears;  // after each of five steps at that speed
  };
  const std::array<Case, 3> cases{{
      // 100 km/h is 27.78 m/s, 62.1 mph: 0.62 of "100" in mph, so gear 3 at most.
      {"KPH", KPH, 100, 100 / 3.6f, {1, 2, 3, 3, 3}},
      // 40 m/s is 89.5 mph, under 100 mph: no cap, and 0.89 of the top speed reaches gear 4.
      {"MPH", MPH, 100, 40, {1, 2, 3, 4, 4}},
      {"no unit: no cap", static_cast<SpeedType>(7), 100, 40, {1, 2, 3, 4, 4}},
  }};
  Car car = floating();
  NewCarController& c = arcade(car);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.m_SpeedType = k.unit;
    c.m_Topspeed = k.top;
    c.m_GearNum = 0;
    for (int step = 0; step < 5; ++step) {
      car.body().set_velocity({0, 0, 40});
      c.Move(0, 0, 0, 0);
      EXPECT_NEAR(car.body().velocity().z, k.capped, 1e-4f);
      EXPECT_EQ(c.m_GearNum, k.gears[static_cast<std::size_t>(step)]) << "step " << step;
    }
  }
}

TEST_F(ArcadeTest, HandbrakeLocksTheRearWheels) {
  Car car = settled();
  NewCarController& c = arcade(car);
  c.Move(0, 0, 0, 0.5f);
  EXPECT_EQ(car.wheels[2]->brake_torque, 0.5f * kMax);
  EXPECT_EQ(car.wheels[3]->brake_torque, 0.5f * kMax);
  c.Move(0, 0, 0, 0);
  EXPECT_EQ(car.wheels[2]->brake_torque, 0.0f);

  // Rolling at 8 m/s with the handbrake pulled (the "Jump" axis): the rear wheels stop turning
  // at once and the car slows; nothing in the simulation overflows.
  car.object->add_component<NewCarUserControl>();
  car.body().set_velocity({0, 0, 8});
  steps(1);
  world.input().set_axis("Jump", 1);
  steps(5);
  EXPECT_NEAR(car.wheels[2]->rpm(), 0.0f, 1.0f);
  EXPECT_NEAR(car.wheels[3]->rpm(), 0.0f, 1.0f);
  EXPECT_GT(std::abs(car.wheels[0]->rpm()), 50.0f);  // the front ones roll on
  seconds(3);
  Vec3 v = car.body().velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  EXPECT_LT(v.length(), 7.0f);
}

TEST_F(ArcadeTest, TractionControlTrimsTheBudgetPerDrivenWheelForTheNextStep) {
  struct Case {
    const char* name;
    CarDriveType drive;
    float slip_limit;  // the wheels grip: slip 0, which is at or above a limit of 0
    float before, after;
  };
  const std::array<Case, 6> cases{{
      {"four-wheel, gripping", FourWheelDrive, 0.3f, 1000, 1020},
      {"front-wheel, gripping", FrontWheelDrive, 0.3f, 1000, 1010},
      {"rear-wheel, gripping", RearWheelDrive, 0.3f, 1000, 1010},
      {"four-wheel, at the slip limit", FourWheelDrive, 0, 1000, 980},
      // Below 0 it grows back by 5, and from 0 up it is cut again: -12, -7, -2, 3, -2.
      {"a negative budget grows back", FourWheelDrive, 0, -12, -2},
      {"never above the full torque", FourWheelDrive, 0.3f, 2495, 2500},
  }};
  Car car = settled();
  NewCarController& c = arcade(car);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.m_CarDriveType = k.drive;
    c.m_SlipLimit = k.slip_limit;
    c.m_CurrentTorque = k.before;
    c.Move(0, 1, 0, 0);
    EXPECT_EQ(c.m_CurrentTorque, k.after);
  }
  // The drive used the budget before the trim: 1000 / 4 at full throttle in the first case.
  c.m_CarDriveType = FourWheelDrive;
  c.m_CurrentTorque = 1000;
  c.Move(0, 1, 0, 0);
  EXPECT_EQ(car.wheels[0]->motor_torque, 250.0f);
}

TEST_F(ArcadeTest, AMissingWheelOrModelStopsEachStepThereWithTheEarlierWritesInEffect) {
  ground();
  Car beyond = arcade_car({0, 0.3f, 0});
  arcade(beyond).colWheels = 6;  // beyond both lists
  Car three = arcade_car({10, 0.3f, 0});
  arcade(three).colWheels = 3;
  arcade(three).m_WheelColliders.clear();
  for (std::size_t i = 0; i < 3; ++i) arcade(three).m_WheelColliders.push_back(three.wheels[i]);
  Car no_model = arcade_car({20, 0.3f, 0});
  arcade(no_model).m_WheelMeshes.clear();
  for (auto* m : {no_model.models[0], static_cast<host::GameObject*>(nullptr), no_model.models[2],
                  no_model.models[3]}) {
    arcade(no_model).m_WheelMeshes.push_back(m);
  }
  seconds(1);  // started and settled; the steps have failed all along
  world.log().clear();
  world.input().set_axis("Horizontal", 1);
  world.input().set_axis("Vertical", 1);
  steps(3);

  // colWheels 6: the wheel models 0 to 3 follow, then collider 4 stops the step, every step.
  EXPECT_EQ(world.log().count("NewCarController.m_WheelColliders[4] is not set"), 3u);
  for (auto* m : beyond.models) EXPECT_NE(m->local_position(), (Vec3{}));
  EXPECT_EQ(beyond.wheels[0]->steer_angle, 0.0f);

  // Three colliders: poses and steering done, the helper stops at collider 3; no drive.
  EXPECT_EQ(world.log().count("NewCarController.m_WheelColliders[3] is not set"), 3u);
  EXPECT_EQ(three.wheels[0]->steer_angle, 25.0f);
  EXPECT_EQ(three.wheels[1]->steer_angle, 25.0f);
  EXPECT_EQ(three.wheels[0]->motor_torque, 0.0f);

  // An empty model entry: model 0 follows its wheel, the step stops at entry 1.
  EXPECT_EQ(world.log().count("NewCarController.m_WheelMeshes[1] is not set"), 3u);
  EXPECT_NE(no_model.models[0]->local_position(), (Vec3{}));
  EXPECT_EQ(no_model.models[2]->local_position(), (Vec3{}));
  EXPECT_EQ(no_model.wheels[0]->steer_angle, 0.0f);
}

TEST_F(ArcadeTest, UserControlFeedsTheAxesAsSteeringThrottleFootBrakeAndHandbrake) {
  struct Case {
    float h, v, jump;
    float steer, accel, brake, rear_brake;
  };
  const std::array<Case, 4> cases{{
      {0.4f, 0.7f, 0, 10, 0.7f, 0, 0},
      {-1, -0.6f, 0, -25, 0, 0.6f, 0},
      {0, 0, 1, 0, 0, 0, kMax},
      {0, 0, 0.25f, 0, 0, 0, 0.25f * kMax},
  }};
  ground();
  Car car = arcade_car();
  NewCarController& c = arcade(car);
  steps(1);  // started
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.h << " " << k.v << " " << k.jump);
    world.input().set_axis("Horizontal", k.h);
    world.input().set_axis("Vertical", k.v);
    world.input().set_axis("Jump", k.jump);
    steps(1);
    EXPECT_EQ(c.CurrentSteerAngle(), k.steer);
    EXPECT_EQ(car.wheels[0]->steer_angle, k.steer);
    EXPECT_EQ(c.AccelInput(), k.accel);
    EXPECT_EQ(c.BrakeInput(), k.brake);
    EXPECT_EQ(car.wheels[2]->brake_torque, k.rear_brake);
  }
  EXPECT_EQ(errors(), 0u);

  // Without a car on its object, each step logs one error.
  world.create_object("Stray").add_component<NewCarUserControl>();
  steps(3);  // a start, then two steps
  EXPECT_EQ(world.log().count("NewCarUserControl.m_Car is not set"), 2u);
}

// Records what the car shows after each Move (the user control runs first, on the same object).
class Recorder : public host::Component {
 public:
  HOST_COMPONENT(Recorder)
  static void describe(host::Describer<Recorder>&) {}
  struct Sample {
    float speed, revs;
    int gear;
  };
  std::vector<Sample> samples;
  void on_physics_step() override {
    auto* c = game_object().get_component<NewCarController>();
    samples.push_back({c->CurrentSpeed(), c->Revs(), c->m_GearNum});
  }
};

TEST_F(ArcadeTest, RevsAndGearsFollowTheirFormulasOverARecordedRun) {
  ground();
  Car car = arcade_car();
  NewCarController& c = arcade(car);
  c.m_Topspeed = 30;
  c.m_RevRangeBoundary = 0.6f;
  auto& rec = car.object->add_component<Recorder>();
  world.input().set_axis("Vertical", 1);
  seconds(6);  // up through the gears, to the cap
  world.input().set_axis("Vertical", -1);
  seconds(3);  // braking down through them, then reversing
  world.input().set_axis("Vertical", 0);
  seconds(1);
  ASSERT_EQ(errors(), 0u);

  // The same formulas, written out again in double precision, fed the recorded speeds.
  const int gears = 5;
  const double top = 30, boundary = 0.6, dt = 0.02;
  int gear = 0;
  double factor = 0;
  int highest = 0, downshifts = 0;
  for (std::size_t i = 0; i < rec.samples.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i << ", " << rec.samples[i].speed << " mph");
    const double f = std::abs(rec.samples[i].speed / top);
    const double lo = gear / double(gears), hi = (gear + 1) / double(gears);
    const double target = std::clamp((f - lo) / (hi - lo), 0.0, 1.0);
    factor += (target - factor) * std::min(1.0, 5 * dt);
    const double g = gear / double(gears);
    const double bent = 1 - (1 - g) * (1 - g);
    const double low = bent * boundary;
    const double high = (1 - g) * boundary + g;
    const double revs = (1 - factor) * low + factor * high;
    EXPECT_NEAR(rec.samples[i].revs, revs, 1e-4);
    const int old = gear;
    if (gear > 0 && f < gear / double(gears)) {
      --gear;
      ++downshifts;
    }
    if (f > (old + 1) / double(gears) && gear < gears - 1) ++gear;
    ASSERT_EQ(rec.samples[i].gear, gear);
    highest = std::max(highest, gear);
  }
  EXPECT_EQ(highest, 4);     // the run went up through every gear
  EXPECT_GE(downshifts, 3);  // and down again as it braked (then it reverses)
}

}  // namespace
}  // namespace vehicles_test
