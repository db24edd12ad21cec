// A pause (time scale 0) holds every delayed call and tween of the carrier scripts: whatever is
// due stays due, and once the game goes on it comes with the time it still had.
#include <functional>

#include "carrier_fixture.h"
#include "objectives/airoplane_load_point.h"
#include "objectives/level8_fork_set.h"
#include "objectives/pak_point_1st_vehcile.h"
#include "objectives/pick_trailer_script.h"
#include "objectives/truck_loading.h"
#include "objectives/truck_un_load.h"
#include "objectives/vehicle_load_point.h"
#include "objectives/wood_down_script.h"
#include "objectives/wood_load_point.h"

namespace parking_test {
namespace {

// Declared ahead because the two types need each other: PauseCase takes a PauseHold in its
// function, and PauseHold names PauseCase as its parameter type.
class PauseHold;

// One timed step of one script. The function begin points to prepares the scene and returns a
// check that must turn true exactly when the step is due.
struct PauseCase {
  const char* name;
  // Sets the script up, sets it going, and says how to tell that its step came.
  std::function<bool()> (*begin)(PauseHold&);
  double due;  // seconds after it began
};

// The cases are free functions outside the class, so what they use of the protected fixture is
// opened here through public helpers and the using-declaration.
class PauseHold : public CarrierTest, public ::testing::WithParamInterface<PauseCase> {
 public:
  using CarrierTest::shown;
  bool controls_shown() const { return shown(*m->MainCarControll); }
  host::GameObject& marker(const char* tag) { return make_marker("Marker", tag); }
  host::GameObject& object(const char* name, bool active = true) {
    return active ? world.create_object(name, level) : world.create_inactive(name, level);
  }
  host::GameObject& kit_vehicle(const char* name) { return make_vehicle(name); }
  void begin() { start(); }
  // For scripts that sit on the vehicle itself: the scene is started first, then the vehicle
  // enters the marker, which is the moment the delay counts from.
  void arrive(host::GameObject& marker) {
    start();
    enter(*vehicle, marker);
  }
  // The player's vehicle enters a trigger that carries the script.
  void player_enters(host::GameObject& trigger) {
    vehicle->set_tag("Player");
    start();
    touch(trigger, *vehicle);
  }
  // Both the camera and the controls are asked for, so the check stays false if only one of them
  // has come back.
  bool view_back() const { return shown(*main_camera) && shown(*m->MainCarControll); }
  host::GameObject& car() { return *vehicle; }
  host::GameObject& camera() { return *scene_camera; }
  bool released() const { return body(*vehicle).constraints == 0; }
};

// Works for any script with fields of these two names, with no common base class needed. It
// returns the script so that a case can set more, as TruckUnLoad does with Car.
template <class T>
T& plank_load(PauseHold& t) {
  T& s = t.car().add_component<T>();
  s.loadingPlank = &t.object("Plank");
  s.Camera = &t.camera();
  return s;
}

// The lambdas capture nothing and so convert to plain function pointers, which lets the table be
// constexpr. The checks they return do capture the fixture, by reference, and are used only while
// it lives.
constexpr PauseCase kCases[] = {
    {"VehicleLoadPointRelease",
     [](PauseHold& t) -> std::function<bool()> {
       plank_load<VehicleLoadPoint>(t);
       t.arrive(t.marker("LoadingVehicle"));
       return [&t] { return t.released(); };
     },
     6},
    {"VehicleLoadPointView",
     [](PauseHold& t) -> std::function<bool()> {
       // The same script and marker as the case before, but watching its later step: the vehicle
       // is released at 6 s, the view returns at 8 s.
       plank_load<VehicleLoadPoint>(t);
       t.arrive(t.marker("LoadingVehicle"));
       return [&t] { return t.view_back(); };
     },
     8},
    {"AiroplaneLoadPoint",
     [](PauseHold& t) -> std::function<bool()> {
       plank_load<AiroplaneLoadPoint>(t);
       t.arrive(t.marker("LoadingVehicle"));
       return [&t] { return t.view_back(); };
     },
     5},
    {"TruckLoading",
     [](PauseHold& t) -> std::function<bool()> {
       t.car().add_component<TruckLoading>().Camera = &t.camera();
       t.arrive(t.marker("LoadingVehicle"));
       return [&t] { return t.view_back(); };
     },
     8},
    {"WoodLoadPoint",
     [](PauseHold& t) -> std::function<bool()> {
       auto& s = t.car().add_component<WoodLoadPoint>();
       s.Camera = &t.camera();
       s.helimod = &t.object("Helicopter");
       s.helimod->add_component<host::Animator>();
       t.arrive(t.marker("LoadingVehicle2"));
       return [&t] { return t.view_back(); };
     },
     12},
    {"WoodDownScript",
     [](PauseHold& t) -> std::function<bool()> {
       host::GameObject& trigger = t.object("WoodDown");
       auto& s = trigger.add_component<WoodDownScript>();
       s.CanvesU = &t.object("CanvesU", false);
       s.WoodPark = &t.object("WoodPark");
       s.WoodPark->add_component<host::Animator>();
       // This object is only placed in the level; it is not assigned to any field of the trigger's
       // script.
       t.object("FirstCar").add_component<PakPoint_1stVehcile>().Nextcar = &t.kit_vehicle("Next");
       t.player_enters(trigger);
       return [&t, &trigger] { return !t.shown(trigger); };
     },
     6},
    {"TruckUnLoad",
     [](PauseHold& t) -> std::function<bool()> {
       auto& s = plank_load<TruckUnLoad>(t);
       s.Car = 1;
       t.camera().set_active(false);
       t.begin();  // it sets off when its object starts
       return [&t] { return t.controls_shown(); };
     },
     13},
    {"PickTrailerScript",
     [](PauseHold& t) -> std::function<bool()> {
       host::GameObject& trigger = t.object("PickTrailer");
       auto& s = trigger.add_component<PickTrailerScript>();
       s.PickScene = &t.object("PickScene", false);
       s.GamePlayer = &t.car();
       s.Cubepick = &t.object("Cubepick");
       t.player_enters(trigger);
       return [&t] { return t.view_back() && t.shown(t.car()); };
     },
     12},
    {"Level8ForkSet",
     [](PauseHold& t) -> std::function<bool()> {
       auto& s = t.car().add_component<Level8ForkSet>();
       // Each field gets a plain object of its own. The case is about the time the step comes, so
       // the parts need nothing more.
       for (auto* field : {&s.CanvesU, &s.SceneLifterC, &s.CarDummy, &s.CarDummy2, &s.Parkpoint1,
                           &s.Parkpoint2}) {
         *field = &t.object("Part");
       }
       t.arrive(t.marker("ParkingHit"));
       return [&t] { return t.shown(t.car()) && t.view_back(); };
     },
     19},
};

// With a delay of 6 s: 5 s run, then 120 s pass while paused, then the step must still wait for
// the last second. Were paused time counted, it would have come during the pause; were the delay
// restarted, it would miss the final frame.
TEST_P(PauseHold, NothingIsDueWhilePausedAndTheRestComesAfter) {
  std::function<bool()> done = GetParam().begin(*this);
  // Game time, which stands still at time scale 0, so the difference at the end is the delay alone
  // and leaves out the 120 s.
  const double began = world.time().time;
  seconds(GetParam().due - 1);
  // An ASSERT, because a step that has already come would make the pause prove nothing.
  ASSERT_FALSE(done());
  world.set_time_scale(0);
  seconds(120);
  EXPECT_FALSE(done());
  world.set_time_scale(1);
  seconds(1 - kFrame);
  EXPECT_FALSE(done());
  seconds(kFrame);
  EXPECT_TRUE(done());
  EXPECT_NEAR(world.time().time - began, GetParam().due, 1e-6);
  EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(Scripts, PauseHold, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PauseCase>& info) {
                           // The case's name becomes the end of the test's name, so names in the
                           // table must be unique and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace parking_test
