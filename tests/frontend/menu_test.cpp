// The menu controller: panels behind the 4 s cover, switches, coins, the mode offers, links.
#include <gtest/gtest.h>

#include <limits>

#include <functional>

#include "menu_fixture.h"

using namespace fixture;

namespace {

// Each test gets its own world and menu, so nothing stored by one reaches another. The link
// addresses go into the settings before the menu opens, so they are present whenever the manager
// comes to read them.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.settings().set("store_page", "https://store.example/details?id=velmora&hl=en&gl=PK");
    world.settings().set("developer_page", "https://store.example/developer?id=studio&hl=en&gl=PK");
    world.settings().set("privacy_policy", "https://studio.example/privacy");
    menu.open(world);
  }
  // Number of plays recorded by the click source of the current scene. The source is looked up on
  // each call because a scene load builds a new one. The object must exist, since the result of
  // find() is used unchecked; the test that destroys it does not call this.
  std::size_t clicks() {
    return world.find(named::kClickSound)->get_component<host::AudioSource>()->played().size();
  }
  host::World world;
  Menu menu;
};

TEST_F(MenuTest, FreshInstall) {
  EXPECT_EQ(menu.cash->text, "0");
  EXPECT_TRUE(menu.checkYes->active_self());
  EXPECT_FALSE(menu.checkNo->active_self());
  EXPECT_TRUE(menu.mode2->active_self());
  EXPECT_TRUE(menu.mode3->active_self());
  EXPECT_TRUE(menu.music->is_playing());
  EXPECT_EQ(world.listener_volume(), 1.0f);
  // The test stores nothing itself, so this expects a first start to count as music on.
  EXPECT_EQ(world.store().get_int(keys::kMusicState), 1);
  EXPECT_EQ(world.time().scale, 1.0);
  EXPECT_EQ(world.device().sleep_timeout(), host::Device::kNeverSleep);
  EXPECT_EQ(Menu_Manager::instance.try_get(), menu.manager);
  EXPECT_TRUE(shown(*menu.MainMenuPanel));
}

TEST_F(MenuTest, StartsAtTimeScaleOneWhateverTheSceneBeforeLeft) {
  world.set_time_scale(0);  // as a paused level left it
  load(world, scenes::kMainMenu);
  EXPECT_EQ(world.time().scale, 1.0);
  // Reading the scale alone would not show that waiting works again, so a whole 4 s cover is run
  // through as well.
  menu.manager->PlayButton();
  seconds(world, 4);
  EXPECT_TRUE(shown(*menu.ModeSelection));
}

TEST_F(MenuTest, EveryMoveBetweenTheThreePanelsWaitsBehindTheCoverForFourSeconds) {
  // The rows form one walk: each starts on the panel where the row before ended, so their order
  // matters. The panel pointers are copied when the table is built, which holds because no scene
  // is loaded inside the loop.
  struct Move {
    const char* name;
    std::function<void()> press;
    host::GameObject* from;
    host::GameObject* to;
  } moves[] = {
      {"play", [&] { menu.manager->PlayButton(); }, menu.MainMenuPanel, menu.ModeSelection},
      {"back to menu", [&] { menu.manager->BackPlayMenu(); }, menu.ModeSelection,
       menu.MainMenuPanel},
      {"play again", [&] { menu.manager->PlayButton(); }, menu.MainMenuPanel, menu.ModeSelection},
      {"mode", [&] { menu.manager->Selected_Mode(0); }, menu.ModeSelection, menu.LevelsSelection},
      {"back to modes", [&] { menu.manager->modebackcall(); }, menu.LevelsSelection,
       menu.ModeSelection},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    ASSERT_TRUE(shown(*m.from));
    m.press();
    EXPECT_FALSE(shown(*m.from));
    EXPECT_TRUE(shown(*menu.LoadingGame));
    // 3.9 s and then 0.1 s bracket the deadline: a cover that lifts early fails the checks after
    // the first wait, one that lifts late fails those after the second.
    seconds(world, 3.9);
    EXPECT_FALSE(shown(*m.to));
    EXPECT_TRUE(shown(*menu.LoadingGame));
    seconds(world, 0.1);
    EXPECT_TRUE(shown(*m.to));
    EXPECT_FALSE(shown(*menu.LoadingGame));
  }
  EXPECT_EQ(world.store().get_int(keys::kModeSelect), 0);
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(MenuTest, ALevelButtonStoresAtOnceAndLoadsTheVehicleScreenFiveSecondsLater) {
  menu.to_level_selection(world);
  // Taken as a baseline because the moves that led here may have played clicks of their own.
  const std::size_t before = clicks();
  menu.manager->SelectLevel(7);
  // Read before any time passes, so the index has to be stored by the press itself and not at the
  // end of the 5 s wait.
  EXPECT_EQ(world.store().get_int(keys::kSelectedLevelIndex), 7);
  EXPECT_TRUE(shown(*menu.loading));
  EXPECT_EQ(clicks(), before);  // the level button has no click of its own
  seconds(world, 4.9);
  EXPECT_EQ(scene(world), scenes::kMainMenu);
  seconds(world, 0.1);
  EXPECT_EQ(scene(world), scenes::kVehicleSelection);
}

TEST_F(MenuTest, MusicOffIsRememberedAcrossScenes) {
  menu.manager->SettingCall();
  menu.manager->VolumeSetOff();
  EXPECT_EQ(world.listener_volume(), 0.0f);
  EXPECT_FALSE(menu.music->is_playing());
  // Leaving and coming back rebuilds the menu, so the checks below look at new objects. Both marks
  // are built active, which means checkYes can only be off because the manager applied the stored
  // state when it started.
  load(world, scenes::kVehicleSelection);
  load(world, scenes::kMainMenu);
  EXPECT_EQ(world.store().get_int(keys::kMusicState), 0);
  EXPECT_FALSE(menu.checkYes->active_self());
  EXPECT_TRUE(menu.checkNo->active_self());
  EXPECT_FALSE(menu.music->is_playing());
  EXPECT_EQ(world.listener_volume(), 0.0f);
  // The sound switch only starts and stops the second source and is not stored.
  menu.manager->SoundSetOn();
  EXPECT_TRUE(menu.sound->is_playing());
  menu.manager->SoundSetOff();
  EXPECT_FALSE(menu.sound->is_playing());
  EXPECT_EQ(world.store().get_int(keys::kMusicState), 0);
}

TEST_F(MenuTest, CoinsGetAddsTwoHundred) {
  world.store().set_int(keys::kCoinsReward, 50);
  // The balance was written straight to the store, so the menu is loaded again to bring it into
  // the label. From there 50 + 200 gives 250.
  load(world, scenes::kMainMenu);
  EXPECT_EQ(menu.cash->text, "50");
  menu.manager->coins_get();
  EXPECT_EQ(menu.cash->text, "250");
  EXPECT_EQ(world.store().get_int(keys::kCoinsReward), 250);
}

TEST_F(MenuTest, CoinsGetStopsAtTheTopInsteadOfWrapping) {
  constexpr int kTop = std::numeric_limits<int>::max();
  // Leaves room for only 50 of the 200 coins. Plain int addition would overflow here, so the sum
  // has to be capped before it is stored.
  world.store().set_int(keys::kCoinsReward, kTop - 50);
  load(world, scenes::kMainMenu);
  menu.manager->coins_get();
  EXPECT_EQ(world.store().get_int(keys::kCoinsReward), kTop);
  EXPECT_EQ(menu.cash->text, std::to_string(kTop));
}

TEST_F(MenuTest, AGrantedModeTwoRewardUnlocksNowAndOnEveryLaterStart) {
  menu.manager->PlayButton();
  seconds(world, 4);
  menu.manager->Mode2reward();
  EXPECT_TRUE(shown(*menu.LoadingGame));
  EXPECT_EQ(menu.ads->count("LoadRewardedVideo"), 1u);
  // 6.9 s and then 0.1 s bracket the 7 s between the load request and the show request; the cover
  // has to be down by the time the advert is shown.
  seconds(world, 6.9);
  EXPECT_EQ(menu.ads->count("ShowRewardedVideo"), 0u);
  seconds(world, 0.1);
  EXPECT_FALSE(shown(*menu.LoadingGame));
  EXPECT_EQ(menu.ads->count("ShowRewardedVideo"), 1u);
  world.step(kFrame);  // the reward arrives on the main thread in the next frame
  EXPECT_FALSE(menu.mode2->active_self());
  EXPECT_EQ(world.store().get_int(keys::kMode2), 1);
  // The rebuilt mode2 object starts active, so finding it hidden after this round trip shows that
  // the stored flag was applied. Mode 3 is checked too, to show that the reward opened only one
  // mode.
  load(world, scenes::kVehicleSelection);
  load(world, scenes::kMainMenu);
  EXPECT_FALSE(menu.mode2->active_self());
  EXPECT_TRUE(menu.mode3->active_self());
  EXPECT_EQ(world.store().get_int(keys::kMode3), 0);
}

TEST_F(MenuTest, AModeOfferWithoutRewardOrNetworkLeavesTheModeLocked) {
  struct Case {
    const char* name;
    FakeMediation::Viewer viewer;
    host::Reachability net;
    std::size_t requests;
  } cases[] = {
      {"closed early", FakeMediation::Viewer::kClosesEarly, host::Reachability::kMobileData, 2},
      {"offline", FakeMediation::Viewer::kEarns, host::Reachability::kNone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menu.ads->clear_calls();
    menu.ads->viewer = c.viewer;
    world.device().set_reachability(c.net);
    menu.manager->Mode3reward();
    // Runs 0.1 s past the 7 s wait, so a reward delivered a frame after the advert would already
    // show in the checks below.
    seconds(world, 7.1);
    EXPECT_FALSE(shown(*menu.LoadingGame));
    EXPECT_EQ(menu.ads->calls().size(), c.requests);
    EXPECT_TRUE(menu.mode3->active_self());
    EXPECT_EQ(world.store().get_int(keys::kMode3), 0);
  }
}

TEST_F(MenuTest, LevelSelectionScrollsToTheNewestOpenLevelOnlyWhenItIsAnIndexOfTheList) {
  // Twenty buttons make 0 to 19 the valid indices. In mode 0 a stored 20 becomes 19, giving 500 -
  // 19 * 300 = -5200. In modes 1 and 2 the values 20, 25 and -1 are outside the list, so the
  // content must stay where it was.
  struct Case {
    int mode;
    int unlocked;
    bool scrolls;
    float x;  // the content's anchored x after the scroll
  } cases[] = {
      {0, 3, true, 500 - 3 * kButtonSpacing},
      {0, 20, true, 500 - 19 * kButtonSpacing},  // written back as 19 first
      {1, 20, false, 0},
      {2, 25, false, 0},
      {1, -1, false, 0},
      {1, 19, true, 500 - 19 * kButtonSpacing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", unlocked " + std::to_string(c.unlocked));
    world.store().set_int(keys::kUnlockedLevels, c.unlocked);
    load(world, scenes::kMainMenu);
    // An arbitrary position that no scroll produces, so an untouched content can be told from a
    // scrolled one. It has to be set after the load, which builds a new content object, and before
    // the panel opens. The 17 also shows that a scroll sets y back to 0.
    menu.content->anchored_position = {-42, 17, 0};
    menu.to_level_selection(world, c.mode);
    ASSERT_TRUE(shown(*menu.LevelsSelection));
    if (c.scrolls) {
      EXPECT_EQ(menu.content->anchored_position, (host::Vec3{c.x, 0, 0}));
    } else {
      EXPECT_EQ(menu.content->anchored_position, (host::Vec3{-42, 17, 0}));
    }
    EXPECT_EQ(world.log().error_count(), 0u);
  }
}

TEST_F(MenuTest, LinksOpenTheAddressesFromTheSettings) {
  menu.manager->RateButton();
  menu.manager->MoreButton();
  menu.manager->PrivcyButton();
  // The whole list is compared, so the order of the presses counts and an extra or repeated
  // address fails the test.
  EXPECT_EQ(world.device().opened_urls(),
            (std::vector<std::string>{"https://store.example/details?id=velmora&hl=en&gl=PK",
                                      "https://store.example/developer?id=studio&hl=en&gl=PK",
                                      "https://studio.example/privacy"}));
  EXPECT_EQ(clicks(), 3u);
}

// Uses plain TEST and its own world, because the MenuTest set-up would fill in the addresses this
// case needs to be absent.
TEST(MenuWithoutSettings, AMissingAddressIsALoggedErrorAndOpensNothing) {
  host::World world;
  Menu menu;
  menu.open(world);
  world.find("Menu_Manager")->get_component("Menu_Manager");
  // The press goes through guarded() and is called by name; the error is expected to end up in the
  // world's log, where the last check finds it.
  world.guarded(menu.manager, "RateButton", [&] { menu.manager->call("RateButton"); });
  EXPECT_TRUE(world.device().opened_urls().empty());
  EXPECT_TRUE(world.log().contains("the setting \"store_page\" is missing"));
}

TEST_F(MenuTest, ExitSettingsAndQuality) {
  menu.manager->Exit();
  EXPECT_TRUE(shown(*menu.ExitPanel));
  EXPECT_FALSE(shown(*menu.MainMenuPanel));
  menu.manager->ClickNo();
  EXPECT_FALSE(shown(*menu.ExitPanel));
  EXPECT_TRUE(shown(*menu.MainMenuPanel));
  // Has to stand before ClickYes() below, which sets the quit request; only here does it show that
  // ClickNo() closed the panel without asking to quit.
  EXPECT_FALSE(world.device().quit_requested());
  menu.manager->SettingCall();
  EXPECT_TRUE(shown(*menu.SettingPanel));
  menu.manager->QualitySet(0);
  EXPECT_EQ(world.device().quality_level(), 0);
  menu.manager->OnOkay();
  EXPECT_FALSE(shown(*menu.SettingPanel));
  EXPECT_TRUE(shown(*menu.MainMenuPanel));
  menu.manager->ClickYes();
  EXPECT_TRUE(world.device().quit_requested());
}

TEST_F(MenuTest, AMissingClickSoundOnlyCostsTheSound) {
  world.destroy(*world.find(named::kClickSound));
  // A frame passes between the destruction and the press, so the sound object is gone even if
  // removal waits for the end of a frame.
  world.step(kFrame);
  menu.manager->SettingCall();
  EXPECT_TRUE(shown(*menu.SettingPanel));
  EXPECT_FALSE(shown(*menu.MainMenuPanel));
  // One press gives one log entry, and the panel change checked above still goes through.
  EXPECT_EQ(world.log().count("no active \"Click Sound\""), 1u);
}

}  // namespace
