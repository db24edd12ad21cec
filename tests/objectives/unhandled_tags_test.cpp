// A body the script does not park on leaves everything as it was: no widget, camera, marker or
// vehicle changes, nothing scheduled, nothing logged.
#include "objectives/pak_point_1st_vehcile.h"
#include "objectives/pak_point_2nd_vehcile.h"
#include "objectives/paking_point_for_10th_level1.h"
#include "objectives/paking_point_for_1st_level.h"
#include "objectives/paking_point_for_2nd_vehcile.h"
#include "objectives/paking_point_for_4th_level.h"
#include "objectives/paking_point_for_8th_level.h"
#include "objectives/park_car_second.h"
#include "parking_fixture.h"
#include "platform/host/material.h"

namespace parking_test {
namespace {

// One script and the marker tags it has to ignore although they are real marker tags elsewhere.
// The add function also receives the world, because some scripts need another object made before
// they can run.
struct Case {
  const char* name;
  host::Component& (*add)(host::World&, host::GameObject&);
  std::vector<const char*> ignored_tags;
};

// Fits a script that needs no setup to the signature of Case::add; the world goes unused.
template <class C>
host::Component& plain(host::World&, host::GameObject& v) {
  return v.add_component<C>();
}

// Tags no script parks on; each case adds the marker tag its script does not handle.
const char* const kForeign[] = {"Untagged", "Player", "parkpoint", "ParkPoint ", "ParkPointCar"};

class UnhandledTag : public ParkingTest, public ::testing::WithParamInterface<Case> {};

// The tags are tried one after another in the same world, so a lasting change made by one also
// fails the checks of those after it. The trace names the tag being tried.
TEST_P(UnhandledTag, ChangesNothing) {
  host::Component& script = GetParam().add(world, *vehicle);
  start();
  // Switched on here so that a script hiding the controls would be noticed.
  m->MainCarControll->set_active(true);
  // The list includes near misses such as "parkpoint" and "ParkPoint " with a trailing space, so a
  // script that ignored case or trimmed the tag would fail.
  std::vector<std::string> tags(std::begin(kForeign), std::end(kForeign));
  for (const char* t : GetParam().ignored_tags) tags.push_back(t);
  for (const std::string& tag : tags) {
    SCOPED_TRACE(tag);
    host::GameObject& marker = make_marker("Marker " + tag, tag);
    enter(*vehicle, marker);
    // A minute gives a delayed effect time to show before the checks.
    seconds(60);
    EXPECT_TRUE(shown(marker));
    EXPECT_TRUE(shown(*vehicle));
    EXPECT_FALSE(script.is_invoking());
    EXPECT_TRUE(shown(*main_camera));
    EXPECT_TRUE(shown(*m->MainCarControll));
    EXPECT_FALSE(shown(*m->ParkingImage));
    EXPECT_FALSE(muted(*vehicle));
    EXPECT_TRUE(controller(*vehicle).enabled());
    EXPECT_EQ(body(*vehicle).constraints, 0);
    EXPECT_FALSE(body(*vehicle).is_kinematic);
    EXPECT_FALSE(succeeded());
  }
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// An empty list leaves just the kForeign tags. PakPoint_2ndVehcile, for example, finishes on both
// "ParkPoint" and "ParkPointTruck", so neither can be listed as ignored.
INSTANTIATE_TEST_SUITE_P(
    Scripts, UnhandledTag,
    ::testing::Values(
        Case{"PakingPointfor1stLevel", plain<PakingPointfor1stLevel>, {"ParkPoint"}},
        Case{"PakPoint_1stVehcile", plain<PakPoint_1stVehcile>, {"ParkPointTruck"}},
        Case{"PakPoint_2ndVehcile", plain<PakPoint_2ndVehcile>, {}},
        Case{"PakingPointfor2ndVehcile", plain<PakingPointfor2ndVehcile>, {}},
        Case{"ParkCarSecond", plain<ParkCarSecond>, {"ParkPointTruck"}},
        Case{"PakingPointfor4thLevel",
             [](host::World& w, host::GameObject& v) -> host::Component& {
               // It plays the container's doors when created, so it needs the container first.
               host::GameObject& container = w.create_object("Container");
               container.add_component<host::Animator>();
               // With the vehicle inactive, adding the script does not run its creation step yet.
               // Container is set in between, and activating the vehicle again lets the step find
               // it; without this order the script would look for doors it has not been given.
               v.set_active(false);
               auto& s = v.add_component<PakingPointfor4thLevel>();
               s.Container = &container;
               v.set_active(true);
               return s;
             },
             {"ParkPoint"}},
        Case{"PakingPointfor8thLevel", plain<PakingPointfor8thLevel>, {"ParkPointTruck"}},
        Case{"PakingPointfor10thLevel1",
             [](host::World& w, host::GameObject& v) -> host::Component& {
               auto& s = v.add_component<PakingPointfor10thLevel1>();
               s.carmat = &w.create_object("Paint").add_component<host::Material>();
               return s;
             },
             {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace parking_test
