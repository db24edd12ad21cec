// One run of one level through the level flow manager, on a gameplay scene built in code.
#include <gtest/gtest.h>

#include "gameplay_fixture.h"

namespace core_test {
namespace {

// ---- creation and start ----------------------------------------------------------------------

TEST_F(Gameplay, CreationCopiesTheLevelAndWritesTheCoinLabels) {
  world.store().set_int(keys::kCoinsReward, 150);
  // The store is filled before start because the manager reads the coin balance and the selected
  // level while the scene is created. Level indexes count from 0, so 6 is the seventh level.
  start(6);
  UIGame_Manager& m = manager();
  EXPECT_EQ(m.LevelIndex, 6);
  EXPECT_EQ(m.CoinsText->text, "150");
  EXPECT_EQ(m.victorycoin->text, "150");
  EXPECT_FALSE(m.mediation.valid());
  EXPECT_EQ(GamePlay_Dovezedor::instace.try_get(),
            object("Levels").get_component<GamePlay_Dovezedor>());

  // Copied once: a later change of the store does not move the run to another level.
  world.store().set_int(keys::kSelectedLevelIndex, 2);
  run(1);
  EXPECT_EQ(m.LevelIndex, 6);
}

TEST_F(Gameplay, AFreshInstallShowsNoCoinsAndPlaysWithSound) {
  start(0);
  // Nothing was stored here, so the defaults are on trial. An absent music state has to count as
  // sound: a stored 0 is silent, as the next test shows, so 0 would be the wrong default.
  EXPECT_EQ(manager().CoinsText->text, "0");
  EXPECT_EQ(world.listener_volume(), 1.0f);
  EXPECT_EQ(world.device().sleep_timeout(), host::Device::kNeverSleep);
}

TEST_F(Gameplay, OnlyMusicStateOneMeansSound) {
  // The values 2 and -1 rule out a "not zero" or "above zero" test of the setting. 1 comes last so
  // that the sound also has to return after three silent starts in the same world.
  for (int state : {0, 2, -1, 1}) {
    SCOPED_TRACE(state);
    world.store().set_int(keys::kMusicState, state);
    start(0);
    EXPECT_EQ(world.listener_volume(), state == 1 ? 1.0f : 0.0f);
  }
}

TEST_F(Gameplay, TheSceneAdServiceIsKeptWhenThereIsOne) {
  options.with_mediation = true;
  start(0);
  EXPECT_EQ(manager().mediation.try_get(), object("Ads").get_component<FakeMediation>());
}

TEST_F(Gameplay, BothContentsArePlacedForTheSelectedLevel) {
  start(4);
  host::GameObject& content = manager().level.get();
  // Names count from 1 and indexes from 0, so index 4 gives "Level 5". This content stands at the
  // scene root and at the origin, unlike the loader's below.
  EXPECT_EQ(content.name(), "Level 5");
  EXPECT_EQ(content.parent(), nullptr);
  EXPECT_EQ(content.position(), (host::Vec3{0, 0, 0}));
  // The kit camera follows the level's vehicle from the start.
  EXPECT_EQ(manager().MainCamera->get_component<vehicle_kit::VehicleCamera>()->target.try_get(),
            vehicle());

  GamePlay_Dovezedor& loader = GamePlay_Dovezedor::instace.get();
  host::GameObject& extra = loader.level.get();
  EXPECT_EQ(extra.name(), "Level 5 New");
  // The loader's content hangs under entry 4 of its own Levels list. Its local position is zero,
  // so its world position must be that of the entry.
  EXPECT_EQ(extra.parent(), &loader.Levels.at(4));
  EXPECT_EQ(extra.local_position(), (host::Vec3{0, 0, 0}));
  EXPECT_EQ(extra.position(), loader.Levels.at(4).position());
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(Gameplay, ANegativeIndexPlacesNothingAndStillEndsTheOpening) {
  start(-1);
  EXPECT_FALSE(manager().level.valid());
  EXPECT_FALSE(GamePlay_Dovezedor::instace->level.valid());
  // Without a level the opening still has to end by itself after the general waiting time. Just
  // past it, the briefing and the main camera are up although neither the manager nor the loader
  // holds any content.
  run_until(options.time_scene + 0.05);
  EXPECT_TRUE(shown("Canvas/StatementPanel"));
  EXPECT_TRUE(shown("MainCamera"));
}

// The start-up table: which cut-scene shows, for how long, then the briefing.
TEST_F(Gameplay, EachLevelOpensWithItsOwnCutSceneAndTiming) {
  struct Case {
    int index;
    int entry;  // -1: none
    double seconds;
  };
  // Where a level has a cut-scene, the entry number equals the level index. Index 2 has none
  // although its neighbours do, so a plain "up to 8" rule would fail here. Rows without an entry
  // wait 6 s, the negative index included.
  const Case cases[] = {
      {0, 0, 32}, {1, 1, 20}, {2, -1, 6}, {3, 3, 24},  {4, 4, 32},  {5, 5, 30},  {6, 6, 20},
      {7, 7, 28}, {8, 8, 20}, {9, -1, 6}, {10, -1, 6}, {14, -1, 6}, {19, -1, 6}, {-1, -1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level index " + std::to_string(c.index));
    start(c.index);
    UIGame_Manager& m = manager();
    EXPECT_FLOAT_EQ(m.TimeScene, static_cast<float>(c.seconds));
    for (int i = 0; i < scenes::kLevelCount; ++i) {
      // Entries of the list that hold no object are passed over. Of the others, the expected one
      // alone may be active; with entry -1 no i matches, so all of them must be hidden.
      if (host::GameObject* cut = m.GameCutScene.try_at(static_cast<std::size_t>(i))) {
        EXPECT_EQ(cut->active_self(), i == c.entry) << "entry " << i;
      }
    }
    // Index 3 is the one row with the shorter view distance. Index 4 follows it directly, so a 500
    // carried over from the scene before would show up there.
    EXPECT_FLOAT_EQ(m.InnerCamera->far_clip, c.index == 3 ? 500.0f : 1000.0f);

    // run_until counts from the start of the scene, while run adds to the present moment. For
    // index 0 the two checks fall at 31.95 s and 32.02 s, on either side of the change from
    // cut-scene to briefing.
    run_until(c.seconds - 0.05);
    EXPECT_FALSE(shown("Canvas/StatementPanel"));
    if (c.entry >= 0) {
      EXPECT_TRUE(m.GameCutScene.at(static_cast<std::size_t>(c.entry)).active_self());
    }
    run_until(c.seconds + 0.02);
    EXPECT_TRUE(shown("Canvas/StatementPanel"));
    EXPECT_TRUE(shown("MainCamera"));
    if (c.entry >= 0) {
      EXPECT_FALSE(m.GameCutScene.at(static_cast<std::size_t>(c.entry)).active_self());
    }
    if (c.index >= 0) {
      EXPECT_TRUE(m.level->active_self());
    }
    // The text after << is evaluated only when the check fails, so a log without lines never gets
    // as far as back().
    EXPECT_EQ(world.log().error_count(), 0u) << world.log().lines().back().text;
  }
}

TEST_F(Gameplay, TheVehicleIsMutedATenthOfASecondAfterTheBriefing) {
  start(0);
  // Index 0 opens its briefing at 32 s and the mute is due at 32.1 s. The vehicle is therefore
  // still audible at 32.08 s and silent at 32.12 s; muting it together with the briefing would
  // fail the first check.
  run_until(32.02);
  ASSERT_TRUE(shown("Canvas/StatementPanel"));
  EXPECT_FALSE(muted());
  run_until(32.0 + 0.1 - 0.02);
  EXPECT_FALSE(muted());
  run_until(32.0 + 0.1 + 0.02);
  EXPECT_TRUE(muted());
}

// A player who confirms the briefing within its first tenth of a second drives with sound: the
// briefing's pending mute belongs to the briefing and goes with it.
TEST_F(Gameplay, ConfirmingTheBriefingBeforeItsMuteKeepsTheVehicleAudible) {
  start(0);
  run_until(32.02);
  ASSERT_TRUE(shown("Canvas/StatementPanel"));
  // Only 0.02 s of the briefing have passed, so SoundOff is still waiting for its turn at 32.1 s.
  // MissonOk must cancel it, or the mute would land on a vehicle that is already being driven. The
  // second that follows runs well past that moment.
  manager().MissonOk();
  run(1);
  EXPECT_FALSE(muted());
  EXPECT_FALSE(manager().is_invoking("SoundOff"));
}

TEST_F(Gameplay, TheBriefingTypesTheLevelsText) {
  start(11);
  // The allowance after the opening is 0.5 s, 30 steps of 0.03 s and 0.2 s to spare. The expected
  // text has 20 characters, so one character a step finishes in time.
  run_until(options.time_scene + 0.5 + 0.03 * 30 + 0.2);
  EXPECT_EQ(object("Canvas/StatementPanel/Statement").get_component<host::Text>()->text,
            "Briefing of level 12");
}

// ---- driving -------------------------------------------------------------------------------

TEST_F(Gameplay, MissonOkHandsOverTheVehicleAndStartsTheClock) {
  start(2);
  // The extra half second lets the briefing's mute, due after 0.1 s, take effect. MissonOk then
  // has a silent, kinematic vehicle to release, which the two assertions confirm before the call.
  run(options.time_scene + 0.5);
  ASSERT_TRUE(muted());
  ASSERT_TRUE(kinematic());
  EXPECT_FALSE(clock().enabled());
  manager().MissonOk();
  EXPECT_TRUE(shown("Canvas/MainCarControll"));
  EXPECT_FALSE(shown("Canvas/StatementPanel"));
  EXPECT_TRUE(clock().enabled());
  EXPECT_FALSE(kinematic());
  EXPECT_FALSE(muted());
  // The label needs one frame of the running clock before it shows the full limit. Half a second
  // later about 89.5 s are left and it reads 01:29, so a started second is not rounded up.
  world.step(kFrame);
  EXPECT_EQ(object("Hud/Timer").get_component<host::Text>()->text, "01:30");
  run(0.5);
  EXPECT_EQ(object("Hud/Timer").get_component<host::Text>()->text, "01:29");
}

TEST_F(Gameplay, TimeUpOpensTheFailureMenuOnceAndLeavesTheEngineOn) {
  // The limit has to be set before drive, which builds the scene from the options. The clock
  // starts with the driving, so 4.9 s and then 5.1 s lie on either side of the end.
  options.time_limit = 5;
  drive(2);
  run(4.9);
  EXPECT_FALSE(shown("Canvas/FailPannel"));
  run(0.2);
  EXPECT_TRUE(shown("Canvas/FailPannel"));
  EXPECT_TRUE(shown("Hud/TimeUpBanner"));
  EXPECT_EQ(object("Hud/TimeUpBanner/TimeUptext").get_component<host::Text>()->text,
            "Time's Up You Are Late ");
  EXPECT_FALSE(shown("Canvas/MainCarControll"));
  EXPECT_EQ(world.time().scale, 0);
  // Running out of time leaves the vehicle audible, while OnFail mutes it, though both open the
  // same menu and stop game time. The two paths must not be merged without keeping this
  // difference.
  EXPECT_FALSE(muted());
  EXPECT_TRUE(vehicle()
                  ->find_child("All Audio Sources/Engine Sound")
                  ->get_component<host::AudioSource>()
                  ->is_playing());

  // Once: with the menu put away and time running again, nothing calls it a second time.
  object("Canvas/FailPannel").set_active(false);
  // At scale 0 the clock would get no game time, and the three seconds below would prove nothing
  // about a second call.
  world.set_time_scale(1);
  run(3);
  EXPECT_FALSE(shown("Canvas/FailPannel"));
  EXPECT_EQ(world.time().scale, 1);
  EXPECT_EQ(object("Hud/Timer").get_component<host::Text>()->text, "00:00");
}

TEST_F(Gameplay, OnFailMutesTheVehicle) {
  drive(2);
  manager().OnFail();
  EXPECT_TRUE(shown("Canvas/FailPannel"));
  EXPECT_FALSE(shown("Canvas/MainCarControll"));
  EXPECT_EQ(world.time().scale, 0);
  EXPECT_TRUE(muted());
}

TEST_F(Gameplay, TheCountdownsDelayFailsTheLevelInGameTime) {
  drive(2);
  // Delay takes its wait in seconds and is called by name. With 2.0 the menu is absent at 1.9 s
  // and present at 2.1 s. It ends as OnFail does, with the vehicle muted, and not as time up does.
  clock().call("Delay", {host::Value(2.0)});
  run(1.9);
  EXPECT_FALSE(shown("Canvas/FailPannel"));
  run(0.2);
  EXPECT_TRUE(shown("Canvas/FailPannel"));
  EXPECT_EQ(world.time().scale, 0);
  EXPECT_TRUE(muted());
}

TEST_F(Gameplay, PauseFreezesEverythingAndStopsTheSiren) {
  drive(2);
  manager().sirenSystem();
  ASSERT_TRUE(horn().is_playing());
  manager().ControlChange();  // a pending chain: the hint goes after 2 s
  run(1);
  // One of the hint's two seconds is used up here. The reading is kept so that the pause can be
  // checked for exact equality, without a tolerance.
  const float left = clock().timeToCompleteLevel;

  manager().PauseButton();
  EXPECT_EQ(world.time().scale, 0);
  EXPECT_FALSE(horn().is_playing());
  EXPECT_TRUE(shown("Canvas/PausePannel"));
  EXPECT_FALSE(shown("Canvas/MainCarControll"));
  EXPECT_TRUE(muted());
  // Frames keep coming for thirty seconds at scale 0, yet neither the clock nor the pending hint
  // call may advance, because both count game time.
  run(30);
  EXPECT_EQ(clock().timeToCompleteLevel, left);
  EXPECT_TRUE(shown("Canvas/missionimage"));

  manager().ResumeButton();
  EXPECT_EQ(world.time().scale, 1);
  EXPECT_FALSE(shown("Canvas/PausePannel"));
  EXPECT_TRUE(shown("Canvas/MainCarControll"));
  EXPECT_FALSE(muted());
  EXPECT_FALSE(horn().is_playing());
  // The hint goes on from where the pause caught it: 1 s before plus 0.9 s now is 1.9 s, still
  // visible, and 0.2 s more takes it past its 2 s. A chain started anew on resume would fail the
  // last hint check.
  run(0.9);
  EXPECT_TRUE(shown("Canvas/missionimage"));
  run(0.2);
  EXPECT_FALSE(shown("Canvas/missionimage"));
  EXPECT_LT(clock().timeToCompleteLevel, left);
}

// Home and restart leave 4 s after the press at normal speed, from any menu, and store nothing.
TEST_F(Gameplay, HomeAndRestartLeaveAfterFourSecondsAndStoreNothing) {
  struct Case {
    const char* button;
    const char* from;  // "driving", "pause", "fail"
    const char* scene;
  };
  const Case cases[] = {
      {"HomeButton", "driving", scenes::kMainMenu},
      {"HomeButton", "pause", scenes::kMainMenu},
      {"HomeButton", "fail", scenes::kMainMenu},
      {"RestartButton", "driving", scenes::kGamePlay},
      {"RestartButton", "pause", scenes::kGamePlay},
      {"RestartButton", "fail", scenes::kGamePlay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " from " + c.from);
    // Level 3 with 5 unlocked is a state that a next-level step would change, turning the
    // selection into 4. Finding 3 and 5 again at the end shows that leaving wrote no progress.
    world.store().set_int(keys::kUnlockedLevels, 5);
    drive(3);
    if (std::string(c.from) == "pause") manager().PauseButton();
    if (std::string(c.from) == "fail") manager().OnFail();
    // The comparison adds as 1 or 0: time runs at 1 when the press comes while driving, and stands
    // at 0 when the pause or failure menu is open.
    ASSERT_EQ(world.time().scale, 0.0 + (std::string(c.from) == "driving"));
    UIGame_Manager* before = &manager();
    manager().call(c.button);
    // The four seconds are counted in game time, so the button has to set the scale back to 1
    // first. Pressed from a menu at scale 0, the change of scene would otherwise never come.
    EXPECT_EQ(world.time().scale, 1);
    EXPECT_TRUE(shown("Canvas/LoadingPannel"));
    if (std::string(c.button) == "RestartButton") {
      EXPECT_FALSE(muted());
    }
    run(3.95);
    EXPECT_EQ(world.active_scene().name, scenes::kGamePlay);
    EXPECT_EQ(UIGame_Manager::instance.try_get(), before);
    run(0.1);
    EXPECT_EQ(world.active_scene().name, c.scene);
    EXPECT_EQ(world.store().get_int(keys::kSelectedLevelIndex), 3);
    EXPECT_EQ(world.store().get_int(keys::kUnlockedLevels), 5);
    if (std::string(c.scene) == scenes::kGamePlay) {
      world.step(kFrame);
      // Restart loads a scene of the same name, so the name cannot show that anything was loaded.
      // A different manager instance does.
      EXPECT_NE(UIGame_Manager::instance.try_get(), before);
      EXPECT_EQ(manager().LevelIndex, 3);  // the same level again
    }
  }
}

// ---- success and next level -------------------------------------------------------------------

TEST_F(Gameplay, SuccessShowsTheBannerForThreeSecondsThenTheCompleteMenu) {
  drive(2);
  manager().sirenSystem();
  manager().SuccessPannel();
  EXPECT_TRUE(shown("Canvas/VictoryPanel"));
  EXPECT_FALSE(horn().is_playing());
  EXPECT_TRUE(muted());
  // Time has to keep running after a win, since the banner's three seconds are game time. Stopping
  // it here, as the failure menus do, would leave the banner up for good.
  EXPECT_EQ(world.time().scale, 1);
  run(2.95);
  EXPECT_TRUE(shown("Canvas/VictoryPanel"));
  EXPECT_FALSE(shown("Canvas/CompletePannel"));
  run(0.1);
  EXPECT_FALSE(shown("Canvas/VictoryPanel"));
  EXPECT_TRUE(shown("Canvas/CompletePannel"));
  EXPECT_FALSE(manager().level->active_self());
}

// Mended: a level that has been won cannot be lost on time afterwards.
TEST_F(Gameplay, NoTimeUpAfterSuccess) {
  options.time_limit = 4;
  drive(2);
  // The win comes with about 2 s left on a limit of 4 s. If SuccessPannel did not stop the clock,
  // it would run out early in the ten seconds that follow.
  run(2);
  manager().SuccessPannel();
  run(10);
  EXPECT_TRUE(shown("Canvas/CompletePannel"));
  EXPECT_FALSE(shown("Canvas/FailPannel"));
  EXPECT_FALSE(shown("Hud/TimeUpBanner"));
  EXPECT_EQ(world.time().scale, 1);
  EXPECT_FALSE(Time_Dovezedor_Game::isTimeOver);
  EXPECT_GT(clock().timeToCompleteLevel, 0);
  // Even a clock that someone starts again cannot fail the run.
  clock().set_enabled(true);
  // Five seconds are more than the remaining time, so the restarted clock goes past its end and
  // the win itself has to keep the failure menu away.
  run(5);
  EXPECT_FALSE(shown("Canvas/FailPannel"));
  EXPECT_EQ(world.time().scale, 1);
}

TEST_F(Gameplay, NextLevelStoresProgressAfterFourSeconds) {
  struct Case {
    int selected, unlocked;
    int want_selected, want_unlocked;
    const char* scene;  // null: no scene change
  };
  // The selection grows by one in each row. The unlocked level grows only where both were equal,
  // as 18 and 18 become 19 and 19. A new selection of 20 is past the last index, 19, so the menu
  // is loaded instead of a level.
  const Case cases[] = {
      {0, 0, 1, 1, scenes::kGamePlay},  // the highest open level: unlocks the next
      {2, 5, 3, 5, scenes::kGamePlay},  // a replay: only moves on
      {18, 18, 19, 19, scenes::kGamePlay},
      {19, 19, 20, 20, scenes::kMainMenu},  // the last level: back to the menu
      {19, 25, 20, 25, scenes::kMainMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("selected " + std::to_string(c.selected) + ", unlocked " +
                 std::to_string(c.unlocked));
    world.store().set_int(keys::kUnlockedLevels, c.unlocked);
    drive(c.selected);
    manager().SuccessPannel();
    run(3.1);
    manager().NextButtonDelay();
    EXPECT_FALSE(shown("Canvas/CompletePannel"));
    EXPECT_TRUE(shown("Canvas/LoadingPannel"));
    run(3.95);
    // Pressing the button writes nothing yet. Progress is stored when the four seconds are over,
    // so 0.05 s before that the old selection must still be there.
    EXPECT_EQ(world.store().get_int(keys::kSelectedLevelIndex), c.selected);
    run(0.1);
    EXPECT_EQ(world.store().get_int(keys::kSelectedLevelIndex), c.want_selected);
    EXPECT_EQ(world.store().get_int(keys::kUnlockedLevels), c.want_unlocked);
    EXPECT_EQ(world.active_scene().name, c.scene);
    EXPECT_EQ(world.time().scale, 1);
  }
}

TEST_F(Gameplay, NextLevelWithAnIndexOutsideTheLevelsOnlyHidesTheCoverAndFades) {
  // The valid indexes run from 0 to 19, and these are the nearest values on either side.
  for (int index : {-1, 20}) {
    SCOPED_TRACE(index);
    world.store().set_int(keys::kUnlockedLevels, 3);
    start(index);
    world.store().set_int(keys::kSelectedLevelIndex, index);
    // NextLevelButton is called directly, without NextButtonDelay, which would have put the cover
    // up. It is shown by hand so that hiding it can be seen.
    object("Canvas/LoadingPannel").set_active(true);
    manager().NextLevelButton();
    EXPECT_FALSE(shown("Canvas/LoadingPannel"));
    EXPECT_TRUE(shown("Canvas/FadeOut"));
    run(0.5);
    EXPECT_EQ(world.active_scene().name, scenes::kGamePlay);
    EXPECT_EQ(world.store().get_int(keys::kSelectedLevelIndex), index);
    EXPECT_EQ(world.store().get_int(keys::kUnlockedLevels), 3);
  }
}

// ---- leaving and hiding -----------------------------------------------------------------------

TEST_F(Gameplay, LeavingTheSceneCancelsEveryPendingCall) {
  start(0);  // "Delay_Scene" pending for 32 s
  manager().ControlChange();
  manager().SuccessPannel();
  // The shared pointer keeps the component alive after its scene is gone, so that it can still be
  // asked whether it was destroyed and whether calls are pending.
  auto keep = std::static_pointer_cast<UIGame_Manager>(manager().shared_from_this());
  ASSERT_TRUE(keep->is_invoking("Delay_Scene"));
  ASSERT_TRUE(keep->is_invoking("ImageMissionFalse"));
  ASSERT_TRUE(keep->is_invoking("VictoryOffDelay"));
  world.load_scene("Elsewhere");
  world.step(kFrame);
  EXPECT_TRUE(keep->destroyed());
  EXPECT_FALSE(world.scheduler().pending(keep.get()));
  // The longest of the three calls was due 32 s after the start. Forty seconds pass all the due
  // times, so a call that survived would have run by now.
  run(40);
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(Gameplay, HidingTheManagerCancelsItsPendingCalls) {
  start(2);
  manager().ControlChange();
  object("Manager").set_active(false);
  EXPECT_FALSE(manager().is_invoking());
  object("Manager").set_active(true);
  // Switching the object on again does not bring back the cancelled calls. The opening therefore
  // never reaches its briefing, and the hint stays up because the call that would hide it is gone.
  run(options.time_scene + 3);
  EXPECT_FALSE(shown("Canvas/StatementPanel"));
  EXPECT_TRUE(shown("Canvas/missionimage"));
}

// ---- driving aids -----------------------------------------------------------------------------

TEST_F(Gameplay, TheHintShowsForTwoSeconds) {
  drive(2);
  manager().ControlChange();
  EXPECT_TRUE(shown("Canvas/missionimage"));
  run(1.95);
  EXPECT_TRUE(shown("Canvas/missionimage"));
  run(0.1);
  EXPECT_FALSE(shown("Canvas/missionimage"));
}

TEST_F(Gameplay, SirenTogglesAndHornPlaysAClipOfItsList) {
  drive(2);
  UIGame_Manager& m = manager();
  m.sirenSystem();
  EXPECT_TRUE(horn().is_playing());
  // Any clip of the list will do, so the check looks for membership and not for one particular
  // clip.
  EXPECT_NE(std::find(m.SirenPoliceEx.begin(), m.SirenPoliceEx.end(), horn().clip),
            m.SirenPoliceEx.end());
  m.sirenSystem();
  EXPECT_FALSE(horn().is_playing());

  for (int i = 0; i < 10; ++i) m.PoliceSirenFunction();
  for (const std::string& clip : m.policeSiren->played()) {
    EXPECT_TRUE(clip == "horn_a" || clip == "horn_b") << clip;
  }
  EXPECT_EQ(m.policeSiren->played().size(), 10u);

  // An empty list has no clip to pick. The guarded call turns the failure into a log entry that
  // names the list and the entry it lacked.
  m.HornPolice.clear();
  world.guarded(&m, "PoliceSirenFunction", [&] { m.PoliceSirenFunction(); });
  EXPECT_TRUE(world.log().contains("HornPolice[0]"));
}

TEST_F(Gameplay, ResetPositionPutsTheVehicleBackOnItsWheels) {
  drive(2);
  host::GameObject& truck = *vehicle();
  truck.set_position({3, 1, 4});
  truck.set_euler({180, 90, 0});
  // The truck lies upside down at height 1. The reset must lift it to height 4 and level it about
  // x and z; the heading is left out of the check.
  manager().ResetPosition();
  EXPECT_NEAR(truck.position().y, 4, 1e-4);
  host::Vec3 e = truck.euler();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
}

// ---- missing pieces ---------------------------------------------------------------------------

TEST_F(Gameplay, NoVehicleToFollowIsOneNamedErrorAndTheBriefingStillShows) {
  start(2);
  // The manager reaches the vehicle through the camera's target, and SoundOff needs it 0.1 s after
  // the briefing opens. The briefing comes first and so still shows, and the 0.3 s below leave
  // time for the one error.
  manager().MainCamera->get_component<vehicle_kit::VehicleCamera>()->target = nullptr;
  run(options.time_scene + 0.3);
  EXPECT_TRUE(shown("Canvas/StatementPanel"));
  EXPECT_EQ(world.log().error_count(), 1u);
  EXPECT_TRUE(world.log().contains("UIGame_Manager.MainCamera's VehicleCamera.target"));
  EXPECT_TRUE(world.log().contains("(in SoundOff)"));
}

TEST_F(Gameplay, NoManagerMeansOneErrorFromTheLoaderAndNoCrash) {
  world.register_scene("Loader only", [](host::World& w) {
    host::GameObject& levels = w.create_object("Levels");
    levels.add_component<GamePlay_Dovezedor>();
  });
  // A count of exactly one over a whole second of frames shows that the loader reports the absent
  // manager once and does not repeat it each frame.
  world.load_scene("Loader only");
  run(1);
  EXPECT_EQ(world.log().count("UIGame_Manager.instance is not set"), 1u);
}

}  // namespace
}  // namespace core_test
