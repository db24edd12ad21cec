// The level's rewarded offers and the studio's page, on the gameplay scene built in code with a
// stand-in ad service that grants, withholds or holds the reward.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "gameplay_fixture.h"
#include "platform/host/progress_store.h"

// Checks what a level's rewarded offers do when the reward is granted, withheld, held back or
// comes too late. The offers share one path: the button puts up the loading cover and asks for a
// video, and 7 s later the cover goes and the video is shown; the reward then calls a named method
// of the manager. The ad service outlives scene loads, so its recorded calls and viewer carry over
// between the cases of a test. The control scheme belongs to the process, which is why one test
// starts a second program.
extern char** environ;

namespace core_test {
namespace {

using Viewer = FakeMediation::Viewer;
using vehicle_kit::ControlScheme;

class Offers : public Gameplay {
 protected:
  void SetUp() override {
    Gameplay::SetUp();
    options.with_mediation = true;
    // The service is made before any scene is started, so a test can choose its viewer first.
    // Loading a scene would remove it, hence keep_across_scenes.
    host::GameObject& a = world.create_object("Ads");
    a.add_component<FakeMediation>();
    world.keep_across_scenes(a);
  }

  // The object is looked up at each call and not kept, because one test destroys it and has
  // another built. There must be an "Ads" object when this is called.
  FakeMediation& ads() { return *object("Ads").get_component<FakeMediation>(); }
  std::vector<std::string> ad_calls() { return ads().calls(); }
  // The fallback of -999 tells a key that was never written from one that holds 0.
  int stored(const char* key) { return world.store().get_int(key, -999); }

  // Success, and the level-complete menu 3 s later.
  void complete(int level_index) {
    // The banner lasts 3 s, so 3.1 s reach the menu. A failed ASSERT in a helper ends the helper
    // alone; the calling test goes on with the failure recorded.
    drive(level_index);
    manager().SuccessPannel();
    run(3.1);
    ASSERT_TRUE(shown("Canvas/CompletePannel"));
  }
};

// Compared as a whole list, so the order counts and an extra or repeated request fails the test
// too.
const std::vector<std::string> kLoadThenShow = {"LoadRewardedVideo", "ShowRewardedVideo"};

// ---- skip the opening cut-scene --------------------------------------------------------------

TEST_F(Offers, SkipEndsTheCutSceneAtOnceUnderTheCover) {
  // With this viewer the reward waits until deliver_reward is called, so the test can put other
  // events between the video and the reward.
  ads().viewer = Viewer::kHolds;
  start(0);
  run_until(5);
  manager().SkipButton();
  EXPECT_FALSE(shown("CutScenes/CutScene 0"));
  EXPECT_TRUE(shown("MainCamera"));
  EXPECT_TRUE(shown("Canvas/StatementPanel"));
  EXPECT_TRUE(shown("Canvas/LoadingPannel"));
  // The press only loads the video. Showing it waits for the end of the cover, which came up at 5
  // s and goes at 12 s; the checks at 11.9 s and 12.05 s enclose that moment.
  EXPECT_EQ(ad_calls(), std::vector<std::string>{"LoadRewardedVideo"});
  EXPECT_FALSE(muted());
  // A skipped opening mutes the vehicle like a normal one, 0.1 s after the briefing appears and
  // not at once.
  run(0.12);
  EXPECT_TRUE(muted());

  run_until(5 + 6.9);
  EXPECT_TRUE(shown("Canvas/LoadingPannel"));
  EXPECT_EQ(ads().count("ShowRewardedVideo"), 0u);
  run_until(5 + 7.05);
  EXPECT_FALSE(shown("Canvas/LoadingPannel"));
  EXPECT_EQ(ad_calls(), kLoadThenShow);
  EXPECT_EQ(ads().last_delegate().operation(), "GiveSkipReward");

  // The opening's own end at 32 s was called off: it does not show the briefing again.
  manager().MissonOk();
  // MissonOk has closed the briefing, so an opening that still ended at 32 s would be seen opening
  // it again and muting the vehicle.
  run_until(33);
  EXPECT_FALSE(shown("Canvas/StatementPanel"));
  EXPECT_FALSE(muted());

  // The reward shows the briefing again, and the vehicle is muted again 0.1 s later.
  ads().deliver_reward();
  EXPECT_TRUE(shown("Canvas/StatementPanel"));
  run(0.05);
  EXPECT_FALSE(muted());
  run(0.07);
  EXPECT_TRUE(muted());
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(Offers, SkipWithoutARewardStillSkips) {
  struct Case {
    const char* name;
    bool service;
    bool online;
    Viewer viewer;
    std::vector<std::string> calls;
  };
  // A viewer who closes early and a video that is not ready leave the same two calls, since
  // showing is asked for in either case. Offline, the service is not called at all.
  const Case cases[] = {
      {"closed early", true, true, Viewer::kClosesEarly, kLoadThenShow},
      {"no video ready", true, true, Viewer::kEarns, kLoadThenShow},
      {"offline", true, false, Viewer::kEarns, {}},
      {"no ad service", false, true, Viewer::kEarns, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The service from SetUp or from the row before outlives scene loads. It has to be destroyed
    // first, with a frame for that to take effect, or the row without a service would still find
    // one.
    if (host::GameObject* a = world.find("Ads")) world.destroy(*a);
    world.step(kFrame);
    options.with_mediation = c.service;
    start(1);
    if (c.service) {
      ads().viewer = c.viewer;
      ads().rewarded_ready = std::string(c.name) != "no video ready";
    }
    world.device().set_reachability(c.online ? host::Reachability::kMobileData
                                             : host::Reachability::kNone);
    // This level's opening lasts 20 s, so a press at 3 s comes in the middle of the cut-scene. The
    // cover then stays its full 7 s even when no video can be shown.
    run_until(3);
    manager().SkipButton();
    EXPECT_TRUE(shown("Canvas/StatementPanel"));
    EXPECT_TRUE(shown("Canvas/LoadingPannel"));
    run_until(3 + 7.05);
    EXPECT_FALSE(shown("Canvas/LoadingPannel"));
    if (c.service) {
      EXPECT_EQ(ad_calls(), c.calls);
    }
    // Closing the briefing makes a reward visible: it would open the briefing again within the
    // following second.
    manager().MissonOk();
    run(1);
    EXPECT_FALSE(shown("Canvas/StatementPanel"));  // no reward came
    EXPECT_EQ(world.log().error_count(), 0u);
  }
}

// ---- double the coins ------------------------------------------------------------------------

TEST_F(Offers, AGrantedDoublingDoublesTheWholeBalanceOnce) {
  constexpr int kTop = std::numeric_limits<int>::max();
  struct Case {
    int balance;
    int doubled;
  };
  // The largest int is 2147483647, so the last balance is 1073741824, the smallest whose double
  // does not fit. The result must stop at the largest int and not wrap to a negative number. A
  // balance of 0 stays 0, yet the offer counts as taken.
  for (const Case& c : {Case{150, 300}, Case{0, 0}, Case{kTop / 2 + 1, kTop}}) {
    SCOPED_TRACE(c.balance);
    world.store().set_int(keys::kCoinsReward, c.balance);
    complete(2);
    manager().DoubleCoinsWatchVideo();
    EXPECT_FALSE(shown("Canvas/CompletePannel/victory2pnl"));
    EXPECT_TRUE(shown("Canvas/LoadingPannel"));
    run(6.9);
    EXPECT_FALSE(shown("Canvas/CompletePannel/victory2pnl"));
    run(0.15);  // the video shows, and the reward arrives in the frame after
    EXPECT_FALSE(shown("Canvas/LoadingPannel"));
    EXPECT_TRUE(shown("Canvas/CompletePannel/victory2pnl"));
    EXPECT_EQ(ad_calls(), kLoadThenShow);
    EXPECT_EQ(stored(keys::kCoinsReward), c.doubled);
    EXPECT_EQ(manager().victorycoin->text, std::to_string(c.doubled));
    EXPECT_FALSE(shown("Canvas/CompletePannel/watchreward"));
    EXPECT_FALSE(shown("Canvas/CompletePannel/nothanks"));
    EXPECT_TRUE(shown("Canvas/CompletePannel/continuepnl"));
    // The same service goes on into the next row, where the calls are again compared as a whole
    // list.
    ads().clear_calls();
  }
}

TEST_F(Offers, AnOfferThatEndedWithoutTheRewardCanBeTakenAgain) {
  world.store().set_int(keys::kCoinsReward, 150);
  complete(2);

  // Offline: the cover for 7 s, then the offer as it was.
  world.device().set_reachability(host::Reachability::kNone);
  manager().DoubleCoinsWatchVideo();
  run(7.05);
  EXPECT_FALSE(shown("Canvas/LoadingPannel"));
  EXPECT_TRUE(shown("Canvas/CompletePannel/victory2pnl"));
  EXPECT_TRUE(shown("Canvas/CompletePannel/watchreward"));
  EXPECT_TRUE(shown("Canvas/CompletePannel/nothanks"));
  EXPECT_FALSE(shown("Canvas/CompletePannel/continuepnl"));
  EXPECT_TRUE(ad_calls().empty());
  // A reward arrives in a frame after the video, so the extra second gives one time to show up
  // before the balance is checked.
  run(1);
  EXPECT_EQ(stored(keys::kCoinsReward), 150);
  EXPECT_EQ(manager().victorycoin->text, "150");

  // Online, a viewer who closes early: still nothing.
  world.device().set_reachability(host::Reachability::kLocalNetwork);
  ads().viewer = Viewer::kClosesEarly;
  manager().DoubleCoinsWatchVideo();
  run(8);
  EXPECT_EQ(stored(keys::kCoinsReward), 150);
  EXPECT_TRUE(shown("Canvas/CompletePannel/watchreward"));

  // Once more, and the viewer earns it.
  ads().viewer = Viewer::kEarns;
  // Two attempts ended without a reward. The third must give 300, not 600, so the earlier ones may
  // not leave a doubling behind.
  manager().DoubleCoinsWatchVideo();
  run(7.1);
  EXPECT_EQ(stored(keys::kCoinsReward), 300);
  EXPECT_EQ(manager().victorycoin->text, "300");
}

TEST_F(Offers, ARewardForALevelThatIsGoneChangesNothing) {
  world.store().set_int(keys::kCoinsReward, 150);
  ads().viewer = Viewer::kHolds;
  complete(2);
  manager().DoubleCoinsWatchVideo();
  // The video has been shown and its reward is held back. Home then needs 4 s to reach the menu,
  // which takes away the manager that the reward is meant for; the delivery can only log an error.
  run(7.05);
  manager().HomeButton();
  run(4.1);
  ASSERT_EQ(world.active_scene().name, scenes::kMainMenu);
  ads().deliver_reward();
  EXPECT_EQ(stored(keys::kCoinsReward), 150);
  EXPECT_EQ(world.log().error_count(), 1u);
}

// ---- skip the level --------------------------------------------------------------------------

TEST_F(Offers, AGrantedLevelSkipMovesOnAsTheNextButtonDoes) {
  struct Case {
    int index;
    int unlocked;
    int selected_after;
    int unlocked_after;
    const char* scene;
  };
  const Case cases[] = {
      {4, 4, 5, 5, scenes::kGamePlay},      // the highest open level: the next one opens
      {2, 7, 3, 7, scenes::kGamePlay},      // an earlier level: nothing opens
      {19, 19, 20, 20, scenes::kMainMenu},  // the last level: back to the menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    world.store().set_int(keys::kUnlockedLevels, c.unlocked);
    // Holding the reward separates two things: what the end of the cover does to the run, and what
    // the reward does to the progress.
    ads().viewer = Viewer::kHolds;
    drive(c.index);
    manager().PauseButton();
    manager().SkipLevelWatch();
    // The pause stopped game time, and the 7 s of the cover are counted in it, so the offer must
    // set time going again. The pause menu itself stays up until the cover goes.
    EXPECT_EQ(world.time().scale, 1);
    EXPECT_TRUE(shown("Canvas/LoadingPannel"));
    EXPECT_TRUE(shown("Canvas/PausePannel"));
    run(7.05);
    EXPECT_FALSE(shown("Canvas/LoadingPannel"));
    EXPECT_FALSE(shown("Canvas/PausePannel"));
    EXPECT_TRUE(shown("Canvas/MainCarControll"));
    EXPECT_EQ(ad_calls(), kLoadThenShow);
    EXPECT_EQ(stored(keys::kSelectedLevelIndex), c.index);  // nothing yet without the reward

    ads().deliver_reward();
    // The reward moves on at once, without the 4 s that NextButtonDelay waits: the progress is
    // stored within the call, and the scene changes by the next frame.
    EXPECT_TRUE(shown("Canvas/FadeOut"));
    EXPECT_EQ(stored(keys::kSelectedLevelIndex), c.selected_after);
    EXPECT_EQ(stored(keys::kUnlockedLevels), c.unlocked_after);
    world.step(kFrame);
    EXPECT_EQ(world.active_scene().name, c.scene);
    ads().clear_calls();
  }
}

TEST_F(Offers, ALevelSkipWithoutTheRewardLeavesTheRunAsItWas) {
  ads().viewer = Viewer::kClosesEarly;
  drive(5);
  // The offer is taken here from the failure menu, where game time stands still, so the scale of 1
  // below is again the work of SkipLevelWatch.
  manager().OnTimesUp();
  manager().SkipLevelWatch();
  EXPECT_EQ(world.time().scale, 1);
  run(8);
  EXPECT_EQ(stored(keys::kSelectedLevelIndex), 5);
  // The key was never written in this test, so the fallback shows that no progress was stored, not
  // even an unchanged value.
  EXPECT_EQ(stored(keys::kUnlockedLevels), -999);
  EXPECT_EQ(world.active_scene().name, scenes::kGamePlay);
  EXPECT_EQ(manager().LevelIndex, 5);
}

// ---- the control schemes ---------------------------------------------------------------------

struct SchemeOffer {
  const char* button;
  const char* reward;
  ControlScheme scheme;
  ControlScheme before;  // the scheme in force when the offer is taken
};
// In each row the scheme before differs from the one offered, so a granted reward has a visible
// effect. The touch buttons are therefore offered to a player who steers by tilt.
const SchemeOffer kSchemeOffers[] = {
    {"SteringControlSet", "SteringrewardGet", ControlScheme::kSteeringWheel,
     ControlScheme::kTouchButtons},
    {"ArrowControlSet", "ArrowrewardGet", ControlScheme::kTouchButtons, ControlScheme::kTilt},
    {"TileControlSet", "TilerewardGet", ControlScheme::kTilt, ControlScheme::kSteeringWheel},
};

TEST_F(Offers, ASchemeOfferFreezesTheVehicleAndGivesItBackAfterSevenSeconds) {
  for (const SchemeOffer& o : kSchemeOffers) {
    SCOPED_TRACE(o.button);
    // The scheme outlasts the scene, so the row before would otherwise decide what this one starts
    // with.
    vehicle_kit::set_control_scheme(o.before);
    ads().viewer = Viewer::kHolds;
    drive(2);
    manager().sirenSystem();
    ASSERT_TRUE(horn().is_playing());
    const float clock_before = clock().timeToCompleteLevel;

    manager().call(o.button);
    EXPECT_TRUE(kinematic());
    EXPECT_TRUE(muted());
    EXPECT_FALSE(shown("Canvas/MainCarControll"));
    EXPECT_FALSE(horn().is_playing());
    EXPECT_TRUE(shown("Canvas/LoadingPannel"));

    run(6.9);
    EXPECT_TRUE(kinematic());
    EXPECT_EQ(world.time().scale, 1);
    // The vehicle is held by being kinematic and not by stopping time. Of the 6.9 s passed, at
    // least 6.5 s must therefore be gone from the clock.
    EXPECT_LT(clock().timeToCompleteLevel, clock_before - 6.5f);  // the clock runs on
    run(0.15);
    EXPECT_FALSE(kinematic());
    EXPECT_FALSE(muted());
    EXPECT_TRUE(shown("Canvas/MainCarControll"));
    EXPECT_FALSE(shown("Canvas/LoadingPannel"));
    EXPECT_EQ(ad_calls(), kLoadThenShow);
    EXPECT_EQ(ads().last_delegate().operation(), o.reward);
    EXPECT_EQ(vehicle_kit::control_scheme(), o.before);  // no reward yet

    // The reward comes while the player drives again: the scheme changes, the vehicle stays free.
    ads().deliver_reward();
    EXPECT_EQ(vehicle_kit::control_scheme(), o.scheme);
    EXPECT_FALSE(kinematic());
    EXPECT_FALSE(muted());
    EXPECT_TRUE(shown("Canvas/MainCarControll"));
    EXPECT_EQ(world.log().error_count(), 0u);
    ads().clear_calls();
  }
}

TEST_F(Offers, ASchemeOfferWithoutTheRewardKeepsTheScheme) {
  // The second pass pairs a viewer who would earn the reward with no network, so that being
  // offline is the only thing in the way of it.
  for (Viewer viewer : {Viewer::kClosesEarly, Viewer::kEarns}) {
    const bool offline = viewer == Viewer::kEarns;
    SCOPED_TRACE(offline ? "offline" : "closed early");
    world.device().set_reachability(offline ? host::Reachability::kNone
                                            : host::Reachability::kLocalNetwork);
    ads().viewer = viewer;
    drive(2);
    manager().SteringControlSet();
    run(7.05);
    EXPECT_FALSE(kinematic());
    EXPECT_TRUE(shown("Canvas/MainCarControll"));
    run(1);
    EXPECT_EQ(vehicle_kit::control_scheme(), ControlScheme::kTouchButtons);
  }
}

TEST_F(Offers, TheChosenSchemeHoldsInTheNextLevelAndInTheMenu) {
  drive(2);
  manager().SteringControlSet();
  // The video shows at 7 s and the reward follows a frame later, so 7.1 s are enough for the new
  // scheme to be in force.
  run(7.1);
  ASSERT_EQ(vehicle_kit::control_scheme(), ControlScheme::kSteeringWheel);

  manager().SuccessPannel();
  run(3.1);
  manager().NextButtonDelay();
  run(4.1);
  ASSERT_EQ(manager().LevelIndex, 3);
  // The controls of the new scene are asked as well as the process-wide setting, since they were
  // built anew for level 3 and must have taken the scheme over.
  EXPECT_EQ(object("Canvas/MainCarControll").get_component<vehicle_kit::MobileControls>()->scheme(),
            ControlScheme::kSteeringWheel);
  world.load_scene(scenes::kMainMenu);
  world.step(kFrame);
  EXPECT_EQ(vehicle_kit::control_scheme(), ControlScheme::kSteeringWheel);
}

// A granted scheme ends with the process: a new process on the same store file starts with the
// touch buttons. The second process is a small program of its own (next_run_main.cpp).
TEST_F(Offers, AGrantedSchemeEndsWithTheProcess) {
  // The process number in the name keeps test runs going on side by side from sharing one store
  // file.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velmora-offers-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string store_path = (dir / "progress.db").string();
  world.set_store(host::SqliteStore::open(store_path));
  // A balance of 77 marks the store. The second program gets the same number as an argument and
  // compares it with what it reads.
  world.store().set_int(keys::kCoinsReward, 77);
  drive(2);
  manager().SteringControlSet();
  run(7.1);
  ASSERT_EQ(vehicle_kit::control_scheme(), ControlScheme::kSteeringWheel);
  world.set_store(std::make_unique<host::MemoryStore>());  // the first process lets go of it

  std::string program = VELMORA_NEXT_RUN;
  std::string coins = "77";
  // posix_spawn takes pointers to writable characters and a list that ends in null. The strings
  // are named variables so that they are still there when the call reads them.
  std::vector<char*> argv = {program.data(), const_cast<char*>(store_path.c_str()), coins.data(),
                             nullptr};
  pid_t child = 0;
  // posix_spawn returns the error number itself, with 0 for success. The child gets this process's
  // environment through environ.
  ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The directory goes before the checks on the exit status, so a failure there does not leave it
  // behind.
  std::filesystem::remove_all(dir);
  // WEXITSTATUS has a meaning only for a process that ended by exiting, so a child ended by a
  // signal must stop the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 1) << "the next run started with another scheme";
  EXPECT_NE(WEXITSTATUS(status), 2) << "the next run did not read the same store";
  // Codes 1 and 2 have messages of their own above; this check also catches others, such as 64 for
  // a wrong number of arguments.
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// ---- the studio's page -----------------------------------------------------------------------

TEST_F(Offers, MoreGamesOpensTheDevelopersPageFromTheSettings) {
  start(2);
  manager().MoreGames();
  // Without the setting no page may be opened, and the single error has to name the setting that
  // is needed.
  EXPECT_TRUE(world.device().opened_urls().empty());
  EXPECT_EQ(world.log().error_count(), 1u);
  EXPECT_TRUE(world.log().contains("developer_page"));

  const std::string page = "https://store.example/developer?id=Studio&hl=en&gl=PK";
  world.settings().set("developer_page", page);
  // The same manager now finds the page, so the setting is read at each press and not once at the
  // start. The address must arrive unchanged, with its whole query.
  manager().MoreGames();
  EXPECT_EQ(world.device().opened_urls(), std::vector<std::string>{page});
}

}  // namespace
}  // namespace core_test
