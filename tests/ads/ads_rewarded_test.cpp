// The rewarded video and the hand-over of its reward.
#include "ads_fixture.h"

#include <chrono>
#include <thread>

namespace ads_test {
namespace {

using ads_sdk::Format;
using ads_sdk::LoadAnswer;

// A caller with a reward operation that leaves a trace in the log and in the store.
class Offer : public host::Component {
 public:
  HOST_COMPONENT(Offer)
  static void describe(host::Describer<Offer>& d) { d.op("Grant", &Offer::Grant); }
  void Grant() {
    // The object's name goes into the line so a test with two offers can tell whose reward
    // arrived, and the line's place in the log shows when it arrived.
    world().log().debug("offer " + game_object().name() + " granted");
    // The count is kept in the world's store, not in the component, so it can still be read after
    // the offer itself has been destroyed. A key not yet written reads as 0.
    world().store().set_int("granted", world().store().get_int("granted") + 1);
  }
};

class Rewarded : public AdsTest {
 protected:
  // The object belongs to the world, so the reference is good only until the offer's scene goes or
  // the object is destroyed.
  Offer& offer(const std::string& name) { return world.create_object(name).add_component<Offer>(); }
  int granted() { return world.store().get_int("granted"); }
};

TEST_F(Rewarded, AnEarnedRewardIsLoggedThenGrantedOnTheMainThread) {
  AdmobAdsManager& m = switched_on();
  Offer& a = offer("A");
  // Switching on has already logged the start-up loads; without this clear they would stand in
  // front of the exact list compared below.
  world.log().clear();
  m.ShowRewardedVideo(RewardUserDelegate(a, "Grant"));
  EXPECT_EQ(granted(), 0);  // never inside the show call
  settle();
  EXPECT_EQ(granted(), 1);
  // The whole sequence is compared, so order counts: the reward line comes just before the offer's
  // own line, and both come before the close.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "QX >> Admob:rad:ShowCall", "QX >> Admob: Rewarded Ad WillDisplay.",
                         "QX >> Admob: Rewarded Ad opening.",
                         "QX >> Admob: Rewarded Ad recorded an impression.",
                         "QX >> Rewarded ad received a paid event. (currency: USD, value: 1000",
                         "QX >> give reward to user after watching Rewarded Ad", "offer A granted",
                         "QX >> Admob: Rewarded Ad closed."}));
  // The shown video is used up and the close has not brought in another, so a further show needs a
  // new load.
  EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::NotLoaded);
}

// With answers settling each frame, a reward lands in the same frame in every run: a show asked
// for between frames is answered at the next frame's step and granted at the start of the frame
// after. Run many times over, since the fault was a race the workers usually won.
class RewardTiming : public Rewarded, public ::testing::WithParamInterface<int> {};

// Expected path: the first step brings the answer to the show, the second runs the reward at its
// start. The count is therefore 0 after one step and 1 after two.
TEST_P(RewardTiming, AVideoShownBetweenFramesGrantsTwoFramesLaterInEveryRun) {
  AdmobAdsManager& m = switched_on();
  Offer& a = offer("A");
  m.ShowRewardedVideo(RewardUserDelegate(a, "Grant"));
  // A pause of 0, 1 or 2 ms gives the workers a different head start in each run; the frame of the
  // grant must not depend on it.
  std::this_thread::sleep_for(std::chrono::milliseconds(GetParam() % 3));
  world.step(kFrame);
  EXPECT_EQ(granted(), 0);
  world.step(kFrame);
  EXPECT_EQ(granted(), 1);
}

// The values 0 to 23 taken modulo 3 give each of the three pauses eight runs.
INSTANTIATE_TEST_SUITE_P(Runs, RewardTiming, ::testing::Range(0, 24));

TEST_F(Rewarded, OfflineAShowWritesNothingAndKeepsTheSlot) {
  AdmobAdsManager& m = switched_on();
  Offer& a = offer("A");
  Offer& b = offer("B");
  // The video stays open until finish_watching, which leaves A's reward pending while the offline
  // request for B is made.
  behaviour(Format::kRewarded).viewer_keeps_watching = true;
  m.ShowRewardedVideo(RewardUserDelegate(a, "Grant"));
  settle();
  world.device().set_reachability(host::Reachability::kNone);
  // Cleared after going offline, so the empty log checked below speaks for B's request alone.
  world.log().clear();
  m.ShowRewardedVideo(RewardUserDelegate(b, "Grant"));
  EXPECT_TRUE(world.log().lines().empty());
  // Ends the held video with its reward earned. The reward goes to whichever delegate is in the
  // slot now, which shows whether the offline call replaced it.
  net.finish_watching(true);
  settle();
  EXPECT_EQ(count("offer A granted"), 1u);  // A is still in the slot
  EXPECT_EQ(count("offer B granted"), 0u);

  // Offline even with a showable video held.
  world.device().set_reachability(host::Reachability::kLocalNetwork);
  // The load has to come after the connection returns, since an offline request gets nothing. A
  // local network is enough.
  m.LoadRewardedVideo();
  settle();
  ASSERT_TRUE(m.IsRewardedAdReady());
  world.device().set_reachability(host::Reachability::kNone);
  world.log().clear();
  m.ShowRewardedVideo(RewardUserDelegate(b, "Grant"));
  EXPECT_TRUE(world.log().lines().empty());
  // The refused show has not used up the held video, so it can still be shown once the device is
  // online.
  EXPECT_TRUE(m.IsRewardedAdReady());
  // Both offers have the same class, so this and the next line show that the slot still holds a
  // live offer, not which one. The grants counted above tell A from B.
  EXPECT_EQ(AdmobAdsManager::NotifyReward.target_class(), "Offer");
  EXPECT_TRUE(AdmobAdsManager::NotifyReward.target_alive());
}

TEST_F(Rewarded, NoInventoryKeepsTheNewDelegateUncalledInTheSlot) {
  // Set before switching on, because the start-up load already asks for a rewarded video and must
  // get this answer.
  behaviour(Format::kRewarded).answer = LoadAnswer::kNoAd;
  AdmobAdsManager& m = switched_on();
  EXPECT_EQ(count("QX >> Admob: Rewarded Ad failed to load."), 1u);
  Offer& a = offer("A");
  world.log().clear();
  m.ShowRewardedVideo(RewardUserDelegate(a, "Grant"));
  settle();
  EXPECT_EQ(lines(), (std::vector<std::string>{"QX >> Admob:rad:ShowCall",
                                               "QX >> Admob: Rewarded Ad No Inventory."}));
  // The delegate is stored before the check for a video, so it stays in the slot although nothing
  // was shown.
  EXPECT_EQ(AdmobAdsManager::NotifyReward.operation(), "Grant");
  EXPECT_EQ(granted(), 0);
  EXPECT_EQ(net.count("load_rewarded"), 1u);  // no load started by the show
}

// There is one slot for the whole manager, and it is read when the reward arrives, not when the
// video starts. The second request therefore takes over the reward of the video already on screen.
TEST_F(Rewarded, TheLaterOfTwoShowRequestsGetsTheReward) {
  behaviour(Format::kRewarded).viewer_keeps_watching = true;
  AdmobAdsManager& m = switched_on();
  Offer& a = offer("A");
  Offer& b = offer("B");
  m.ShowRewardedVideo(RewardUserDelegate(a, "Grant"));
  settle();
  // If no video were open here, finish_watching would have nothing to end and the counts below
  // would prove nothing.
  ASSERT_EQ(net.watching(), 1u);
  m.ShowRewardedVideo(RewardUserDelegate(b, "Grant"));  // nothing to show, but the slot is B's
  net.finish_watching(true);
  settle();
  EXPECT_EQ(count("offer A granted"), 0u);
  EXPECT_EQ(count("offer B granted"), 1u);
}

TEST_F(Rewarded, AnImpressionMarksNotLoadedWhileTheVideoIsOnScreen) {
  behaviour(Format::kRewarded).viewer_keeps_watching = true;
  AdmobAdsManager& m = switched_on();
  ASSERT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::Loaded);
  m.ShowRewardedVideo(RewardUserDelegate(offer("A"), "Grant"));
  settle();
  EXPECT_EQ(net.watching(), 1u);
  EXPECT_EQ(count("QX >> Admob: Rewarded Ad recorded an impression."), 1u);
  EXPECT_EQ(count("QX >> Admob: Rewarded Ad closed."), 0u);
  // The close has not happened yet, so it is the impression that changed the status.
  EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::NotLoaded);
}

TEST_F(Rewarded, AViewerWhoClosesEarlyOrAFailedShowGrantsNothing) {
  AdmobAdsManager& m = switched_on();
  Offer& a = offer("A");
  // The video plays and closes normally but without a reward, so the close line must appear with
  // no reward line.
  behaviour(Format::kRewarded).viewer_earns_reward = false;
  m.ShowRewardedVideo(RewardUserDelegate(a, "Grant"));
  settle();
  EXPECT_EQ(count("QX >> Admob: Rewarded Ad closed."), 1u);

  behaviour(Format::kRewarded).show_fails = true;
  // The first show used up the start-up video; a failing show needs a fresh one to fail with.
  m.LoadRewardedVideo();
  settle();
  m.ShowRewardedVideo(RewardUserDelegate(a, "Grant"));
  settle();
  EXPECT_EQ(count("QX >> Admob: Rewarded Ad failed to show with error: The ad failed to show."),
            1u);
  // The log and the store are not cleared between the two halves, so these zeros cover both the
  // early close and the failed show.
  EXPECT_EQ(granted(), 0);
  EXPECT_EQ(count("QX >> give reward to user after watching Rewarded Ad"), 0u);
}

TEST_F(Rewarded, ARewardAfterItsCallersSceneIsGoneDoesNothingHarmful) {
  behaviour(Format::kRewarded).viewer_keeps_watching = true;
  AdmobAdsManager& m = switched_on();
  // An empty scene is enough: loading it removes the offer, while the manager lives on and still
  // receives the answer.
  world.register_scene("Menu", [](host::World&) {});
  m.ShowRewardedVideo(RewardUserDelegate(offer("Free coins"), "Grant"));
  settle();
  world.load_scene("Menu");  // the offer's scene goes while the video plays
  // Lets the scene change finish, so the offer is really destroyed before the reward comes.
  settle();
  world.log().clear();
  net.finish_watching(true);
  settle();
  EXPECT_EQ(granted(), 0);
  // The manager still logs the reward; the delegate then finds its target gone and writes an error
  // line in place of the call. The close follows as usual, so the refusal does not stop later
  // answers.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "QX >> give reward to user after watching Rewarded Ad",
                         "RewardUserDelegate: Offer.Grant is gone; the reward was not given",
                         "QX >> Admob: Rewarded Ad closed."}));
  EXPECT_EQ(world.log().error_count(), 1u);
}

TEST_F(Rewarded, AnAnswerInsideTheLoadCallIsNotOverwrittenByLoading) {
  // The answer now runs before the load call returns. The manager has to set Loading before it
  // calls the SDK; set afterwards, Loading would replace the final status and stay.
  behaviour(Format::kRewarded).answer_inline = true;
  AdmobAdsManager& m = switched_on();
  EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::Loaded);
  EXPECT_TRUE(m.IsRewardedAdReady());

  behaviour(Format::kRewarded).answer = LoadAnswer::kError;
  // Showing uses up the video held so far, so that the next load really asks the network and gets
  // the error.
  m.ShowRewardedVideo(RewardUserDelegate(offer("A"), "Grant"));
  settle();
  m.LoadRewardedVideo();
  settle();
  EXPECT_EQ(count("QX >> Admob: Rewarded Ad failed to load with error: Network error."), 1u);
  // A network error ends in the same status as an answer without an ad; only the log line differs.
  EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::NoInventory);
}

TEST_F(Rewarded, TheManagersOwnRewardOnlyWritesItsLine) {
  AdmobAdsManager& m = switched_on();
  // This show takes no delegate: the manager supplies its own reward, so no offer is needed.
  m.ShowRewardedAd();
  settle();
  EXPECT_EQ(count("QX >> Admob: Rewarded Ad granted a reward: "), 1u);
}

TEST_F(Rewarded, WithAdsOffNoOfferCanEverGrantItsReward) {
  // 1000 MB is below the limit of 1024, which turns ads off. It must be set before the manager is
  // created, as the memory is read then.
  world.device().set_system_memory_mb(1000);
  AdmobAdsManager& m = switched_on();
  Offer& a = offer("A");
  // Repeated so that state left by one refused round cannot let a later one through.
  for (int i = 0; i < 3; ++i) {
    m.LoadRewardedVideo();
    settle();
    m.ShowRewardedVideo(RewardUserDelegate(a, "Grant"));
    settle();
  }
  EXPECT_EQ(granted(), 0);
  EXPECT_EQ(ad_requests(), 0u);
}

}  // namespace
}  // namespace ads_test
