#include <gtest/gtest.h>

#include "core/time_dovezedor_game.h"
#include "platform/host/world.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(CountdownLabel, Format) {
  struct Case {
    float seconds;
    const char* shown;
  };
  const Case cases[] = {
      {90, "01:30"},     {89.5f, "01:29"}, {125.4f, "02:05"}, {59.9f, "00:59"},
      {600, "010:00"},   {9.99f, "00:09"}, {10, "00:10"},     {0, "00:00"},
      {-0.01f, "00:00"}, {-0.9f, "00:00"}, {-7.5f, "00:00"},  // a long last frame still reads zero,
                                                              // never "00:0-7"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Time_Dovezedor_Game::format_time(c.seconds), c.shown) << c.seconds;
  }
}

// A countdown on its own: no level flow manager in the world.
class Countdown : public ::testing::Test {
 protected:
  void SetUp() override {
    // Class-wide flags outlive a world; start each case as a fresh process would.
    Time_Dovezedor_Game::isTimeOver = false;
    Time_Dovezedor_Game::isGamePaused = false;
    host::GameObject& hud = world.create_object("Hud");
    counter = &world.create_object("Counter", &hud).add_component<host::Text>();
    banner = &world.create_inactive("TimeUpBanner", &hud);
    timeup = &world.create_object("TimeUptext", banner).add_component<host::Text>();
    clock = &world.create_object("Clock").add_component<Time_Dovezedor_Game>();
    clock->timecounterText = counter;
    clock->TimeUptext = timeup;
    clock->timeToCompleteLevels = {30, 90, 600};
    clock->remainder = 1;
    clock->set_enabled(false);  // as the scene keeps it until the briefing is confirmed
    world.step(kFrame);
  }
  host::World world;
  host::Text* counter = nullptr;
  host::GameObject* banner = nullptr;
  host::Text* timeup = nullptr;
  Time_Dovezedor_Game* clock = nullptr;
};

TEST_F(Countdown, IdleUntilEnabledThenCountsDownFromItsLimit) {
  world.run_seconds(5, kFrame);
  EXPECT_EQ(counter->text, "");
  EXPECT_FALSE(clock->started());

  Time_Dovezedor_Game::isTimeOver = true;  // left over from an earlier run
  clock->set_enabled(true);
  world.step(kFrame);
  EXPECT_EQ(counter->text, "01:30");
  EXPECT_FALSE(Time_Dovezedor_Game::isTimeOver);
  // The label shows the time as each frame began; exactly one second on, it is 89 s give or take
  // a float's rounding, so look just inside and just past that second.
  world.run_frames(59, kFrame);
  EXPECT_EQ(counter->text, "01:29");
  world.run_frames(2, kFrame);
  EXPECT_EQ(counter->text, "01:28");
}

TEST_F(Countdown, TimeScaleZeroFreezesTheClock) {
  clock->set_enabled(true);
  world.run_seconds(2, kFrame);
  world.set_time_scale(0);
  world.step(kFrame);  // the label catches up with the last decrement
  const float left = clock->timeToCompleteLevel;
  const std::string shown = counter->text;
  world.run_seconds(10, kFrame);
  EXPECT_EQ(clock->timeToCompleteLevel, left);
  EXPECT_EQ(counter->text, shown);
}

TEST_F(Countdown, ThePausedFlagHoldsTheClockToo) {
  clock->set_enabled(true);
  world.step(kFrame);
  Time_Dovezedor_Game::isGamePaused = true;
  const float left = clock->timeToCompleteLevel;
  world.run_seconds(3, kFrame);
  EXPECT_EQ(clock->timeToCompleteLevel, left);
  Time_Dovezedor_Game::isGamePaused = false;
}

TEST_F(Countdown, TimeUpShowsTheBannerOnceAndStopsJustBelowZero) {
  clock->remainder = 0;
  clock->set_enabled(true);
  world.run_seconds(29.9, kFrame);
  EXPECT_FALSE(banner->active_self());
  world.run_seconds(0.5, kFrame);
  EXPECT_TRUE(banner->active_self());
  EXPECT_EQ(timeup->text, "Time's Up You Are Late ");
  EXPECT_TRUE(Time_Dovezedor_Game::isTimeOver);
  const float left = clock->timeToCompleteLevel;
  EXPECT_LT(left, 0);
  EXPECT_GT(left, -kFrame - 1e-4);
  world.run_seconds(2, kFrame);
  EXPECT_EQ(clock->timeToCompleteLevel, left);
  EXPECT_EQ(counter->text, "00:00");
  // Without a level flow manager the time-up is reported once, not every frame after.
  EXPECT_EQ(world.log().count("UIGame_Manager.instance"), 1u);
}

TEST_F(Countdown, TenMoreSecondsRearmTheTimeUp) {
  clock->remainder = 0;
  clock->set_enabled(true);
  world.run_seconds(31, kFrame);
  ASSERT_TRUE(Time_Dovezedor_Game::isTimeOver);
  banner->set_active(false);
  const double scale = world.time().scale;

  clock->call("starton_failtime");
  EXPECT_FLOAT_EQ(clock->timeToCompleteLevel, 10);
  EXPECT_FALSE(Time_Dovezedor_Game::isTimeOver);
  EXPECT_EQ(world.time().scale, scale);
  EXPECT_FALSE(banner->active_self());
  world.step(kFrame);
  EXPECT_EQ(counter->text, "00:10");
  world.run_seconds(10.1, kFrame);
  EXPECT_TRUE(banner->active_self());
  EXPECT_TRUE(Time_Dovezedor_Game::isTimeOver);
}

TEST_F(Countdown, ALimitThatIsNotThereIsOneError) {
  clock->remainder = 3;
  clock->set_enabled(true);
  world.run_seconds(1, kFrame);
  EXPECT_EQ(world.log().count("timeToCompleteLevels has no entry 3"), 1u);
}

}  // namespace
