// Pictures drawn by the renderer off-screen (OpenGL under Xvfb in CI). Level 1 through the
// opening cut-scene's camera and through the follow camera behind the truck: each shows the
// truck's orange cargo box near the middle, and the two differ. A carrier's loading scene (the
// fixture of VehicleLoadPoint) through its loading camera, the blue car in the middle. The PNGs
// are left in the test's working folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/front_end/driving.h"
#include "app/front_end/render/gl.h"
#include "app/front_end/render/offscreen.h"
#include "app/front_end/world_model.h"
#include "app/modules.h"
#include "common/progress_keys.h"
#include "core/ui_game_manager.h"
#include "platform/content/content_loader.h"
#include "platform/host/world.h"

namespace {

using app::front_end::render::Offscreen;

constexpr int kWidth = 1280, kHeight = 720;

// Pixels of a colour in the middle of the picture: the middle 40 % across and 50 % down.
template <class Is>
int near_centre(const std::string& rgb, Is is) {
  int n = 0;
  for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y) {
    for (int x = kWidth * 3 / 10; x < kWidth * 7 / 10; ++x) {
      const auto* p = reinterpret_cast<const std::uint8_t*>(rgb.data()) + (y * kWidth + x) * 3;
      if (is(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]))) ++n;
    }
  }
  return n;
}

// The truck's cargo box, shaded by the sun or not; not the bricks, the yellow marker, the sky.
int orange_near_centre(const std::string& rgb) {
  return near_centre(rgb, [](float r, float g, float b) {
    return r > 100 && g > 0.4f * r && g < 0.75f * r && b < 0.25f * r;
  });
}

int blue_near_centre(const std::string& rgb) {
  return near_centre(
      rgb, [](float r, float g, float b) { return b > 90 && b > 1.8f * r && b > 1.3f * g; });
}

double share_differing(const std::string& a, const std::string& b) {
  std::size_t differ = 0;
  for (std::size_t i = 0; i + 2 < a.size(); i += 3) {
    int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
    if (d > 30) ++differ;
  }
  return static_cast<double>(differ) / static_cast<double>(a.size() / 3);
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    app::register_all_components(host::ClassRegistry::global());
    std::string why;
    ASSERT_TRUE(offscreen.open(kWidth, kHeight, why)) << why;
  }
  void start_level_1() {
    content::load_content(world, VELMORA_TEST_CONTENT_DIR);
    world.store().set_int(keys::kSelectedLevelIndex, 0);
    world.load_scene(scenes::kGamePlay);
  }
  // Plays until `seconds` of game time have passed since the start, then draws.
  std::string picture_at(double seconds, const std::string& file, std::string& camera) {
    while (world.time().time + 1e-9 < seconds) world.step(0.02);
    app::front_end::CameraView view = app::front_end::choose_camera(world);
    camera = view.name;
    offscreen.draw(app::front_end::collect_solids(world), view, world.time().time);
    std::string rgb = offscreen.pixels();
    std::string why;
    EXPECT_TRUE(app::front_end::render::write_png(file, kWidth, kHeight, rgb, why)) << why;
    return rgb;
  }
  host::World world{std::make_unique<host::MemoryStore>()};
  Offscreen offscreen;
};

TEST_F(Pictures, LevelOneTheTruckIsInViewFromTheCutSceneAndFromTheFollowCamera) {
  start_level_1();
  std::string camera;
  std::string cut = picture_at(0.5, "level_1_cut_scene.png", camera);
  EXPECT_EQ(camera, "CutSceneCamera");
  // The opening lasts 32 s; then the follow camera is the view.
  std::string follow = picture_at(33, "level_1_follow.png", camera);
  EXPECT_EQ(camera, "MainCamera");

  EXPECT_GT(orange_near_centre(cut), 300);
  EXPECT_GT(orange_near_centre(follow), 20000);
  EXPECT_GT(share_differing(cut, follow), 0.2);

  // The briefing confirmed, the truck drives off towards the gate; the camera stays behind it.
  ASSERT_TRUE(UIGame_Manager::instance.valid());
  UIGame_Manager::instance->MissonOk();
  app::front_end::apply_drive(world.input(), {1, 0, false});
  host::Vec3 start = world.find("Delivery Truck")->position();
  std::string driving = picture_at(world.time().time + 4, "level_1_driving.png", camera);
  EXPECT_EQ(camera, "MainCamera");
  EXPECT_GT(world.find("Delivery Truck")->position().z, start.z + 5);
  EXPECT_GT(orange_near_centre(driving), 20000);
}

TEST_F(Pictures, ACarrierLoadingSceneIsSeenThroughItsLoadingCamera) {
  content::load_content(world, std::string(VELMORA_TEST_CONTENT_DIR) + "/fixtures/carriers");
  world.store().set_int(keys::kSelectedLevelIndex, -1);
  world.load_scene("VehicleLoadPoint");
  // The scene comes in at the end of the first frame; the loading camera hides when it starts.
  while (world.time().time < 0.5) world.step(0.02);
  host::GameObject* carrier = world.find("Carrier");
  ASSERT_TRUE(carrier);
  host::GameObject* loading = carrier->find_child("LoadingCamera");
  ASSERT_TRUE(loading);
  ASSERT_FALSE(loading->active_in_hierarchy());
  // Up to the carrier's plank until the loading scene takes over.
  app::front_end::apply_drive(world.input(), {0.6f, 0, false});
  while (!loading->active_in_hierarchy() && world.time().time < 20) world.step(0.02);
  ASSERT_TRUE(loading->active_in_hierarchy());
  std::string camera;
  std::string rgb = picture_at(world.time().time + 2, "carrier_loading.png", camera);
  EXPECT_EQ(camera, "LoadingCamera");
  EXPECT_GT(blue_near_centre(rgb), 2000);
}

}  // namespace
