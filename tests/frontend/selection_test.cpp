// The vehicle and character screens: locks and prices, paying, browsing, the video offers, the
// scene changes, and the stored choice both screens share.
#include <gtest/gtest.h>

#include <limits>

#include "selection_fixture.h"

using namespace fixture;

namespace {

// There is no SetUp() here: each test calls open() itself, so it can fill the store first and
// choose the starting scene. cars() and characters() read the pointer on each call because a load
// replaces the screen, and each may be used only after its own scene has been loaded once.
class SelectionTest : public ::testing::Test {
 protected:
  void open(const char* first = scenes::kVehicleSelection) { rooms.open(world, first); }
  Car_Selection& cars() { return *rooms.cars.screen; }
  Charactor_Selection& characters() { return *rooms.characters.screen; }
  int coins() { return world.store().get_int(keys::kCoinsReward); }
  // Takes the name because two sources matter here: browsing is counted on kClick, the link button
  // on kClickSound.
  std::size_t clicks(const char* name) {
    return world.find(name)->get_component<host::AudioSource>()->played().size();
  }

  host::World world;
  Showrooms rooms;
};

TEST_F(SelectionTest, FreshInstallItemZeroOwnedItemsOneAndTwoLockedTheRestFree) {
  open();
  auto& s = rooms.cars;
  EXPECT_EQ(s.cash->text, "$ 0");
  EXPECT_EQ(world.time().scale, 1.0);
  // Item 3 is listed at 900 but expected to be owned with the price "0": the lock and the list
  // price apply to items 1 and 2 only.
  struct Item {
    bool locked;
    const char* price;
  } items[] = {{false, "0"}, {true, "300"}, {true, "600"}, {false, "0"}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(cars().c_no, k);
    EXPECT_EQ(s.on_view(), k);
    EXPECT_EQ(s.spec_on_view(), k);
    EXPECT_EQ(items[k].locked ? s.looks_locked() : s.looks_owned(), true);
    EXPECT_EQ(s.price->text, items[k].price);
    // Runs at the end of each pass, so the checks see items 0 to 3 and the fourth press wraps from
    // 3 back to 0. That also accounts for the four clicks.
    cars().NextModleBtn();
  }
  EXPECT_EQ(cars().c_no, 0);  // wrapped
  EXPECT_EQ(clicks(named::kClick), 4u);
}

TEST_F(SelectionTest, PayingWithExactlyThePriceUnlocksTheItem) {
  // Exactly the price of item 1, so the purchase must accept an equal balance: 300 - 300 leaves 0.
  // The next test covers the other side of the limit with one coin too few.
  world.store().set_int(keys::kCoinsReward, 300);
  open();
  cars().NextModleBtn();
  cars().buy_Cars();
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(world.store().get_int("Car1"), 1);
  EXPECT_EQ(world.store().get_int("Car2"), 0);
  EXPECT_EQ(rooms.cars.cash->text, "$ 0");
  EXPECT_TRUE(rooms.cars.looks_owned());
  EXPECT_EQ(rooms.cars.price->text, "0");
  EXPECT_FALSE(rooms.cars.low_cash->active_self());
}

TEST_F(SelectionTest, TooFewCoinsShowTheMessageAndChargeNothing) {
  // One coin short of the 600 for item 2, the closest balance that must be refused.
  world.store().set_int(keys::kCoinsReward, 599);
  open();
  cars().NextModleBtn();
  cars().NextModleBtn();
  cars().buy_Cars();
  EXPECT_EQ(coins(), 599);
  EXPECT_TRUE(rooms.cars.low_cash->active_self());
  EXPECT_EQ(world.store().get_int("Car2"), 0);
  EXPECT_TRUE(rooms.cars.looks_locked());
  // The message stays up until this call; the check after it shows that it is hidden again.
  cars().textoff();
  EXPECT_FALSE(rooms.cars.low_cash->active_self());
}

TEST_F(SelectionTest, PriceTagRulesAtItemZero) {
  open();
  auto& s = rooms.cars;
  // Forwards by wrapping: the tag shows, with "0".
  for (int k = 0; k < 4; ++k) cars().NextModleBtn();
  EXPECT_EQ(cars().c_no, 0);
  EXPECT_TRUE(s.tag->active_self());
  EXPECT_EQ(s.price->text, "0");
  // Backwards onto item 0: the tag hides, and the label keeps the last text.
  cars().NextModleBtn();
  // Moving to item 1 first puts "300" in the label. Without that step, a kept text and a freshly
  // written "0" would look the same after going back.
  EXPECT_EQ(s.price->text, "300");
  cars().PreviousModleBtn();
  EXPECT_EQ(cars().c_no, 0);
  EXPECT_EQ(s.on_view(), 0);
  EXPECT_FALSE(s.tag->active_self());
  EXPECT_EQ(s.price->text, "300");
  EXPECT_TRUE(s.looks_owned());
  // Previous on item 0 stays there.
  cars().PreviousModleBtn();
  EXPECT_EQ(cars().c_no, 0);
  // Both numbers are checked because the model and the specification panel are tracked separately,
  // and neither may drop to -1.
  EXPECT_EQ(cars().spe_no, 0);
  EXPECT_EQ(s.on_view(), 0);
  EXPECT_EQ(s.spec_on_view(), 0);
  EXPECT_FALSE(s.tag->active_self());
}

TEST_F(SelectionTest, FreeCoinsRewardAddsFiveHundredShownWithoutTheDollarPrefix) {
  world.store().set_int(keys::kCoinsReward, 20);
  open();
  cars().LoadVideo();
  EXPECT_TRUE(rooms.cars.loading2->active_self());
  EXPECT_EQ(rooms.ads->count("LoadRewardedVideo"), 1u);
  seconds(world, 7);
  EXPECT_FALSE(rooms.cars.loading2->active_self());
  // The advert is shown at the end of the 7 s, and the reward reaches the screen one frame later.
  world.step(kFrame);
  EXPECT_EQ(coins(), 520);
  EXPECT_EQ(rooms.cars.cash->text, "520");
  // Switching the screen off and on makes it write the label afresh from the store, this time with
  // the prefix, so the two forms of the same balance can be compared.
  rooms.cars.screen->game_object().set_active(false);
  rooms.cars.screen->game_object().set_active(true);
  EXPECT_EQ(rooms.cars.cash->text, "$ 520");
}

TEST_F(SelectionTest, TheFreeCoinsRewardOfBothScreensStopsAtTheTop) {
  constexpr int kTop = std::numeric_limits<int>::max();
  world.store().set_int(keys::kCoinsReward, kTop - 100);
  open();
  // Calls the reward step directly, with no advert or wait in between, so the balance can be
  // checked at once.
  cars().RewardedVideoWithTimer();
  EXPECT_EQ(coins(), kTop);
  EXPECT_EQ(rooms.cars.cash->text, std::to_string(kTop));

  // The tightest case: adding 500 to kTop - 499 passes the limit by exactly one. The vehicle
  // screen above was given a wider miss, with room for only 100.
  world.store().set_int(keys::kCoinsReward, kTop - 499);
  load(world, kCharacterScene);
  characters().RewardedVideoWithTimer();
  EXPECT_EQ(coins(), kTop);
  EXPECT_EQ(rooms.characters.cash->text, std::to_string(kTop));
}

TEST_F(SelectionTest, CharacterAndVehicleFlagsAreKeptApart) {
  world.store().set_int(keys::kCoinsReward, 1000);
  // Starts on the character screen, where item 1 costs 200, so the balance goes from 1000 to 800.
  // That still covers the 300 for the vehicle bought further down.
  open(kCharacterScene);
  characters().NextModleBtn();
  characters().buy_Charactor();
  EXPECT_EQ(world.store().get_int("Charactor1"), 1);
  EXPECT_EQ(coins(), 800);
  EXPECT_EQ(world.store().get_int("Car1"), 0);
  load(world, scenes::kVehicleSelection);
  cars().NextModleBtn();
  // The character purchase has set its own flag by now, so a flag shared by both screens would
  // show this vehicle as owned.
  EXPECT_TRUE(rooms.cars.looks_locked());
  // The reverse: a vehicle paid for opens no character.
  world.store().set_int("Charactor1", 0);
  cars().buy_Cars();
  EXPECT_EQ(world.store().get_int("Car1"), 1);
  EXPECT_EQ(world.store().get_int("Charactor1"), 0);
  load(world, kCharacterScene);
  characters().NextModleBtn();
  EXPECT_TRUE(rooms.characters.looks_locked());
  // And by video: the character screen's own chain and flag.
  characters().NextModleBtn();
  // Item 2 is on view here, so the reward has to set "Charactor2" and leave the vehicle flag with
  // the same number alone.
  characters().LoadVideoCharactor();
  seconds(world, 7);
  world.step(kFrame);  // the reward, delivered on the main thread
  EXPECT_EQ(world.store().get_int("Charactor2"), 1);
  EXPECT_EQ(world.store().get_int("Car2"), 0);
  EXPECT_TRUE(rooms.characters.looks_owned());
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(SelectionTest, BothScreensStartAtTimeScaleOneWhateverTheSceneBeforeLeft) {
  open();
  for (const char* s : {scenes::kVehicleSelection, kCharacterScene}) {
    // Set again before each load, because the load in the previous pass has already put the scale
    // back to 1.
    world.set_time_scale(0);
    load(world, s);
    EXPECT_EQ(world.time().scale, 1.0) << s;
  }
}

TEST_F(SelectionTest, ForwardAndBackChangeSceneByIndexThreeSecondsLater) {
  struct Case {
    const char* from;
    bool forward;
    const char* to;
  } cases[] = {
      {scenes::kVehicleSelection, true, kCharacterScene},
      {scenes::kVehicleSelection, false, scenes::kMainMenu},
      {kCharacterScene, true, kLoadingScene},
      {kCharacterScene, false, scenes::kVehicleSelection},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.forward ? " forward" : " back"));
    load(world, c.from);
    // The component is looked up by class name, first one screen and then the other, and driven by
    // method name. That lets a single loop run the table for two unrelated types.
    auto* screen = world.find("Showroom")->get_component("Car_Selection");
    if (!screen) screen = world.find("Showroom")->get_component("Charactor_Selection");
    screen->call(c.forward ? "selectmode" : "back");
    EXPECT_TRUE(world.find("Canvas")->find_child("loading")->active_self());
    // Model 0 was on view after the load, so this shows that the model is hidden as soon as the
    // cover goes up.
    EXPECT_EQ(world.find("Models")->find_child("Model 0")->active_self(), false);
    // 2.9 s and then 0.1 s bracket the 3 s wait. The extra frame after them allows for a scene
    // change that takes effect only in the next step.
    seconds(world, 2.9);
    EXPECT_EQ(scene(world), c.from);
    seconds(world, 0.1);
    world.step(kFrame);
    EXPECT_EQ(scene(world), c.to);
  }
}

TEST_F(SelectionTest, ForwardThenHiddenWithinThreeSecondsChangesNoScene) {
  open();
  cars().selectmode();
  seconds(world, 2);
  // Hides the screen 2 s into the 3 s wait. The 5 s that follow run well past the deadline, so a
  // wait that was merely paused by nothing would have changed the scene by then.
  rooms.cars.screen->game_object().set_active(false);
  seconds(world, 5);
  EXPECT_EQ(scene(world), scenes::kVehicleSelection);
}

TEST_F(SelectionTest, AStoredChoiceThatIsNoItemOfThisScreenMeansItemZero) {
  open();
  cars().NextModleBtn();
  cars().NextModleBtn();
  cars().NextModleBtn();  // item 3: only the vehicle screen has one
  cars().Cars_Selected();
  // Both screens read this one key, so the 3 stored by the vehicle screen reaches the character
  // screen, whose items end at 2.
  EXPECT_EQ(world.store().get_int(keys::kSelectBike), 3);
  EXPECT_TRUE(rooms.cars.loading->active_self());
  load(world, kCharacterScene);
  EXPECT_EQ(characters().c_no, 0);
  EXPECT_EQ(rooms.characters.on_view(), 0);
  EXPECT_TRUE(rooms.characters.looks_owned());
  // One below the first index, the first index past the three characters, and one far beyond. Each
  // must fall back to item 0 without logging an error.
  for (int bad : {-1, 3, 1000}) {
    world.store().set_int(keys::kSelectBike, bad);
    load(world, kCharacterScene);
    EXPECT_EQ(characters().c_no, 0) << bad;
  }
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(SelectionTest, TheStoredItemIsBroughtIntoViewSoThePriceIsForTheItemOnView) {
  // Stored before open(), so the very first build has to bring item 2 into view, although the
  // scene is built with item 0 showing.
  world.store().set_int(keys::kSelectBike, 2);
  world.store().set_int(keys::kCoinsReward, 700);
  open();
  auto& s = rooms.cars;
  EXPECT_EQ(cars().c_no, 2);
  EXPECT_EQ(cars().spe_no, 2);
  EXPECT_EQ(s.on_view(), 2);
  EXPECT_EQ(s.spec_on_view(), 2);
  EXPECT_EQ(s.price->text, "600");
  // Buys without browsing first: 700 - 600 leaves 100 and sets the flag of item 2, so the price
  // charged and the item unlocked both follow the stored choice.
  cars().buy_Cars();
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(world.store().get_int("Car2"), 1);
  EXPECT_EQ(world.store().get_int("Car1"), 0);
  // Browsing goes on from there, model and panel together.
  cars().PreviousModleBtn();
  EXPECT_EQ(s.on_view(), 1);
  EXPECT_EQ(s.spec_on_view(), 1);
}

TEST_F(SelectionTest, VideoUnlocksApplyToTheItemCurrentWhenTheRewardArrives) {
  open();
  cars().NextModleBtn();
  // Keeps the reward back until deliver_reward() is called, which gives the test room to browse on
  // after the advert has been shown.
  rooms.ads->viewer = FakeMediation::Viewer::kHolds;
  cars().LoadVideoCar();
  seconds(world, 7);
  EXPECT_EQ(rooms.ads->count("ShowRewardedVideo"), 1u);
  cars().NextModleBtn();  // item 2 now
  // The offer was started on item 1, but item 2 is current now, and that is the one expected to
  // unlock.
  rooms.ads->deliver_reward();
  EXPECT_EQ(world.store().get_int("Car2"), 1);
  EXPECT_EQ(world.store().get_int("Car1"), 0);
  EXPECT_TRUE(rooms.cars.looks_owned());
  // The immediate offer shows at once, with no load request.
  cars().PreviousModleBtn();
  // Empties the record so that the comparison below sees only the immediate offer. The screen is
  // back on item 1, which is still locked because the earlier reward went to item 2.
  rooms.ads->clear_calls();
  rooms.ads->viewer = FakeMediation::Viewer::kEarnsAtOnce;
  cars().CarUnlockRewardedVideo();
  // Compares the full list and not a count, so a load request before the show would fail. No frame
  // is stepped either: the flag must be set by the time the call returns.
  EXPECT_EQ(rooms.ads->calls(), std::vector<std::string>{"ShowRewardedVideo"});
  EXPECT_EQ(world.store().get_int("Car1"), 1);
}

TEST_F(SelectionTest, OfflineTheOffersShowTheirCoverAndGrantNothing) {
  open(kCharacterScene);
  world.device().set_reachability(host::Reachability::kNone);
  characters().NextModleBtn();
  characters().LoadVideoCharactor();
  EXPECT_TRUE(rooms.characters.loading2->active_self());
  seconds(world, 7.1);
  EXPECT_FALSE(rooms.characters.loading2->active_self());
  characters().LoadVideo();
  seconds(world, 7.1);
  // Covers both offers, the unlock and the free coins: offline, neither may send a load or a show
  // request, even though each runs its full wait.
  EXPECT_TRUE(rooms.ads->calls().empty());
  EXPECT_EQ(world.store().get_int("Charactor1"), 0);
  EXPECT_EQ(coins(), 0);
}

TEST_F(SelectionTest, MoreGamesLinks) {
  world.settings().set("developer_page", "https://store.example/developer?id=studio");
  world.settings().set("other_product_page", "https://store.example/details?id=other");
  open();
  const std::size_t before = clicks(named::kClickSound);
  cars().MoreGameApp();
  EXPECT_EQ(clicks(named::kClickSound), before + 1);
  load(world, kCharacterScene);
  // Counted anew because the character scene has a click source of its own; the vehicle screen's
  // count says nothing about it.
  const std::size_t before_character = clicks(named::kClickSound);
  characters().MoreGameApp();
  EXPECT_EQ(clicks(named::kClickSound), before_character);  // no click here
  // The two screens use different settings: the vehicle screen opens "developer_page", the
  // character screen "other_product_page".
  EXPECT_EQ(world.device().opened_urls(),
            (std::vector<std::string>{"https://store.example/developer?id=studio",
                                      "https://store.example/details?id=other"}));
}

TEST_F(SelectionTest, AShortPriceListIsALoggedErrorNotACrash) {
  open();
  // Replaced after the build, so the model list still has four entries and browsing to item 1 asks
  // for a price that the list does not hold.
  cars().prices = {0};  // four models, one price
  // The press goes through a real button, wired by component and method name, so the error passes
  // through the host's event handling and ends up in the log instead of leaving the test.
  auto* next = &rooms.cars.select->add_component<host::Button>();
  next->on_press.push_back({&cars().game_object(), "Car_Selection", "NextModleBtn", {}});
  EXPECT_TRUE(next->press());
  EXPECT_EQ(world.log().count("Car_Selection: prices has no entry 1"), 1u);
  EXPECT_EQ(cars().c_no, 1);  // what ran before the failing step stays done
}

}  // namespace
