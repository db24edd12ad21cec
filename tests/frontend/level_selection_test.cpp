// The level-selection panel: covers, the unlock button, the highlight, the unlock video, SnapTo.
#include <gtest/gtest.h>

#include "menu_fixture.h"

using namespace fixture;

namespace {

class LevelSelectionTest : public ::testing::Test {
 protected:
  void open_with(int unlocked, int mode = 0) {
    // A value of 0 leaves the key unset, as on a fresh install. The store is filled before the
    // menu opens, so the panel finds the value when it shows.
    if (unlocked != 0) world.store().set_int(keys::kUnlockedLevels, unlocked);
    menu.open(world);
    menu.to_level_selection(world, mode);
    ASSERT_TRUE(shown(*menu.LevelsSelection));
  }
  void watch_unlock_video() {
    menu.levels->LoadlevelVideo();
    // The offer first shows its loading panel for seven seconds, so a shorter run would end before
    // the video is asked for.
    seconds(world, 7);
    world.step(kFrame);  // the reward, delivered on the main thread
  }
  int stored() { return world.store().get_int(keys::kUnlockedLevels); }

  host::World world;
  Menu menu;
};

TEST_F(LevelSelectionTest, LocksButtonAndHighlightFollowTheNewestOpenLevel) {
  // Below the limit, a stored n means n + 1 open levels: 5 opens levels 0 to 5, puts the video
  // button on cover 6 and the highlight on 5. All levels are open from 19 on. A video_cover of -1
  // means the button is on no cover.
  struct Case {
    int stored, open, video_cover, highlight, stored_after;
  } cases[] = {
      {0, 1, 1, 0, 0},  // fresh install
      {5, 6, 6, 5, 5},      {18, 19, 19, 18, 18},
      {19, 20, -1, 19, 19},  // the unlock button stays where the scene put it
      {20, 20, -1, 19, 19},  // written back as 19
      {57, 20, -1, 19, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    world.store().set_int(keys::kUnlockedLevels, c.stored);
    menu.open(world);
    menu.to_level_selection(world);
    EXPECT_EQ(menu.open_levels(), c.open);
    // With six open levels, covers 0 to 5 are off and 6 to 19 are on.
    for (int j = 0; j < 20; ++j) EXPECT_EQ(menu.locks[j]->active_self(), j >= c.open) << j;
    EXPECT_EQ(menu.video_button_cover(), c.video_cover);
    EXPECT_EQ(menu.videoBtn->game_object().active_in_hierarchy(), c.video_cover >= 0);
    EXPECT_EQ(menu.highlighted_level(), c.highlight);
    EXPECT_TRUE(menu.flare->game_object().active_self());
    EXPECT_EQ(menu.flare->anchored_position, (host::Vec3{0, 0, 0}));
    EXPECT_EQ(stored(), c.stored_after);
    // The cases share one world and its log, so an error in an earlier case would fail the later
    // ones too.
    EXPECT_EQ(world.log().error_count(), 0u);
  }
}

TEST_F(LevelSelectionTest, UnlockingByVideoMovesButtonAndHighlightAtOnce) {
  // Stored 5 starts with six open levels and the button on cover 6; the reward moves each of these
  // up by one without the panel being reopened.
  open_with(5);
  watch_unlock_video();
  EXPECT_EQ(stored(), 6);
  EXPECT_EQ(menu.open_levels(), 7);
  EXPECT_EQ(menu.video_button_cover(), 7);
  EXPECT_EQ(menu.highlighted_level(), 6);
  EXPECT_EQ(menu.ads->count("LoadRewardedVideo"), 1u);
  EXPECT_EQ(menu.ads->count("ShowRewardedVideo"), 1u);
}

TEST_F(LevelSelectionTest, UnlockingTheLastLevelWithThePanelOpenHidesTheButtonWithItsCover) {
  open_with(18);
  ASSERT_EQ(menu.video_button_cover(), 19);
  watch_unlock_video();
  EXPECT_EQ(stored(), 19);
  EXPECT_EQ(menu.open_levels(), 20);
  // The button remains a child of cover 19, so it disappears with that cover through the hierarchy
  // and is not moved elsewhere.
  EXPECT_EQ(menu.video_button_cover(), 19);
  EXPECT_FALSE(menu.videoBtn->game_object().active_in_hierarchy());
  EXPECT_EQ(menu.highlighted_level(), 19);
}

TEST_F(LevelSelectionTest, OutsideModeZeroThePanelChangesNothingButARewardStillCounts) {
  // In mode 0 a stored 20 is written back as 19. Here it stays, and the reward makes it 20 + 1 =
  // 21.
  open_with(20, 1);
  EXPECT_EQ(stored(), 20);
  EXPECT_EQ(menu.open_levels(), 0);  // as the scene made them
  EXPECT_EQ(menu.video_button_cover(), -1);
  EXPECT_EQ(menu.highlighted_level(), -1);
  watch_unlock_video();
  EXPECT_EQ(stored(), 21);
  EXPECT_EQ(menu.open_levels(), 0);
}

TEST_F(LevelSelectionTest, WithoutNetworkTheOfferEndsInAMessageForOneAndAHalfSeconds) {
  open_with(2);
  world.device().set_reachability(host::Reachability::kNone);
  menu.levels->LoadlevelVideo();
  EXPECT_TRUE(shown(*menu.LoadingPannel));
  // Stops at 6.9 seconds and then goes to 7.0, which pins the change from loading panel to message
  // within a tenth of a second. The message is bracketed the same way at 1.4 and 1.5.
  seconds(world, 6.9);
  EXPECT_TRUE(shown(*menu.LoadingPannel));
  EXPECT_FALSE(shown(*menu.MsgBox));
  seconds(world, 0.1);
  EXPECT_FALSE(shown(*menu.LoadingPannel));
  EXPECT_TRUE(shown(*menu.MsgBox));
  EXPECT_EQ(menu.Description->text, "NO INTERNET CONNECTION!");
  seconds(world, 1.4);
  EXPECT_TRUE(shown(*menu.MsgBox));
  seconds(world, 0.1);
  EXPECT_FALSE(shown(*menu.MsgBox));
  // Offline, the ad service is not even asked to load a video.
  EXPECT_TRUE(menu.ads->calls().empty());
  EXPECT_EQ(stored(), 2);
}

TEST_F(LevelSelectionTest, NoVideoReadyUnlocksNothingAndSaysNothing) {
  open_with(2);
  menu.ads->rewarded_ready = false;
  watch_unlock_video();
  seconds(world, 2);
  EXPECT_EQ(stored(), 2);
  EXPECT_FALSE(menu.MsgBox->active_self());
  EXPECT_FALSE(shown(*menu.LoadingPannel));
}

TEST_F(LevelSelectionTest, SnapToBringsTheButtonToTheOriginPlusFiveHundredAndLeavesYAtZero) {
  open_with(0);
  // A view that is moved and scaled, and content that was scrolled up and across.
  host::GameObject& view = *menu.content->game_object().parent();
  view.set_local_position({37, -12, 0});
  view.set_local_scale({2, 2, 1});
  for (int j : {0, 7, 19, 3}) {
    SCOPED_TRACE(j);
    // Set again before each snap, so the result cannot depend on the previous button; the 77 must
    // be gone afterwards.
    menu.content->anchored_position = {-1234, 77, 0};
    menu.levels->SnapTo(menu.buttons[j]);
    // Button 0 gives 500 and each later button one spacing less, whatever the position and scale
    // of the view.
    EXPECT_FLOAT_EQ(menu.content->anchored_position.x, 500 - kButtonSpacing * j);
    EXPECT_EQ(menu.content->anchored_position.y, 0);
  }
}

}  // namespace
