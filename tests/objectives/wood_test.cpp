#include "carrier_fixture.h"
#include "objectives/wood_load_point.h"

namespace parking_test {
namespace {

constexpr host::Vec3 kStart{-2, 0.75f, 5};
constexpr host::Vec3 kTargetPos{-4, 5, 9};
constexpr host::Vec3 kTargetRos{0, 180, 0};

// ---- WoodLoadPoint: the helicopter lifts the wood on ------------------------------------------

struct WoodCase {
  const char* tag;
  double controls_back_at;  // seconds after arrival
  double swap_at;           // the fade swap to the helicopter camera; 0: the camera at once
  const char* state;        // what the helicopter plays
};

class WoodLoad : public CarrierTest, public ::testing::WithParamInterface<WoodCase> {
 protected:
  WoodLoad() {
    vehicle->set_local_position(kStart);
    marker = &make_marker("WoodLoad", GetParam().tag, {-2, 0, 30});
    heli = &world.create_inactive("Helicopter", level);
    animator = &heli->add_component<host::Animator>();
    script = &vehicle->add_component<WoodLoadPoint>();
    script->Camera = scene_camera;
    script->helimod = heli;
    script->playertargetPos = kTargetPos;
    script->playertargetRos = kTargetRos;
    scene_camera->set_active(false);
    start();
  }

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
  EXPECT_TRUE(near(vehicle->local_position(), {kTargetPos.x, kStart.y, kTargetPos.z}));
  expect_held();
  seconds(0.5);
  EXPECT_TRUE(facing(vehicle->local_rotation(), kTargetRos));

  if (c.swap_at > 0) {
    // The screen fades in over the gameplay view, then swaps to the helicopter scene.
    EXPECT_TRUE(shown(*m->FadeIn));
    EXPECT_TRUE(shown(*main_camera));
    EXPECT_FALSE(shown(*scene_camera));
    EXPECT_TRUE(animator->played().empty());
    seconds(c.swap_at - 0.5 - kFrame);
    EXPECT_TRUE(shown(*m->FadeIn));
    seconds(kFrame);
    EXPECT_FALSE(shown(*m->FadeIn));
    EXPECT_TRUE(shown(*m->FadeOut));
  } else {
    EXPECT_FALSE(shown(*m->FadeIn));
  }
  EXPECT_EQ(animator->played(), std::vector<std::string>{c.state});
  EXPECT_TRUE(shown(*scene_camera));
  EXPECT_FALSE(shown(*main_camera));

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

}  // namespace
}  // namespace parking_test
