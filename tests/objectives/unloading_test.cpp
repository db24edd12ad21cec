/*
 * Checks how vehicles drive themselves off a carrier, by reading the inputs, body constraints,
 * plank pose and cameras at set times. The fixture's add() wires one script, picks its behaviour
 * by car number and starts the world; until() then moves to absolute times counted from that
 * start. The police car is tested apart, on the plain carrier fixture, since it has a camera of
 * its own and no timed ending.
 */
#include "carrier_fixture.h"
#include "objectives/police_car_unload.h"
#include "objectives/truck_un_load.h"

namespace parking_test {
namespace {

constexpr host::Vec3 kUnloadPlankStart{0, 2, -6};
constexpr host::Vec3 kUnloadPlankPos{0, 0, -8};
constexpr host::Vec3 kUnloadPlankRot{25, 0, 0};

// ---- TruckUnLoad: the vehicle drives itself off the carrier -----------------------------------

class UnLoad : public CarrierTest {
 protected:
  // The camera is hidden first, so that finding it shown proves the script turned it on.
  UnLoad() {
    plank = &world.create_object("Plank", level);
    plank->set_local_position(kUnloadPlankStart);
    scene_camera->set_active(false);
  }

  // The fields are set before start(), when the script acts on them. Call it once per test, as it
  // also resets the origin that until() counts from.
  TruckUnLoad& add(int car) {
    TruckUnLoad& s = vehicle->add_component<TruckUnLoad>();
    s.loadingPlank = plank;
    s.plankPos = kUnloadPlankPos;
    s.plankRot = kUnloadPlankRot;
    s.Camera = scene_camera;
    s.Car = car;
    start();
    started = world.time().time;
    return s;
  }
  // Runs on to `s` seconds after the object started.
  void until(double s) { seconds(s - (world.time().time - started)); }

  void expect_waiting() {
    EXPECT_TRUE(shown(*scene_camera));
    EXPECT_FALSE(shown(*m->MainCarControll));
    EXPECT_EQ(body(*vehicle).constraints, 10);
  }
  void expect_handed_back() {
    EXPECT_TRUE(shown(*m->MainCarControll));
    EXPECT_FALSE(shown(*scene_camera));
  }

  host::GameObject* plank = nullptr;
  double started = 0;
};

// The whole run in order: the plank reaches its place by 5 s and has its tilt by 8 s, when the
// body is unlocked and the throttle goes to 0.4. The handbrake follows at 12 s, after 4 s of
// driving, and the controls return at 13 s. Each mark is approached from a quarter second before.
TEST_F(UnLoad, Car1LowersThePlankDrivesOffBrakesAndGivesControlBackAt13s) {
  add(1);
  expect_waiting();
  until(4.75);
  EXPECT_FALSE(near(plank->local_position(), kUnloadPlankPos));
  until(5);
  EXPECT_TRUE(near(plank->local_position(), kUnloadPlankPos));
  until(7.75);
  expect_waiting();
  EXPECT_EQ(inputs().throttle_input, 0);
  until(8);
  EXPECT_TRUE(facing(plank->local_rotation(), kUnloadPlankRot));
  EXPECT_EQ(body(*vehicle).constraints, 0);
  EXPECT_EQ(inputs().steer_input, 0);
  EXPECT_FLOAT_EQ(inputs().throttle_input, 0.4f);
  until(11.75);
  EXPECT_EQ(inputs().handbrake_input, 0);
  until(12);
  EXPECT_EQ(inputs().handbrake_input, 10);
  EXPECT_TRUE(shown(*scene_camera));
  EXPECT_FALSE(shown(*m->MainCarControll));
  until(13);
  expect_handed_back();
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(UnLoad, Car2WaitsLockedForForJeepThenDrivesOffFor3AndAHalfSeconds) {
  TruckUnLoad& s = add(2);
  // A full minute shows that no timer releases this car; it moves when For_Jeep() is called.
  until(60);
  expect_waiting();
  EXPECT_TRUE(near(plank->local_position(), kUnloadPlankStart));  // no plank for this one
  EXPECT_FALSE(s.is_invoking());

  s.For_Jeep();
  EXPECT_EQ(body(*vehicle).constraints, 0);
  EXPECT_EQ(inputs().steer_input, 0);
  EXPECT_FLOAT_EQ(inputs().throttle_input, 0.2f);
  // Counted from For_Jeep(): the handbrake comes at 3.25 + 0.25 = 3.5 s and the controls return
  // one second later, at 4.5 s.
  seconds(3.25);
  EXPECT_EQ(inputs().handbrake_input, 0);
  seconds(0.25);
  EXPECT_EQ(inputs().handbrake_input, 10);
  seconds(0.75);
  EXPECT_FALSE(shown(*m->MainCarControll));
  seconds(0.25);
  expect_handed_back();
  EXPECT_TRUE(errors().empty()) << errors().front();
}

class UnLoadOtherCar : public UnLoad, public ::testing::WithParamInterface<int> {};

// The values 0, 3 and -1 lie on either side of the handled 1 and 2. Such a car is neither locked
// nor deprived of its controls, and the scene camera stays on because no later step turns it off.
TEST_P(UnLoadOtherCar, OnlyShowsTheCamera) {
  TruckUnLoad& s = add(GetParam());
  EXPECT_TRUE(shown(*scene_camera));
  until(30);
  EXPECT_TRUE(shown(*scene_camera));
  EXPECT_TRUE(shown(*m->MainCarControll));
  EXPECT_EQ(body(*vehicle).constraints, 0);
  EXPECT_TRUE(near(plank->local_position(), kUnloadPlankStart));
  EXPECT_FALSE(s.is_invoking());
  EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(Car, UnLoadOtherCar, ::testing::Values(0, 3, -1));

// ---- PoliceCarUnload: off at full throttle, through its own camera ---------------------------

TEST_F(CarrierTest, PoliceCarUnloadDrivesOffAtFullThrottleAndTheMainCameraStaysOff) {
  host::GameObject& police = make_vehicle("Police");
  vehicle_kit::VehicleController& c = controller(police);
  // Leftover inputs are planted first, so that the values read after start() must have been
  // written by the script.
  c.set_inputs(0, 1, 1, -0.5f);
  host::GameObject& other_camera = world.create_inactive("OtherCamera", level);
  police.add_component<PoliceCarUnload>().OtherCamera = &other_camera;
  start();
  EXPECT_EQ(c.throttle_input, 1);
  EXPECT_EQ(c.brake_input, 0);
  EXPECT_EQ(c.handbrake_input, 0);
  EXPECT_EQ(c.steer_input, 0);
  EXPECT_FALSE(shown(*main_camera));
  EXPECT_TRUE(shown(other_camera));
  seconds(60);
  EXPECT_FALSE(shown(*main_camera));
  EXPECT_EQ(c.throttle_input, 1);  // not the player's: nothing takes its inputs back
  EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace parking_test
