// The progress-bar loaders and the "LOADING AD" panel.
#include <gtest/gtest.h>

#include "fixture.h"
#include "frontend/dummy_loading.h"
#include "frontend/loading.h"
#include "frontend/progress_bar.h"

using namespace fixture;

namespace {

// The world owns the widgets. These pointers are set when the scene's builder runs, so they are
// null before the first load and refer to the newest scene built.
struct Bar {
  host::Slider* slider = nullptr;
  host::Text* label = nullptr;
};

// The gameplay loading scene: one MyLoading panel. "GamePlay_ Dovezedor" is a stand-in.
class MyLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.register_scene("Loading GamePlay", [this](host::World& w) {
      auto& panel = object(w, "Loading Panel");
      bar.slider = &object(w, "Bar", &panel).add_component<host::Slider>();
      bar.label = &text(w, "Percent", &panel);
      auto& loader = panel.add_component<MyLoading>();
      loader.loadingSlider = bar.slider;
      loader.loadingText = bar.label;
    });
    empty_scene(world, scenes::kGamePlay);
    world.set_build_list(
        {"First", scenes::kMainMenu, scenes::kVehicleSelection, "Character", "Loading GamePlay"});
  }
  // Frames until the gameplay scene has replaced the loading scene (bounded).
  int frames_until_gameplay(int limit = 60 * 60) {
    for (int f = 1; f <= limit; ++f) {
      world.step(kFrame);
      if (scene(world) == scenes::kGamePlay) return f;
    }
    return -1;
  }

  host::World world;
  Bar bar;
};

TEST_F(MyLoadingTest, AFinishedLoadStillShowsTheBarForFiveSecondsOfGameTime) {
  load(world, "Loading GamePlay");
  // The load is done after a single frame, which leaves the bar as the only thing that can hold
  // the scene back.
  world.set_background_load_frames(1);
  const double start = world.time().time;
  const int frames = frames_until_gameplay();
  ASSERT_GT(frames, 0);
  const double took = world.time().time - start;
  // The small allowance covers rounding in the summed frame times; the upper bound is 5.0 + 3 / 60
  // = 5.05 seconds.
  EXPECT_GE(took, 5.0 - 1e-6);
  EXPECT_LE(took, 5.0 + 3 * kFrame);  // the bar's own frames, the load's start and the swap
}

TEST_F(MyLoadingTest, ASlowLoadHoldsTheBarAtFullUntilProgressReachesNineTenths) {
  world.set_background_load_frames(60 * 9);  // 0.9 after 9 s
  load(world, "Loading GamePlay");
  // The bar fills in five seconds, so at six it is full while the load, at 540 frames, is still
  // short of 0.9.
  seconds(world, 6);
  EXPECT_EQ(bar.label->text, "100%");
  EXPECT_FLOAT_EQ(bar.slider->value(), 1.0f);
  // Now at 8.5 seconds, half a second before progress reaches 0.9; the 120 frames allowed below
  // are two seconds.
  seconds(world, 2.5);
  EXPECT_EQ(scene(world), "Loading GamePlay");
  EXPECT_EQ(bar.label->text, "100%");
  EXPECT_GT(frames_until_gameplay(120), 0);
}

TEST_F(MyLoadingTest, TimeScaleZeroFreezesTheBarAndTheSceneChange) {
  load(world, "Loading GamePlay");
  seconds(world, 1);
  const float at_one_second = bar.slider->value();
  // One second out of five is 0.2; the tolerance of 0.01 equals 0.05 seconds, or three frames.
  EXPECT_NEAR(at_one_second, 0.2f, 0.01f);
  world.set_time_scale(0);
  // Frames still run at scale zero, but they add no scaled time, and the bar advances by that time
  // alone.
  seconds(world, 30);
  EXPECT_EQ(bar.slider->value(), at_one_second);
  EXPECT_EQ(scene(world), "Loading GamePlay");
  world.set_time_scale(1);
  EXPECT_GT(frames_until_gameplay(), 0);
}

// The value is rounded, not cut: 37.4 gives 37 and 37.6 gives 38. The label can therefore read
// 100% slightly before the bar is full, as 0.999 shows.
TEST(ProgressLabel, WholePercentsRounded) {
  struct Case {
    float value;
    const char* label;
  } cases[] = {{0.0f, "0%"},  {0.374f, "37%"},  {0.376f, "38%"},
               {0.5f, "50%"}, {0.999f, "100%"}, {1.0f, "100%"}};
  for (const Case& c : cases) EXPECT_EQ(frontend::percent_label(c.value), c.label) << c.value;
}

// A Loading panel in a menu-like scene, hidden until a press shows it.
class LoadingPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.register_scene("Here", [this](host::World& w) {
      // Created hidden, so the loader does not start with the scene; its fields are filled in
      // before a test activates the panel.
      auto& panel = object(w, "Loading", nullptr, false);
      bar.slider = &object(w, "Bar", &panel).add_component<host::Slider>();
      bar.label = &text(w, "Percent", &panel);
      loader = &panel.add_component<Loading>();
      loader->loadingSlider = bar.slider;
      loader->loadingText = bar.label;
      loader->loadingscene = "There";
    });
    empty_scene(world, "There");
    load(world, "Here");
  }
  host::World world;
  Bar bar;
  Loading* loader = nullptr;
};

TEST_F(LoadingPanelTest, ShowingThePanelLoadsItsSceneBehindTheBar) {
  seconds(world, 3);
  EXPECT_EQ(scene(world), "Here");  // nothing happens while it is hidden
  loader->game_object().set_active(true);
  // Half of the five seconds gives 50%; the next 2.6 bring the total to 5.1, just past the end.
  seconds(world, 2.5);
  EXPECT_EQ(bar.label->text, "50%");
  seconds(world, 2.6);
  EXPECT_EQ(scene(world), "There");
}

TEST_F(LoadingPanelTest, HidingThePanelStopsTheLoad) {
  loader->game_object().set_active(true);
  seconds(world, 2);
  loader->game_object().set_active(false);
  const float frozen = bar.slider->value();
  // Twice the time a full load needs, so a loader that went on while hidden would have changed the
  // scene.
  seconds(world, 10);
  EXPECT_EQ(scene(world), "Here");
  EXPECT_EQ(bar.slider->value(), frozen);
}

TEST_F(MyLoadingTest, AMissingBarIsOneLoggedErrorAndNoSceneChange) {
  world.register_scene("Broken Loading", [](host::World& w) {
    // Neither the slider nor the label is assigned here.
    object(w, "Loading Panel").add_component<MyLoading>();
  });
  load(world, "Broken Loading");
  seconds(world, 8);
  EXPECT_EQ(scene(world), "Broken Loading");
  // Still one entry after eight seconds of frames, so the loader gives up after the first error
  // instead of logging it each frame.
  EXPECT_EQ(world.log().count("MyLoading.loadingSlider is not set"), 1u);
}

// The "LOADING AD" panel, on a scene with the ad service stand-in.
class DummyLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Made before the scene is loaded and kept across scenes, so it is already there when the
    // panel first looks for an ad service.
    ads = &fake_mediation(world);
    world.register_scene("Here", [this](host::World& w) {
      auto& panel = object(w, "LoadingAd", nullptr, false);
      caption = &text(w, "Caption", &panel);
      counter = &text(w, "Counter", &panel);
      auto& fill_object = object(w, "Fill", &panel);
      fill = &fill_object.add_component<host::Image>();
      dummy = &panel.add_component<DummyLoading>();
      dummy->loadingTxt = caption;
      dummy->countertext = counter;
      // This field takes the object that carries the image, not the image component.
      dummy->fill = &fill_object;
    });
    load(world, "Here");
  }
  void show_panel() { dummy->game_object().set_active(true); }

  host::World world;
  FakeMediation* ads = nullptr;
  DummyLoading* dummy = nullptr;
  host::Text* caption = nullptr;
  host::Text* counter = nullptr;
  host::Image* fill = nullptr;
};

TEST_F(DummyLoadingTest, SixSecondsOfRealTimeCountingToNinetyWhateverTheTimeScale) {
  world.set_time_scale(0);  // a paused game
  const double game_time = world.time().time;
  // The checks that follow run without a step, so activation itself asks for the ad and performs
  // the first counting step.
  show_panel();
  EXPECT_EQ(ads->count("LoadInterstitial"), 1u);
  EXPECT_EQ(counter->text, "3");
  EXPECT_EQ(caption->text, "LOADING AD");
  // Counting: 3, 6, ... every pass of five steps, captions with growing dots.
  seconds(world, 0.25);
  EXPECT_EQ(counter->text, "6");
  EXPECT_EQ(caption->text, "LOADING AD .");
  seconds(world, 0.5);
  EXPECT_EQ(caption->text, "LOADING AD . . .");
  seconds(world, 0.25);
  EXPECT_EQ(counter->text, "18");  // the fifth step of a pass has no wait of its own
  // Brings the total to 5.9 seconds, when the panel must still be up and the ad not yet shown; the
  // next 0.2 cross the six-second mark.
  seconds(world, 4.9);
  EXPECT_TRUE(shown(*dummy));
  EXPECT_EQ(ads->count("ShowInterstitial"), 0u);
  seconds(world, 0.2);
  EXPECT_FALSE(shown(*dummy));
  EXPECT_EQ(counter->text, "90");
  EXPECT_EQ(dummy->Counter, 90);
  // The fill is 0.02 after the first step and grows by 0.01 with each of the other 29, which gives
  // 0.31.
  EXPECT_NEAR(fill->fill_amount(), 0.31f, 1e-5f);
  EXPECT_EQ(ads->count("ShowInterstitial"), 1u);
  EXPECT_EQ(world.time().time, game_time);  // no game time passed at all
}

TEST_F(DummyLoadingTest, HiddenAndShownAgainStartsOverAndTakesTheFullSixSeconds) {
  show_panel();
  seconds(world, 2);
  // Hidden after two of the six seconds, so the count is under way and has to be dropped.
  dummy->game_object().set_active(false);
  seconds(world, 1);
  show_panel();
  EXPECT_EQ(counter->text, "3");
  // The value of a first step: the fill starts over together with the counter and does not
  // continue from where it was hidden.
  EXPECT_NEAR(dummy->FillAmount, 0.02f, 1e-6f);
  seconds(world, 5.9);
  EXPECT_TRUE(shown(*dummy));
  seconds(world, 0.2);
  EXPECT_FALSE(shown(*dummy));
  EXPECT_EQ(dummy->Counter, 90);
  EXPECT_EQ(ads->count("LoadInterstitial"), 2u);
  EXPECT_EQ(ads->count("ShowInterstitial"), 1u);  // the first showing asked for none
}

TEST_F(DummyLoadingTest, OfflineItRunsItsSixSecondsAndAsksForNoAd) {
  // Set before the panel is shown, since the ad is requested during activation.
  world.device().set_reachability(host::Reachability::kNone);
  show_panel();
  seconds(world, 6.1);
  EXPECT_FALSE(shown(*dummy));
  EXPECT_EQ(dummy->Counter, 90);
  EXPECT_TRUE(ads->calls().empty());
}

TEST(DummyLoadingAlone, WithoutAnAdServiceItStillRunsAndHides) {
  host::World world;
  DummyLoading* dummy = nullptr;
  world.register_scene("Here", [&](host::World& w) {
    auto& panel = object(w, "LoadingAd");
    // No ad service is created in this world. The panel is active from the start, so the count
    // begins with the scene and not with a later activation.
    auto& fill_object = object(w, "Fill", &panel);
    fill_object.add_component<host::Image>();
    dummy = &panel.add_component<DummyLoading>();
    dummy->loadingTxt = &text(w, "Caption", &panel);
    dummy->countertext = &text(w, "Counter", &panel);
    dummy->fill = &fill_object;
  });
  load(world, "Here");
  seconds(world, 6.1);
  // The panel is only deactivated at the end, not destroyed, so the pointer can still be used
  // here.
  EXPECT_FALSE(shown(*dummy));
  EXPECT_EQ(dummy->Counter, 90);
  EXPECT_EQ(world.log().error_count(), 0u);
}

}  // namespace
