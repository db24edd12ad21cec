#include "carrier_fixture.h"
#include "objectives/airoplane_load_point.h"
#include "objectives/truck_loading.h"
#include "objectives/vehicle_load_point.h"

namespace parking_test {
namespace {

constexpr host::Vec3 kStart{3, 1.5f, 12};
constexpr host::Vec3 kTargetPos{1, 9, 20};  // Y is not read by the plank loads
constexpr host::Vec3 kTargetRos{0, 90, 0};
constexpr host::Vec3 kPlankStart{0, 0, 24};
constexpr host::Vec3 kPlankPos{0, -1, 26};
constexpr host::Vec3 kPlankRot{-20, 0, 0};

class Loading : public CarrierTest {
 protected:
  Loading() {
    vehicle->set_local_position(kStart);
    marker = &make_marker("Loading", "LoadingVehicle", {3, 0, 30});
    plank = &world.create_object("Plank", level);
    plank->set_local_position(kPlankStart);
  }

  // The driver was pressing on when the vehicle reached the plank.
  void arrive() {
    inputs().throttle_input = 0.7f;
    inputs().steer_input = 0.3f;
    enter(*vehicle, *marker);
  }

  void expect_staged() {
    EXPECT_FALSE(shown(*marker));
    EXPECT_FALSE(part_shown(*vehicle));
    EXPECT_FALSE(shown(*m->MainCarControll));
    EXPECT_FALSE(shown(*main_camera));
    EXPECT_TRUE(shown(*scene_camera));
  }

  void expect_view_back() {
    EXPECT_FALSE(shown(*scene_camera));
    EXPECT_TRUE(shown(*main_camera));
    EXPECT_TRUE(shown(*m->MainCarControll));
    EXPECT_TRUE(part_shown(*vehicle));
  }

  host::GameObject* marker = nullptr;
  host::GameObject* plank = nullptr;
};

// ---- VehicleLoadPoint and AiroplaneLoadPoint: the plank lowers, then the vehicle goes free ----

struct PlankCase {
  const char* name;
  void (*add)(host::GameObject& vehicle, host::GameObject& plank, host::GameObject& camera);
  bool plank_moves;     // the plank first moves to plankPos (3 s), then turns (3 s)
  double released_at;   // seconds after arrival
  double view_back_at;  // seconds after arrival
};

template <class T>
void add_plank_load(host::GameObject& vehicle, host::GameObject& plank, host::GameObject& camera) {
  T& s = vehicle.add_component<T>();
  s.loadingPlank = &plank;
  if constexpr (requires { s.plankPos; }) s.plankPos = kPlankPos;
  s.plankRot = kPlankRot;
  s.playertargetPos = kTargetPos;
  s.playertargetRos = kTargetRos;
  s.Camera = &camera;
}

class PlankLoad : public Loading, public ::testing::WithParamInterface<PlankCase> {};

TEST_P(PlankLoad, PosedLockedReleasedWhenThePlankIsDownViewBackLater) {
  const PlankCase& c = GetParam();
  c.add(*vehicle, *plank, *scene_camera);
  start();
  EXPECT_FALSE(shown(*scene_camera));  // hidden when the object starts

  arrive();
  const double arrived = world.time().time;
  expect_staged();
  EXPECT_EQ(inputs().handbrake_input, 1);
  EXPECT_EQ(body(*vehicle).constraints, 10);
  // X and Z of the target; the vehicle keeps its own height.
  EXPECT_TRUE(near(vehicle->local_position(), {kTargetPos.x, kStart.y, kTargetPos.z}));
  EXPECT_FALSE(facing(vehicle->local_rotation(), kTargetRos));  // it turns over 0.5 s
  seconds(0.5);
  EXPECT_TRUE(facing(vehicle->local_rotation(), kTargetRos));

  if (c.plank_moves) {
    seconds(2.5);
    EXPECT_TRUE(near(plank->local_position(), kPlankPos));
    EXPECT_FALSE(facing(plank->local_rotation(), kPlankRot));
  } else {
    EXPECT_TRUE(near(plank->local_position(), kPlankStart));  // plankPos is not read
  }
  seconds(c.released_at - kFrame - (world.time().time - arrived));
  EXPECT_EQ(body(*vehicle).constraints, 10);
  EXPECT_EQ(inputs().handbrake_input, 1);
  seconds(kFrame);
  EXPECT_TRUE(facing(plank->local_rotation(), kPlankRot));
  EXPECT_EQ(body(*vehicle).constraints, 0);
  EXPECT_EQ(inputs().handbrake_input, 0);
  EXPECT_EQ(inputs().steer_input, 0);
  EXPECT_EQ(inputs().throttle_input, 0);
  expect_staged();  // freed, but still watched through the loading camera

  seconds(c.view_back_at - c.released_at - kFrame);
  EXPECT_TRUE(shown(*scene_camera));
  seconds(kFrame);
  expect_view_back();
  EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Components, PlankLoad,
    ::testing::Values(PlankCase{"VehicleLoadPoint", add_plank_load<VehicleLoadPoint>, true, 6, 8},
                      PlankCase{"AiroplaneLoadPoint", add_plank_load<AiroplaneLoadPoint>, false, 3,
                                5}),
    [](const ::testing::TestParamInfo<PlankCase>& info) { return info.param.name; });

TEST_F(Loading, OtherTagsAreIgnored) {
  add_plank_load<VehicleLoadPoint>(*vehicle, *plank, *scene_camera);
  start();
  for (const char* tag : {"LoadingVehicle2", "ParkPoint", "Player", "Untagged"}) {
    marker->set_tag(tag);
    enter(*vehicle, *marker);
  }
  EXPECT_TRUE(shown(*marker));
  EXPECT_TRUE(shown(*main_camera));
  EXPECT_EQ(body(*vehicle).constraints, 0);
  EXPECT_TRUE(near(vehicle->local_position(), kStart));
}

TEST_F(Loading, WithoutAPlankTheVehicleStaysLockedAndTheViewStillComesBack) {
  auto& s = vehicle->add_component<VehicleLoadPoint>();
  s.Camera = scene_camera;
  start();
  arrive();
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0],
            "VehicleLoadPoint.loadingPlank is not set or was destroyed (in trigger entry)");
  expect_staged();  // what the step did before the plank stays done
  seconds(8);
  EXPECT_EQ(body(*vehicle).constraints, 10);
  expect_view_back();
}

TEST_F(Loading, APlankRemovedWhileMovingEndsTheLoadWithoutReleasingTheVehicle) {
  add_plank_load<VehicleLoadPoint>(*vehicle, *plank, *scene_camera);
  start();
  arrive();
  seconds(1);
  world.destroy(*plank);
  seconds(7);
  EXPECT_EQ(body(*vehicle).constraints, 10);
  expect_view_back();
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(Loading, APlankTurnThatFindsNoPlayerVehicleLogsOnceAndTheViewStillComesBack) {
  add_plank_load<AiroplaneLoadPoint>(*vehicle, *plank, *scene_camera);
  start();
  arrive();
  kit_camera->target = nullptr;  // the kit lost its player vehicle meanwhile
  seconds(5);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("AiroplaneLoadPoint"), std::string::npos) << errors()[0];
  EXPECT_NE(errors()[0].find("no player vehicle"), std::string::npos) << errors()[0];
  EXPECT_EQ(body(*vehicle).constraints, 0);  // cleared before the inputs were looked for
  expect_view_back();
}

// ---- TruckLoading: posed and pushed on in the same step --------------------------------------

TEST_F(Loading, TruckLoadingLeavesTheEntryStepUnlockedUnbrakedAtThrottle50) {
  auto& s = vehicle->add_component<TruckLoading>();
  s.playertargetPos = kTargetPos;
  s.playertargetRos = kTargetRos;
  s.Camera = scene_camera;
  start();
  EXPECT_FALSE(shown(*scene_camera));

  arrive();
  expect_staged();
  EXPECT_EQ(body(*vehicle).constraints, 0);  // the lock of the same step never takes effect
  EXPECT_EQ(inputs().handbrake_input, 0);
  EXPECT_EQ(inputs().throttle_input, 50);
  EXPECT_EQ(inputs().steer_input, 0.3f);                     // left as the driver had it
  EXPECT_TRUE(near(vehicle->local_position(), kTargetPos));  // all three of the target
  seconds(0.5);
  EXPECT_TRUE(facing(vehicle->local_rotation(), kTargetRos));
  // Hidden controls: the inputs stay as written, the player's input does not reach the truck.
  EXPECT_EQ(inputs().throttle_input, 50);

  seconds(7.25);
  EXPECT_TRUE(shown(*scene_camera));
  seconds(kFrame);
  expect_view_back();
  EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace parking_test
