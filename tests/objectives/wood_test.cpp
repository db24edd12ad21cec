/*
 * Checks two timed scenes around loading wood: a helicopter lifting it onto the vehicle, and its
 * removal while the next car waits. The first fixture starts the world itself and takes its marker
 * tag and times from a parameter. The second leaves start() to the tests, because whether a
 * first-car script exists by then decides if the removal can go ahead. In both, the animator's
 * list of played states shows what ran and how often.
 */
#include "carrier_fixture.h"
#include "objectives/pak_point_1st_vehcile.h"
#include "objectives/wood_down_script.h"
#include "objectives/wood_load_point.h"

namespace parking_test {
namespace {

constexpr host::Vec3 kWoodStart{-2, 0.75f, 5};
constexpr host::Vec3 kWoodTargetPos{-4, 5, 9};
constexpr host::Vec3 kWoodTargetRos{0, 180, 0};

// ---- WoodLoadPoint: the helicopter lifts the wood on ------------------------------------------

struct WoodCase {
  const char* tag;
  double controls_back_at;  // seconds after arrival
  double swap_at;           // the fade swap to the helicopter camera; 0: the camera at once
  const char* state;        // what the helicopter plays
};

class WoodLoad : public CarrierTest, public ::testing::WithParamInterface<WoodCase> {
 protected:
  // The helicopter and the scene camera begin hidden, so their appearance is the script's work.
  // The animator is kept to read back which states were played.
  WoodLoad() {
    vehicle->set_local_position(kWoodStart);
    marker = &make_marker("WoodLoad", GetParam().tag, {-2, 0, 30});
    heli = &world.create_inactive("Helicopter", level);
    animator = &heli->add_component<host::Animator>();
    script = &vehicle->add_component<WoodLoadPoint>();
    script->Camera = scene_camera;
    script->helimod = heli;
    script->playertargetPos = kWoodTargetPos;
    script->playertargetRos = kWoodTargetRos;
    scene_camera->set_active(false);
    start();
  }

  // True from arrival until the scene is over, so it is run at both ends of the wait.
  void expect_held() {
    EXPECT_EQ(body(*vehicle).constraints, 10);
    EXPECT_FALSE(shown(*m->MainCarControll));
    EXPECT_FALSE(part_shown(*vehicle));
  }

  WoodLoadPoint* script = nullptr;
  host::GameObject* marker = nullptr;
  host::GameObject* heli = nullptr;
  host::Animator* animator = nullptr;
};

TEST_P(WoodLoad, HeldWithoutControlsUntilTheHelicopterIsDone) {
  const WoodCase& c = GetParam();
  horn->play();
  enter(*vehicle, *marker);
  EXPECT_FALSE(shown(*marker));
  EXPECT_TRUE(shown(*heli));
  EXPECT_FALSE(horn->is_playing());
  // Just x and z come from the target: the vehicle goes to (-4, 0.75, 9), keeping its own height
  // instead of the target's 5.
  EXPECT_TRUE(near(vehicle->local_position(), {kWoodTargetPos.x, kWoodStart.y, kWoodTargetPos.z}));
  expect_held();
  // The position is right on arrival, while the rotation is checked half a second later.
  seconds(0.5);
  EXPECT_TRUE(facing(vehicle->local_rotation(), kWoodTargetRos));

  if (c.swap_at > 0) {
    // The screen fades in over the gameplay view, then swaps to the helicopter scene.
    EXPECT_TRUE(shown(*m->FadeIn));
    EXPECT_TRUE(shown(*main_camera));
    EXPECT_FALSE(shown(*scene_camera));
    EXPECT_TRUE(animator->played().empty());
    // Half a second has already passed. For a swap at 2 s this runs to one frame before it, and
    // the next frame has to bring the swap.
    seconds(c.swap_at - 0.5 - kFrame);
    EXPECT_TRUE(shown(*m->FadeIn));
    seconds(kFrame);
    EXPECT_FALSE(shown(*m->FadeIn));
    EXPECT_TRUE(shown(*m->FadeOut));
  } else {
    EXPECT_FALSE(shown(*m->FadeIn));
  }
  // Comparing the whole list also rules out a second state; before a faded swap it was still
  // empty.
  EXPECT_EQ(animator->played(), std::vector<std::string>{c.state});
  EXPECT_TRUE(shown(*scene_camera));
  EXPECT_FALSE(shown(*main_camera));

  // The larger value is the time already spent. "LoadingVehicle" is at 2 s and has 12 s to go;
  // "LoadingVehicle2" never waited for a swap, is at 0.5 s and has 11.5 s to go. Both stop one
  // frame early.
  seconds(c.controls_back_at - std::max(c.swap_at, 0.5) - kFrame);
  expect_held();
  EXPECT_TRUE(shown(*scene_camera));
  seconds(kFrame);
  EXPECT_EQ(body(*vehicle).constraints, 0);
  EXPECT_FALSE(shown(*m->FadeOut));
  EXPECT_FALSE(shown(*scene_camera));
  EXPECT_TRUE(shown(*main_camera));
  EXPECT_TRUE(shown(*m->MainCarControll));
  EXPECT_TRUE(part_shown(*vehicle));
  EXPECT_EQ(animator->played().size(), 1u);
  EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Markers, WoodLoad,
    ::testing::Values(WoodCase{"LoadingVehicle", 14, 2, "Level1Helicopter"},
                      WoodCase{"LoadingVehicle2", 12, 0, "Level1Car2Helicopter"}),
    [](const ::testing::TestParamInfo<WoodCase>& info) { return std::string(info.param.tag); });

TEST_P(WoodLoad, AHelicopterWithoutAnAnimatorStopsItsStepWithOneError) {
  // Replacing the helicopter after start() still counts, because the script looks up its animator
  // when the scene plays.
  script->helimod = &world.create_inactive("Bare Helicopter", level);
  enter(*vehicle, *marker);
  seconds(GetParam().controls_back_at);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("has no Animator"), std::string::npos) << errors()[0];
  // The step that plays stops there: on "LoadingVehicle2" before anything is taken from the
  // player; on "LoadingVehicle" the chain scheduled before it still gives everything back.
  EXPECT_TRUE(shown(*main_camera));
  EXPECT_TRUE(shown(*m->MainCarControll));
  EXPECT_EQ(body(*vehicle).constraints, 0);
}

// ---- WoodDownScript: the wood comes off, the next vehicle waits 6 s -------------------------

class WoodDown : public CarrierTest {
 protected:
  // The vehicle gets the tag the trigger reacts to. start() is not called here, so that a test can
  // add the first car's script before it.
  WoodDown() {
    vehicle->set_tag("Player");
    trigger = &make_trigger("WoodDown");
    script = &trigger->add_component<WoodDownScript>();
    script->CanvesU = overlay = &world.create_inactive("CanvesU", level);
    wood = &world.create_object("WoodPark", level);
    wood_animator = &wood->add_component<host::Animator>();
    script->WoodPark = wood;
  }

  // The two-vehicle level around it: the first car's script names the next car.
  void with_first_car() {
    // Call this before start(): the wood script reaches the next car through
    // PakPoint_1stVehcile::intanc, which is set when that script starts.
    next_car = &make_vehicle("NextCar");
    make_vehicle("FirstCar").add_component<PakPoint_1stVehcile>().Nextcar = next_car;
  }

  // Needs both conditions, so a car that is half released already counts as not frozen. That is
  // why the release is also checked one condition at a time.
  bool frozen(const host::GameObject& car) const {
    return body(car).is_kinematic && !controller(car).enabled();
  }

  WoodDownScript* script = nullptr;
  host::GameObject* trigger = nullptr;
  host::GameObject* overlay = nullptr;
  host::GameObject* wood = nullptr;
  host::Animator* wood_animator = nullptr;
  host::GameObject* next_car = nullptr;
};

TEST_F(WoodDown, TheNextCarIsFrozenFor6sWhileTheWoodComesOff) {
  with_first_car();
  start();
  world.set_time_scale(0.5);  // whatever it was, the unloading runs at full speed
  touch(*trigger, *vehicle);
  EXPECT_TRUE(shown(*overlay));
  EXPECT_FALSE(shown(*m->MainCarControll));
  EXPECT_TRUE(muted(*vehicle));
  EXPECT_TRUE(frozen(*next_car));
  EXPECT_EQ(world.time().scale, 1);

  // The wood's animation is due at 3 s and the release at 6 s, each checked from a quarter second
  // before.
  seconds(2.75);
  EXPECT_TRUE(wood_animator->played().empty());
  seconds(0.25);
  EXPECT_EQ(wood_animator->played(), std::vector<std::string>{"Wood Anim"});
  seconds(2.75);
  EXPECT_TRUE(frozen(*next_car));
  EXPECT_TRUE(shown(*overlay));
  seconds(0.25);
  EXPECT_FALSE(frozen(*next_car));
  EXPECT_FALSE(body(*next_car).is_kinematic);
  EXPECT_TRUE(controller(*next_car).enabled());
  EXPECT_FALSE(shown(*overlay));
  EXPECT_FALSE(shown(*trigger));  // it cannot fire again
  EXPECT_TRUE(shown(*m->MainCarControll));
  EXPECT_FALSE(muted(*vehicle));
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// The other car is a complete vehicle, so its tag is what keeps the trigger quiet. The 10 s wait
// outlasts the 6 s scene.
TEST_F(WoodDown, OnlyThePlayerSetsItOff) {
  with_first_car();
  start();
  host::GameObject& other = make_vehicle("Other");
  for (const char* tag : {"Untagged", "ParkPoint", "LoadingVehicle"}) {
    other.set_tag(tag);
    touch(*trigger, other);
  }
  seconds(10);
  EXPECT_FALSE(shown(*overlay));
  EXPECT_FALSE(frozen(*next_car));
  EXPECT_TRUE(wood_animator->played().empty());
}

// The step stops where it needs the next car. The overlay and the mute come before that point and
// stay; restoring the time scale and scheduling the animation come after it, so the scale is still
// 0.5 and nothing is pending.
TEST_F(WoodDown, WithoutAFirstCarScriptTheStepStopsAfterTheMuteAndNothingIsScheduled) {
  start();  // no PakPoint_1stVehcile has started in this world
  world.set_time_scale(0.5);
  touch(*trigger, *vehicle);
  // The static outlives a single test. The message covers both an unset and a destroyed instance,
  // so the expected text is the same whichever tests ran earlier.
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0],
            "PakPoint_1stVehcile.intanc is not set or was destroyed (in trigger entry)");
  EXPECT_TRUE(shown(*overlay));
  EXPECT_TRUE(muted(*vehicle));
  EXPECT_EQ(world.time().scale, 0.5);
  EXPECT_FALSE(script->is_invoking());
}

}  // namespace
}  // namespace parking_test
