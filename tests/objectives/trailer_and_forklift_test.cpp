/*
 * Steps two cut-scene scripts through their delayed calls and checks what is shown just before and
 * just after each one comes due. Both fixtures fill the script's fields before start(); a test
 * then reports an entry and advances time, mostly in waits that end a quarter second short of a
 * call and then on it. The pick-up script sits on a trigger and hears of the player, while the
 * forklift script sits on the vehicle and hears of a marker. Neither drops its pending calls on a
 * second entry, so two chains can overlap, and each script has a test that follows such an
 * overlap.
 */
#include "carrier_fixture.h"
#include "objectives/level8_fork_set.h"
#include "objectives/pick_trailer_script.h"

namespace parking_test {
namespace {

// ---- PickTrailerScript: the trailer picked up behind a fade ----------------------------------

constexpr host::Vec3 kTrailerPos{12, 0.5f, -30};
// Degrees. A turn of 270 about Y is the same heading as -90, so the tests compare the resulting
// rotation, not the angles.
constexpr host::Vec3 kTrailerRos{0, 270, 0};

class PickTrailer : public CarrierTest {
 protected:
  PickTrailer() {
    // The script reacts to this tag; the untagged vehicle in the last PickTrailer test is ignored.
    vehicle->set_tag("Player");
    trigger = &make_trigger("PickTrailer");
    script = &trigger->add_component<PickTrailerScript>();
    script->PickScene = pick_scene = &world.create_inactive("PickScene", level);
    script->GamePlayer = vehicle;
    script->Cubepick = cube = &world.create_object("Cubepick", level);
    script->playertargetPos = kTrailerPos;
    script->playertargetRos = kTrailerRos;
    start();
  }

  void expect_fading_in() {
    EXPECT_TRUE(shown(*m->FadeIn));
    EXPECT_FALSE(shown(*m->MainCarControll));
    EXPECT_FALSE(shown(*pick_scene));
  }
  // The position is already the target while the vehicle is hidden. The heading is left out
  // because the turn takes a little longer, and the first test checks it half a second later.
  void expect_pick_up_scene() {
    EXPECT_FALSE(shown(*m->FadeIn));
    EXPECT_TRUE(shown(*m->FadeOut));
    EXPECT_FALSE(shown(*cube));
    EXPECT_FALSE(shown(*vehicle));
    EXPECT_TRUE(shown(*pick_scene));
    EXPECT_FALSE(shown(*main_camera));
    EXPECT_TRUE(near(vehicle->local_position(), kTrailerPos));
  }
  // Checks the heading but not the position, so it also holds in the overlap test, which moves the
  // vehicle to the origin before the last call.
  void expect_driving_on() {
    EXPECT_FALSE(shown(*pick_scene));
    EXPECT_FALSE(shown(*m->FadeOut));
    EXPECT_TRUE(shown(*vehicle));
    EXPECT_TRUE(shown(*main_camera));
    EXPECT_TRUE(shown(*m->MainCarControll));
    EXPECT_TRUE(facing(vehicle->local_rotation(), kTrailerRos));
  }

  PickTrailerScript* script = nullptr;
  host::GameObject* trigger = nullptr;
  host::GameObject* pick_scene = nullptr;
  host::GameObject* cube = nullptr;
};

// Counted from the entry: the fade holds at 1.75 s, the pick-up scene is on at 2 s, the turn is
// done by 2.5 s, the scene still runs at 11.75 s and the player has control again at 12 s.
TEST_F(PickTrailer, FadeThenTenSecondsOfPickUpSceneThenThePlayerDrivesOnRePosed) {
  touch(*trigger, *vehicle);
  expect_fading_in();
  seconds(1.75);
  expect_fading_in();
  seconds(0.25);
  expect_pick_up_scene();
  seconds(0.5);  // the turn to the new heading, while hidden
  EXPECT_TRUE(facing(vehicle->local_rotation(), kTrailerRos));
  seconds(9.25);
  expect_pick_up_scene();
  seconds(0.25);
  expect_driving_on();
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// Entries at 0 s and 5 s put "LoadScene" at 2 s and 7 s and "Change" at 12 s and 17 s. The first
// "Change" therefore ends the second pick-up scene after 5 s instead of 10.
TEST_F(PickTrailer, ASecondEntryRestartsTheFadeAndRunsBothStepsAgain) {
  touch(*trigger, *vehicle);
  seconds(5);
  expect_pick_up_scene();
  touch(*trigger, *vehicle);  // nothing guards it
  // Checked alone, since expect_fading_in() also wants the pick-up scene hidden and here it is
  // still running from the first entry.
  EXPECT_TRUE(shown(*m->FadeIn));
  seconds(2);  // the second "LoadScene"
  expect_pick_up_scene();
  seconds(5);  // the first "Change", 12 s after the first entry
  expect_driving_on();
  EXPECT_TRUE(script->is_invoking("Change"));
  vehicle->set_local_position({0, 0, 0});
  seconds(5);  // the second "Change"
  expect_driving_on();
  EXPECT_FALSE(script->is_invoking());
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(PickTrailer, ChangefadeHidesTheFadeAndOtherBodiesAreIgnored) {
  host::GameObject& other = make_vehicle("Other");
  touch(*trigger, other);
  EXPECT_FALSE(shown(*m->FadeIn));
  EXPECT_FALSE(script->is_invoking());
  touch(*trigger, *vehicle);
  // Called directly, before the 2 s step is due, so it is this call that hides the fade.
  script->Changefade();
  EXPECT_FALSE(shown(*m->FadeIn));
}

// ---- Level8ForkSet: the forklift through the lifter cut-scene --------------------------------

class ForkSet : public CarrierTest {
 protected:
  ForkSet() {
    marker = &make_marker("LifterSpot", "ParkingHit");
    script = &vehicle->add_component<Level8ForkSet>();
    script->CanvesU = overlay = &world.create_inactive("CanvesU", level);
    script->SceneLifterC = lifter = &world.create_inactive("SceneLifterC", level);
    script->CarDummy = dummy = &world.create_inactive("CarDummy", level);
    // Starts shown, as does Parkpoint1, while the other four start hidden: each object begins in
    // the state opposite to the one the cut-scene gives it.
    script->CarDummy2 = dummy2 = &world.create_object("CarDummy2", level);
    script->Parkpoint1 = park1 = &world.create_object("Parkpoint1", level);
    script->Parkpoint2 = park2 = &world.create_inactive("Parkpoint2", level);
    start();
  }

  // True only when the body is kinematic and the controller is off. Its negation holds as soon as
  // one of the two is undone, which is why the cut-scene test also checks each separately after
  // the return.
  bool frozen() const { return body(*vehicle).is_kinematic && !controller(*vehicle).enabled(); }
  // The compass heading of its nose, in degrees (Euler angles past 180 may read another way).
  float heading() const {
    const host::Vec3 f = vehicle->local_rotation() * host::Vec3{0, 0, 1};
    // 0 looks along +Z and 90 along +X. The result lies between -180 and 180, so an arrival at 200
    // reads as -160; compare it through angle_gap().
    return std::atan2(f.x, f.z) * 180 / 3.14159265f;
  }

  Level8ForkSet* script = nullptr;
  host::GameObject* marker = nullptr;
  host::GameObject* overlay = nullptr;
  host::GameObject* lifter = nullptr;
  host::GameObject* dummy = nullptr;
  host::GameObject* dummy2 = nullptr;
  host::GameObject* park1 = nullptr;
  host::GameObject* park2 = nullptr;
};

// Angles on the circle: 359.99 and 0 are neighbours.
float angle_gap(float a, float b) {
  // fmod drops whole turns and the min takes the shorter way round: for -170 and 180 the
  // difference is 350, and the gap is 10.
  float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

TEST_F(ForkSet, HiddenFor17sAndBackAtTheFixedPoseTurnedFromItsArrivalHeading) {
  // Several arrival headings tell a relative turn from a fixed one: 0, 37 and 200 must end at -90,
  // -53 and 110, while the position is the same each time.
  for (float arrival : {0.0f, 37.0f, 200.0f}) {
    SCOPED_TRACE(arrival);
    vehicle->set_local_euler({0, arrival, 0});
    vehicle->set_local_position({40, 0.5f, -40});  // clear of the marker's volume
    // The previous pass hid these two, so they are shown again for the cut-scene to hide.
    park1->set_active(true);
    dummy2->set_active(true);

    enter(*vehicle, *marker);
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(shown(*overlay));
    EXPECT_TRUE(shown(*marker));  // not hidden here
    seconds(1.75);
    EXPECT_TRUE(shown(*vehicle));
    seconds(0.25);
    EXPECT_TRUE(shown(*lifter));
    EXPECT_FALSE(shown(*dummy2));
    EXPECT_FALSE(shown(*overlay));
    EXPECT_FALSE(shown(*m->MainCarControll));
    EXPECT_FALSE(shown(*main_camera));
    EXPECT_FALSE(shown(*vehicle));
    EXPECT_FALSE(shown(*park1));

    seconds(14.75);
    EXPECT_FALSE(shown(*overlay));
    seconds(0.25);
    EXPECT_TRUE(shown(*overlay));  // "fadecall", 17 s after arrival
    seconds(1.75);
    EXPECT_FALSE(shown(*vehicle));
    seconds(0.25);  // "ForkLiftCall", 19 s after arrival: hidden for 17 s
    EXPECT_TRUE(shown(*vehicle));
    EXPECT_FALSE(shown(*lifter));
    EXPECT_TRUE(shown(*main_camera));
    EXPECT_TRUE(near(vehicle->local_position(), {-959, 40, -1336}));
    EXPECT_LT(angle_gap(heading(), arrival - 90), 1e-2f) << heading();
    EXPECT_TRUE(shown(*m->MainCarControll));
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(body(*vehicle).is_kinematic);
    EXPECT_TRUE(controller(*vehicle).enabled());
    EXPECT_FALSE(shown(*overlay));
    EXPECT_TRUE(shown(*dummy));
    EXPECT_TRUE(shown(*park2));
  }
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// Entries at 0 s and 1 s put "DelayForkLifter" at 2 s and 3 s and "ForkLiftCall" at 19 s and 20 s.
// Each return turns the forklift by -90 from its current heading, so 37 ends at -143.
TEST_F(ForkSet, ASecondEntryWithinTheFirst2sSchedulesASecondCutScene) {
  vehicle->set_local_euler({0, 37, 0});
  enter(*vehicle, *marker);
  seconds(1);
  enter(*vehicle, *marker);
  seconds(1);
  EXPECT_TRUE(shown(*lifter));
  EXPECT_TRUE(script->is_invoking("DelayForkLifter"));
  seconds(1);
  EXPECT_FALSE(script->is_invoking("DelayForkLifter"));
  seconds(16);  // the first chain ends
  EXPECT_TRUE(shown(*vehicle));
  EXPECT_TRUE(script->is_invoking("ForkLiftCall"));
  seconds(1);  // and the second one runs over it: the forklift is turned twice
  EXPECT_TRUE(shown(*vehicle));
  EXPECT_LT(angle_gap(heading(), 37 - 180), 1e-2f) << heading();
  EXPECT_FALSE(script->is_invoking());
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// The marker keeps its place and changes only its tag, so the tag alone decides whether the script
// reacts.
TEST_F(ForkSet, OtherMarkersAreIgnored) {
  for (const char* tag : {"ParkPoint", "LoadingVehicle", "Player"}) {
    marker->set_tag(tag);
    enter(*vehicle, *marker);
  }
  EXPECT_FALSE(frozen());
  EXPECT_FALSE(script->is_invoking());
}

}  // namespace
}  // namespace parking_test
