/*
 * Drives the parking scripts of a two-vehicle level through marker entries and simulated seconds,
 * and checks what they leave behind on cars, markers, camera and widgets. The first fixture adds
 * the hand-off script, fills in its references and starts the world; the second builds just the
 * markers, so its tests add a script and then call start() themselves. Tests check the immediate
 * effects of an entry, then step to just short of a deadline and across it, so that a delay that
 * is too short or too long fails.
 */
#include "objectives/pak_point_1st_vehcile.h"
#include "objectives/pak_point_2nd_vehcile.h"
#include "objectives/paking_point_for_2nd_vehcile.h"
#include "parking_fixture.h"

namespace parking_test {
namespace {

// ---- the first vehicle: parked, then the hand-off to the next ------------------------------

class FirstVehicle : public ParkingTest {
 protected:
  // The next car and its marker begin hidden, so finding them shown later proves the hand-off. The
  // script's references are filled in before start(), because the script starts running there.
  FirstVehicle() {
    marker = &make_marker("CarPark", "ParkPoint");
    next_car = &make_vehicle("NextCar");
    next_car->set_active(false);
    next_marker = &make_marker("NextPark", "ParkPoint", {10, 0, 40});
    next_marker->set_active(false);
    dummy = &world.create_object("SecondCarDummy", level);
    script = &vehicle->add_component<PakPoint_1stVehcile>();
    script->Nextcar = next_car;
    script->Next_ParkingPoint = next_marker;
    script->SecondCarDummy = dummy;
    start();
  }

  // Checks both sides of the swap: the camera and the visible marker have moved on to the next
  // car, while the old one stays locked and muted. It is also run after a repeated hand-off, so
  // each check has to hold the second time too.
  void expect_handed_over() {
    EXPECT_FALSE(shown(*m->ParkingImage));
    EXPECT_FALSE(shown(*m->SucessParticel));
    EXPECT_TRUE(shown(*next_car));
    EXPECT_TRUE(shown(*next_marker));
    EXPECT_FALSE(shown(*marker));
    EXPECT_EQ(kit_camera->target.try_get(), next_car);
    // The parked car stays where it is, out of the player's hands.
    EXPECT_EQ(body(*vehicle).constraints, 10);
    EXPECT_FALSE(controller(*vehicle).enabled());
    EXPECT_TRUE(muted(*vehicle));
  }

  PakPoint_1stVehcile* script = nullptr;
  host::GameObject* marker = nullptr;
  host::GameObject* next_car = nullptr;
  host::GameObject* next_marker = nullptr;
  host::GameObject* dummy = nullptr;
};

TEST_F(FirstVehicle, ParksAndHandsOverToTheNextCarAfter3s) {
  // Started first, so that the silence checked after the entry is the script's doing.
  horn->play();
  enter(*vehicle, *marker);
  EXPECT_TRUE(shown(*m->ParkingImage));
  EXPECT_TRUE(shown(*m->SucessParticel));
  EXPECT_FALSE(shown(*dummy));
  EXPECT_EQ(script->parkingpoint.try_get(), marker);
  EXPECT_TRUE(shown(*marker));  // until the hand-off
  EXPECT_FALSE(horn->is_playing());
  EXPECT_EQ(body(*vehicle).constraints, 10);
  EXPECT_FALSE(controller(*vehicle).enabled());
  // The component is disabled but its can_control flag stays set; the second vehicle's scripts
  // clear both.
  EXPECT_TRUE(controller(*vehicle).can_control);
  EXPECT_TRUE(muted(*vehicle));

  // 2.75 s is one quarter short of the 3 s deadline, so nothing may have moved yet; the next 0.25
  // s completes it.
  seconds(2.75);
  EXPECT_FALSE(shown(*next_car));
  EXPECT_EQ(kit_camera->target.try_get(), vehicle);
  seconds(0.25);
  expect_handed_over();
  EXPECT_FALSE(succeeded());
  EXPECT_TRUE(errors().empty()) << errors().front();
  // From now on the level flow mutes and unmutes the next car.
  m->SoundOff();
  EXPECT_TRUE(muted(*next_car));
}

// The entries come at 0 s and 1.5 s, so their hand-offs fall due at 3 s and 4.5 s. The second
// entry neither cancels nor delays the first: at 3 s the scene is already handed over while one
// call is still pending, and at 4.5 s that call runs without undoing anything.
TEST_F(FirstVehicle, ASecondEntryWithin3sSchedulesASecondHandOffWithTheSameResult) {
  enter(*vehicle, *marker);
  seconds(1.5);
  enter(*vehicle, *marker);
  seconds(1.5);
  expect_handed_over();
  EXPECT_TRUE(script->is_invoking("LevelCollide_false"));
  seconds(1.5);
  EXPECT_FALSE(script->is_invoking("LevelCollide_false"));
  expect_handed_over();
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// Hiding the object and disabling the component must each drop the pending call. The removal comes
// at 2 s, before the call is due, and the 10 s that follow would expose one that was merely
// postponed.
TEST_F(FirstVehicle, TakenAwayWithin3sItNeverHandsOver) {
  const struct {
    const char* how;
    void (*take_away)(PakPoint_1stVehcile&);
  } cases[] = {
      {"object hidden", [](PakPoint_1stVehcile& s) { s.game_object().set_active(false); }},
      {"component disabled", [](PakPoint_1stVehcile& s) { s.set_enabled(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // Both cases share one world, so each pass first restores what the one before took away;
    // otherwise the second would begin with a hidden vehicle.
    vehicle->set_active(true);
    script->set_enabled(true);
    marker->set_active(true);
    enter(*vehicle, *marker);
    seconds(2);
    c.take_away(*script);
    seconds(10);
    EXPECT_FALSE(shown(*next_car));
    EXPECT_TRUE(shown(*marker));
    EXPECT_EQ(kit_camera->target.try_get(), vehicle);
  }
}

// The static is assigned when a component starts, not when it is added, so a new instance takes
// over one step later. Code that reads intanc between the two still gets the earlier script.
TEST_F(FirstVehicle, IntancIsTheInstanceThatStartedLast) {
  EXPECT_EQ(PakPoint_1stVehcile::intanc.try_get(), script);
  auto& later = make_vehicle("ThirdCar").add_component<PakPoint_1stVehcile>();
  EXPECT_EQ(PakPoint_1stVehcile::intanc.try_get(), script);  // made, not yet started
  world.step(kFrame);
  EXPECT_EQ(PakPoint_1stVehcile::intanc.try_get(), &later);
}

// ---- the second vehicle, two ways to finish ------------------------------------------------

class SecondVehicle : public ParkingTest {
 protected:
  // start() is left to the tests, since each has to add its script to the vehicle first.
  SecondVehicle() {
    car_marker = &make_marker("CarPark", "ParkPoint");
    truck_marker = &make_marker("TruckPark", "ParkPointTruck", {0, 0, -20});
  }
  host::GameObject* car_marker = nullptr;
  host::GameObject* truck_marker = nullptr;
};

TEST_F(SecondVehicle, PakPoint2ndVehcileParksACarAndWinsAfter3s) {
  vehicle->add_component<PakPoint_2ndVehcile>();
  start();
  horn->play();
  enter(*vehicle, *car_marker);
  EXPECT_FALSE(horn->is_playing());
  EXPECT_EQ(body(*vehicle).constraints, 10);
  EXPECT_TRUE(shown(*m->ParkingImage));
  EXPECT_TRUE(shown(*m->SucessParticel));
  EXPECT_FALSE(controller(*vehicle).enabled());
  // Unlike the first vehicle, this one loses the flag as well as the component, and its marker
  // goes at once instead of after 3 s.
  EXPECT_FALSE(controller(*vehicle).can_control);
  EXPECT_FALSE(shown(*car_marker));
  EXPECT_TRUE(muted(*vehicle));  // the kit's player vehicle
  EXPECT_FALSE(shown(*m->MainCarControll));
  EXPECT_TRUE(shown(*vehicle));

  seconds(2.75);
  EXPECT_FALSE(succeeded());
  seconds(0.25);
  EXPECT_TRUE(succeeded());
  EXPECT_FALSE(shown(*m->SucessParticel));
  EXPECT_FALSE(shown(*m->ParkingImage));
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(SecondVehicle, PakingPointfor2ndVehcileSetsTheCarDownOnTheSpotsPoseAndWinsAfter5s) {
  vehicle->add_component<PakingPointfor2ndVehcile>();
  // marker / frame / pose: the pose is two levels down, turned and offset from the marker.
  car_marker->set_local_euler({0, 90, 0});
  host::GameObject& frame = world.create_object("Frame", car_marker);
  frame.set_local_position({1, 0, 0});
  host::GameObject& pose = world.create_object("Pose", &frame);
  pose.set_local_position({0, 0.5f, 2});
  // The turns about y add up: 90 on the marker and 30 here make 120 relative to the marker's
  // parent. In the marker's own frame the pose sits at (1, 0.5, 2). A script that copied the
  // pose's local values would get 30 degrees and (0, 0.5, 2), and fail below.
  pose.set_local_euler({0, 30, 0});
  // A second child after the pose, so that taking the frame's last child would pick the wrong
  // object.
  world.create_object("Other", &frame);
  start();

  enter(*vehicle, *car_marker);
  auto* script = vehicle->get_component<PakingPointfor2ndVehcile>();
  EXPECT_EQ(script->Cube.try_get(), &pose);
  const host::Vec3 at = vehicle->position() - pose.position();
  EXPECT_LT(at.length(), 1e-4f);
  // The dot product of two unit quaternions is the cosine of half the angle between them, so
  // 0.9999 allows about 1.6 degrees. No absolute value is taken, so the signs must agree too.
  EXPECT_GT(host::Quat::dot(vehicle->rotation(), pose.rotation()), 0.9999f);
  EXPECT_TRUE(body(*vehicle).is_kinematic);
  EXPECT_FALSE(controller(*vehicle).enabled());
  EXPECT_FALSE(controller(*vehicle).can_control);
  EXPECT_FALSE(shown(*car_marker));
  // Child 6 is checked along with child 7 to catch an index that is off by one.
  EXPECT_FALSE(shown(*vehicle->child(7)));
  EXPECT_TRUE(shown(*vehicle->child(6)));
  EXPECT_FALSE(shown(*m->MainCarControll));
  EXPECT_TRUE(muted(*vehicle));
  EXPECT_TRUE(shown(*m->ParkingImage));

  seconds(4.75);
  EXPECT_FALSE(succeeded());
  seconds(0.25);
  EXPECT_TRUE(succeeded());
  EXPECT_TRUE(shown(*m->ParkingImage));  // left up with the victory banner
  // Kinematic, it stays on the spot through the physics steps.
  EXPECT_LT((vehicle->position() - pose.position()).length(), 1e-4f);
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// One row per finishing script: how to attach it, and how many seconds after the entry success is
// due. The name becomes the test's suffix, so it has to be unique and made of letters, digits and
// underscores.
struct TruckSpotCase {
  const char* name;
  host::Component& (*add)(host::GameObject&);
  double seconds;
};

class SecondVehicleOnATruckSpot : public SecondVehicle,
                                  public ::testing::WithParamInterface<TruckSpotCase> {};

// Hiding an object drops the pending hand-off of PakPoint_1stVehcile, yet here success has to
// arrive although the vehicle carrying the script is hidden on entry. The delay is pinned to one
// frame: not yet at seconds - kFrame, done a kFrame later.
TEST_P(SecondVehicleOnATruckSpot, TheVehicleGoesTheCameraTurnsOffAndSuccessFollows) {
  GetParam().add(*vehicle);
  start();
  enter(*vehicle, *truck_marker);
  EXPECT_FALSE(shown(*truck_marker));
  EXPECT_FALSE(shown(*vehicle));
  EXPECT_FALSE(shown(*main_camera));
  // Nothing of the car-park ending: the level shows its own closing view.
  EXPECT_FALSE(shown(*m->ParkingImage));
  EXPECT_TRUE(shown(*car_marker));

  seconds(GetParam().seconds - kFrame);
  EXPECT_FALSE(succeeded());
  seconds(kFrame);
  EXPECT_TRUE(succeeded());
  EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Components, SecondVehicleOnATruckSpot,
    ::testing::Values(TruckSpotCase{"PakPoint_2ndVehcile",
                                    [](host::GameObject& v) -> host::Component& {
                                      // The explicit return type keeps this a reference to the
                                      // base class, as the function pointer in TruckSpotCase
                                      // requires; a deduced type would be a copy of the component.
                                      return v.add_component<PakPoint_2ndVehcile>();
                                    },
                                    7},
                      TruckSpotCase{"PakingPointfor2ndVehcile",
                                    [](host::GameObject& v) -> host::Component& {
                                      return v.add_component<PakingPointfor2ndVehcile>();
                                    },
                                    10}),
    [](const ::testing::TestParamInfo<TruckSpotCase>& info) { return info.param.name; });

}  // namespace
}  // namespace parking_test
