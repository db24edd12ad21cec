// Coins, hearts and stars picked up by the player's vehicle, on the gameplay scene built in code.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/coin_particles.h"
#include "gameplay_fixture.h"

namespace core_test {
namespace {

class Collectibles : public Gameplay {
 protected:
  // Level 3 has no cut-scene; the vehicle carries its collector from the start of the run.
  void start_with_collector(int balance) {
    world.store().set_int(keys::kCoinsReward, balance);
    start(2);
    collector = &vehicle()->add_component<Coin_Particles>();
    world.step(kStep);  // the collector starts
  }

  // A collectible with a trigger volume, beside the road.
  host::GameObject& collectible(const std::string& tag) {
    host::GameObject& c = world.create_object(tag + " " + std::to_string(++made));
    c.set_tag(tag);
    return c;
  }
  // What the physics tells the vehicle when it meets the collectible's volume.
  void meet(host::GameObject& c) {
    host::Contact contact;
    contact.object = &c;
    contact.body_object = &c;
    world.send_trigger_enter(*vehicle(), contact);
  }

  int balance() { return world.store().get_int(keys::kCoinsReward, -999); }
  const std::string& coins_label() { return manager().CoinsText->text; }
  const std::string& complete_label() { return manager().victorycoin->text; }
  bool effect_shown(int i) {
    const char* names[] = {"Canvas/CoinPick_Particel", "Canvas/CoinPick_Particel1",
                           "Canvas/CoinPick_Particel2"};
    return shown(names[i]);
  }

  // Runs until `seconds` have passed, noting each label change with its time since `from`.
  std::vector<std::pair<double, std::string>> watch_label(double seconds, double from) {
    std::vector<std::pair<double, std::string>> changes;
    std::string last = coins_label();
    const double end = world.time().time + seconds;
    while (world.time().time < end - 1e-9) {
      world.step(kStep);
      EXPECT_EQ(coins_label(), complete_label());
      if (coins_label() != last) {
        last = coins_label();
        changes.emplace_back(world.time().time - from, last);
      }
    }
    return changes;
  }

  // Hundredth-second frames: every wait of the count is a whole number of frames.
  static constexpr double kStep = 0.01;
  Coin_Particles* collector = nullptr;
  int made = 0;
};

TEST_F(Collectibles, OneCoinStoresAtOnceAndTheLabelsCountUpASecondLater) {
  start_with_collector(100);
  host::GameObject& coin = collectible("coin");
  const double picked = world.time().time;
  meet(coin);

  EXPECT_EQ(balance(), 120);
  EXPECT_FALSE(coin.active_self());
  EXPECT_TRUE(effect_shown(0));
  EXPECT_TRUE(manager().Femaletalk->is_playing());
  EXPECT_EQ(manager().Femaletalk->clip, "voice_a");
  EXPECT_EQ(coins_label(), "100");

  // Nothing moves for a second; then 100, 101, … 120, one every 0.02 s.
  auto changes = watch_label(1.5, picked);
  EXPECT_TRUE(changes.empty() || changes.front().first > 1.0);
  // "100" is written again first (no change to see), so the visible steps start at 101.
  ASSERT_EQ(changes.size(), 20u);
  for (int k = 1; k <= 20; ++k) {
    EXPECT_NEAR(changes[static_cast<std::size_t>(k - 1)].first, 1.0 + 0.02 * (k + 1), 1e-6) << k;
    EXPECT_EQ(changes[static_cast<std::size_t>(k - 1)].second, std::to_string(100 + k));
  }
  EXPECT_EQ(collector->currentcoins, 120);
  EXPECT_FALSE(effect_shown(0));
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(Collectibles, TheEffectGoesAtTheFirstStepOfTheCount) {
  start_with_collector(0);
  meet(collectible("coin"));
  world.run_seconds(1.01, kStep);
  EXPECT_TRUE(effect_shown(0));
  EXPECT_EQ(coins_label(), "0");
  world.run_seconds(0.02, kStep);
  EXPECT_FALSE(effect_shown(0));
  EXPECT_EQ(coins_label(), "0");  // the count shows the old balance first
  world.run_seconds(0.02, kStep);
  EXPECT_EQ(coins_label(), "1");
}

TEST_F(Collectibles, EachKindAddsTwentyAndShowsItsOwnEffect) {
  struct Case {
    const char* tag;
    int effect;  // -1: not a collectible
  };
  const Case cases[] = {{"coin", 0},  {"Heart", 1},   {"Star", 2},
                        {"Coin", -1}, {"Player", -1}, {"Untagged", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    start_with_collector(40);
    host::GameObject& thing = collectible(c.tag);
    meet(thing);
    const bool taken = c.effect >= 0;
    EXPECT_EQ(balance(), taken ? 60 : 40);
    EXPECT_EQ(thing.active_self(), !taken);
    for (int e = 0; e < 3; ++e) EXPECT_EQ(effect_shown(e), e == c.effect) << e;
    world.run_seconds(1.5, kStep);
    EXPECT_EQ(coins_label(), taken ? "60" : "40");
  }
}

TEST_F(Collectibles, ACollectibleIsTakenOnce) {
  start_with_collector(0);
  host::GameObject& star = collectible("Star");
  // Two colliders of the vehicle meet it in the same step, and it is met again later.
  meet(star);
  meet(star);
  world.run_seconds(0.5, kStep);
  meet(star);
  EXPECT_EQ(balance(), 20);
  world.run_seconds(2, kStep);
  EXPECT_EQ(coins_label(), "20");
}

TEST_F(Collectibles, ANegativeBalanceIsMendedWhenTheVehicleStarts) {
  start_with_collector(-5);
  EXPECT_EQ(balance(), 0);
  EXPECT_EQ(collector->currentcoins, 0);
  EXPECT_EQ(coins_label(), "0");
  EXPECT_EQ(complete_label(), "0");
  meet(collectible("coin"));
  EXPECT_EQ(balance(), 20);
}

TEST_F(Collectibles, PickUpsInQuickSuccessionEndOnTheFinalBalance) {
  struct Case {
    const char* name;
    double gap;  // seconds between the two pick-ups
  };
  // Before the first count starts, right as it starts, and in the middle of it.
  const Case cases[] = {{"before", 0.5}, {"together", 1.0}, {"during", 1.2}, {"apart", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_with_collector(100);
    const double first = world.time().time;
    meet(collectible("coin"));
    world.run_seconds(c.gap, kStep);
    meet(collectible("Heart"));
    EXPECT_EQ(balance(), 140);
    auto changes = watch_label(4, first);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().second, "140");
    EXPECT_EQ(coins_label(), "140");
    // The labels never count backwards.
    for (std::size_t i = 1; i < changes.size(); ++i) {
      EXPECT_LT(std::stoi(changes[i - 1].second), std::stoi(changes[i].second));
    }
    EXPECT_EQ(collector->currentcoins, 140);
  }
}

TEST_F(Collectibles, PausingHoldsTheCount) {
  start_with_collector(0);
  meet(collectible("coin"));
  world.run_seconds(1.1, kStep);
  const std::string at_pause = coins_label();
  manager().PauseButton();
  world.run_seconds(2, kStep);
  EXPECT_EQ(coins_label(), at_pause);
  manager().ResumeButton();
  world.run_seconds(1, kStep);
  EXPECT_EQ(coins_label(), "20");
}

TEST_F(Collectibles, NoVoiceClipsIsOneLoggedErrorAndThePickUpStands) {
  start_with_collector(0);
  manager().femaleSsound.clear();
  meet(collectible("coin"));
  EXPECT_EQ(balance(), 20);
  EXPECT_TRUE(effect_shown(0));
  EXPECT_EQ(world.log().error_count(), 1u);
  EXPECT_TRUE(world.log().contains("femaleSsound"));
  world.run_seconds(1.5, kStep);
  EXPECT_EQ(coins_label(), "20");
}

TEST_F(Collectibles, ABalanceAtTheTopStaysThere) {
  constexpr int kTop = std::numeric_limits<int>::max();
  start_with_collector(kTop - 5);
  meet(collectible("coin"));
  EXPECT_EQ(balance(), kTop);
  world.run_seconds(1.2, kStep);
  EXPECT_EQ(coins_label(), std::to_string(kTop));
  EXPECT_EQ(collector->currentcoins, kTop);
  EXPECT_FALSE(world.sequence_running(*collector, "coinadder"));
}

}  // namespace
}  // namespace core_test
