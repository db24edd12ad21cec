// Flying coins: a stock prepared under the manager, bursts to the counter, coins counted as they
// land. A small canvas built in code.
#include <gtest/gtest.h>

#include <string>

#include "core/coins_manager.h"
#include "platform/host/widgets.h"
#include "platform/host/world.h"
#include "platform/tween/tween.h"

namespace core_test {
namespace {

// The tests drive CoinsManager through a small world stepped at sixty frames a second. The fixture
// builds a canvas whose inactive Burst object carries the manager, and a test first activates it
// to bring the manager to life. Coins then go from the hidden stock in coinsQueue, through a
// scheduled or direct burst, into timed flights, and Coins goes up as they land. Each test moves
// time itself, so the waits have to match the 0.5 and 0.1 second delays and the flights of 0.5 to
// 1 second.
constexpr double kFrame = 1.0 / 60.0;

class FlyingCoins : public ::testing::Test {
 protected:
  void SetUp() override {
    world.register_resource("UI/Coin", [](host::World& w) {
      host::GameObject& coin = w.create_object("Coin");
      coin.add_component<host::Image>().sprite = "coin";
      // A non-zero template position lets the preparation test tell a reset from a plain copy: x
      // and y must come back as 0 while the depth of 3 stays.
      coin.add_component<host::RectTransform>().anchored_position = {40, 40, 0};
      coin.set_local_position({40, 40, 3});
    });
    // The builder runs again on every load and reads with_template then, so a test that changes
    // the flag must load the scene again.
    world.register_scene("Canvas", [this](host::World& w) {
      host::GameObject& canvas = w.create_object("Canvas");
      host::GameObject& counter = w.create_object("Counter", &canvas);
      counter.set_local_position({300, 500, 0});
      // Created inactive, so the manager does not come to life until shown_manager() activates its
      // object.
      host::GameObject& burst = w.create_inactive("Burst", &canvas);
      burst.set_local_position({10, 20, 0});
      auto& m = burst.add_component<CoinsManager>();
      m.animatedCoinTemplate = w.load_resource("UI/Coin");
      m.target = &counter;
      m.maxCoins = 10;
      m.minAnimDuration = 0.5f;
      m.maxAnimDuration = 1.0f;
      m.easeType = tween::Ease::kInOutQuad;
      m.spread = 30;
      m.CoinAudio = &w.create_object("CoinAudio", &canvas).add_component<host::AudioSource>();
      if (!with_template) m.animatedCoinTemplate.reset();
    });
    world.load_scene("Canvas");
    world.step(kFrame);
  }

  // The manager is created when it is first shown.
  CoinsManager& shown_manager() {
    // No frame is stepped here, yet the first test expects targetPosition to be filled straight
    // after.
    world.find_path("Canvas/Burst")->set_active(true);
    return manager();
  }
  CoinsManager& manager() {
    // Looked up on each call because loading the scene again replaces the objects, and a kept
    // pointer would refer to the old ones.
    return *world.find_path("Canvas/Burst")->get_component<CoinsManager>();
  }
  host::GameObject& burst() { return *world.find_path("Canvas/Burst"); }
  host::AudioSource& audio() {
    return *world.find_path("Canvas/CoinAudio")->get_component<host::AudioSource>();
  }
  int coins_in_flight() {
    int n = 0;
    // Coins still in stock are children too, but inactive, so they are not counted.
    for (auto& c : burst().children()) n += c->active_self() && !c->destroyed() ? 1 : 0;
    return n;
  }

  bool with_template = true;
  host::World world;
};

TEST_F(FlyingCoins, ThePreparationIsAHiddenStockUnderTheManager) {
  CoinsManager& m = shown_manager();
  EXPECT_EQ(m.targetPosition, (host::Vec3{300, 500, 0}));
  EXPECT_TRUE(m.coinsQueue.empty());
  m.PrepareCoins();
  ASSERT_EQ(m.coinsQueue.size(), 10u);
  ASSERT_EQ(burst().child_count(), 10u);
  for (auto& coin : m.coinsQueue) {
    host::GameObject& c = coin.get();
    EXPECT_EQ(c.parent(), &burst());
    EXPECT_FALSE(c.active_self());
    // Only the depth of the template survives: {40, 40, 3} becomes {0, 0, 3}.
    EXPECT_EQ(c.get_component<host::RectTransform>()->anchored_position, (host::Vec3{}));
    EXPECT_EQ(c.local_position(), (host::Vec3{0, 0, 3}));
  }
  // Preparing also schedules the burst, so a test that wants only its own burst must cancel this
  // call.
  EXPECT_TRUE(m.is_invoking("CountCoins"));
}

TEST_F(FlyingCoins, ABurstAfterOnePreparationFliesEveryCoinAndCountsThemAsTheyLand) {
  CoinsManager& m = shown_manager();
  m.PrepareCoins();
  world.run_seconds(0.45, kFrame);
  EXPECT_EQ(coins_in_flight(), 0);
  world.run_seconds(0.1, kFrame);  // "CountCoins" half a second after the preparation
  EXPECT_EQ(coins_in_flight(), 10);
  EXPECT_TRUE(m.coinsQueue.empty());
  EXPECT_EQ(audio().played().size(), 1u);  // once per burst, not per coin
  EXPECT_EQ(m.Coins, 0);

  // Flights last 0.5 to 1 s: none has landed 0.4 s in, all have after 1 s, and the count
  // follows the coins that are gone.
  world.run_seconds(0.4, kFrame);
  EXPECT_EQ(m.Coins, 0);
  int last = 0;
  for (int i = 0; i < 40; ++i) {
    world.step(kFrame);
    EXPECT_GE(m.Coins, last);
    last = m.Coins;
    // In every frame a coin is either flying or counted, so a landing has to change both numbers
    // together.
    EXPECT_EQ(m.Coins + coins_in_flight(), 10);
  }
  EXPECT_EQ(m.Coins, 10);
  world.step(kFrame);  // the landed coins are removed at the end of a frame
  EXPECT_EQ(burst().child_count(), 0u);
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(FlyingCoins, CoinsStartScatteredAroundTheBurstAndLandOnTheTarget) {
  CoinsManager& m = shown_manager();
  m.PrepareCoins();
  m.cancel_invoke("CountCoins");  // only the burst below
  std::vector<host::GameObject*> coins;
  // The pointers are taken before the burst, since AddCoins removes the coins it uses from the
  // queue.
  for (auto& c : m.coinsQueue) coins.push_back(&c.get());
  const host::Vec3 from{-50, 70, 2};
  m.AddCoins(from, 4);
  EXPECT_EQ(m.coinsQueue.size(), 6u);  // the rest stays for later bursts
  for (int i = 0; i < 4; ++i) {
    // No frame has run since AddCoins, so these are starting positions: x lies between -80 and
    // -20, while y and z are exactly those of the burst point.
    const host::Vec3 p = coins[static_cast<std::size_t>(i)]->position();
    EXPECT_TRUE(coins[static_cast<std::size_t>(i)]->active_self());
    EXPECT_GE(p.x, from.x - m.spread);
    EXPECT_LE(p.x, from.x + m.spread);
    EXPECT_EQ(p.y, from.y);
    EXPECT_EQ(p.z, from.z);
  }
  // The queue is used from the front: coins 0 to 3 fly and the fifth stays hidden.
  EXPECT_FALSE(coins[4]->active_self());

  // The target moved since the manager was created: the coins fly where it was.
  world.find_path("Canvas/Counter")->set_local_position({0, 0, 0});
  // Thirty frames are half a second, the shortest possible flight, so a coin may have landed
  // already and the loop passes over it.
  world.run_frames(30, kFrame);
  for (int i = 0; i < 4; ++i) {
    host::GameObject* c = coins[static_cast<std::size_t>(i)];
    if (!c->destroy_pending() && !c->destroyed()) {
      EXPECT_NE(c->position(), from);  // under way
    }
  }
  world.run_seconds(1, kFrame);
  EXPECT_EQ(m.Coins, 4);
  EXPECT_EQ(burst().child_count(), 6u);
}

TEST_F(FlyingCoins, EachCallTakesItsOwnDelay) {
  struct Case {
    const char* operation;
    double delay;
  };
  for (const Case& c : {Case{"PrepareCoins", 0.5}, Case{"PickCoins", 0.1}}) {
    SCOPED_TRACE(c.operation);
    // A fresh scene for each case gives a new manager with an empty queue and a zero count.
    world.load_scene("Canvas");
    world.step(kFrame);
    CoinsManager& m = shown_manager();
    m.call(c.operation);
    EXPECT_EQ(m.coinsQueue.size(), 10u);
    world.run_seconds(c.delay - 0.05, kFrame);
    EXPECT_EQ(m.coinsQueue.size(), 10u);
    world.run_seconds(0.1, kFrame);
    EXPECT_TRUE(m.coinsQueue.empty());
    // Longer than the longest flight of one second, so the whole burst has landed.
    world.run_seconds(1.1, kFrame);
    EXPECT_EQ(m.Coins, 10);
  }
}

TEST_F(FlyingCoins, BurstsUseUpTheStockAndAnEmptyStockFliesNothing) {
  CoinsManager& m = shown_manager();
  m.CountCoins();  // nothing prepared
  world.run_seconds(1.5, kFrame);
  EXPECT_EQ(m.Coins, 0);
  EXPECT_EQ(burst().child_count(), 0u);

  // Two preparations, one burst of 100: both stocks fly; the second scheduled burst finds none.
  m.PrepareCoins();
  m.PrepareCoins();
  world.run_seconds(0.6, kFrame);
  EXPECT_TRUE(m.coinsQueue.empty());
  world.run_seconds(1.5, kFrame);
  // Twenty means both stocks of ten flew and the second scheduled burst added nothing.
  EXPECT_EQ(m.Coins, 20);
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(FlyingCoins, ACoinRemovedBeforeItsTurnIsPassedOver) {
  CoinsManager& m = shown_manager();
  m.PrepareCoins();
  m.cancel_invoke("CountCoins");  // only the burst below
  world.destroy(m.coinsQueue.front().get());
  // The step lets the removal take effect while the queue still holds its entry for that coin.
  world.step(kFrame);
  m.AddCoins({0, 0, 0}, 2);
  EXPECT_EQ(coins_in_flight(), 2);
  // Three entries are used to fly two coins, 10 - 3 = 7: the removed one does not count towards
  // the number asked for.
  EXPECT_EQ(m.coinsQueue.size(), 7u);
  world.run_seconds(1.1, kFrame);
  EXPECT_EQ(m.Coins, 2);
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(FlyingCoins, NoTemplateIsOneLoggedErrorNamingTheField) {
  with_template = false;
  // SetUp has already built a scene with the template, so the flag needs this second load to
  // matter.
  world.load_scene("Canvas");
  world.step(kFrame);
  CoinsManager& m = shown_manager();
  // Through guarded the failure becomes an entry in the world's log, and the test can go on to
  // check that the stock stayed empty.
  world.guarded(&m, "PrepareCoins", [&] { m.PrepareCoins(); });
  EXPECT_EQ(world.log().error_count(), 1u);
  EXPECT_TRUE(world.log().contains("animatedCoinTemplate"));
  EXPECT_TRUE(m.coinsQueue.empty());
}

}  // namespace
}  // namespace core_test
