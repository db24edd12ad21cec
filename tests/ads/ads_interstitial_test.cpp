// The interstitial.
#include "ads_fixture.h"

namespace ads_test {
namespace {

using ads_sdk::Format;
using ads_sdk::LoadAnswer;

// The tests start from switched_on(), which leaves the answered start-up load behind: normally one
// held ad. A show uses that ad up and starts no load, so the next one has to be asked for.
class Interstitial : public AdsTest {};

TEST_F(Interstitial, AHeldAdIsShownOfflineAfterTheOfflineLine) {
  AdmobAdsManager& m = switched_on();
  // Cut off only after the start-up load was answered, so an ad is in hand. lines() without a
  // fragment returns every line, so the list below allows nothing extra, such as a reload.
  world.device().set_reachability(host::Reachability::kNone);
  world.log().clear();
  m.ShowInterstitial();
  settle();
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "QX >> Admob:iad:ShowCall:Offline", "QX >> Admob:iad:WillDisplay",
                         "QX >> Admob:Interstitial Ad open.",
                         "QX >> Admob:Interstitial Ad recorded an impression.",
                         "QX >> Interstitial ad received a paid event. (currency: USD, value: 1000",
                         "QX >> Admob: Interstitial Ad closed."}));
}

TEST_F(Interstitial, TheSecondOfTwoShowsFindsNothingToShow) {
  AdmobAdsManager& m = switched_on();
  world.log().clear();
  m.ShowInterstitial();
  // No frame runs between the two calls, so none of the first show's events has been handled. The
  // ad counts as used from the call itself.
  m.ShowInterstitial();
  EXPECT_EQ(lines("iad"),
            (std::vector<std::string>{"QX >> Admob:iad:ShowCall", "QX >> Admob:iad:WillDisplay",
                                      "QX >> Admob:iad:ShowCall"}));
  EXPECT_EQ(count("QX >> Admob:Interstitial Ad No Inventory."), 1u);
  EXPECT_EQ(net.count("show_interstitial"), 1u);
  EXPECT_EQ(net.count("load_interstitial"), 1u);  // no load started by a show
}

TEST_F(Interstitial, TheAdIsPlayingFromOpenedToClosed) {
  AdmobAdsManager& m = switched_on();
  m.ShowInterstitial();
  // The call alone does not set the flag; that waits for the opened event to be handled on the
  // main thread.
  EXPECT_FALSE(Constantss::isAdPlaying);
  net.wait_idle();
  // Delivered in posting order within one frame; watch the flag between opened and closed.
  bool seen_playing = false;
  world.main_thread().post([] {});
  // The queued work is run by hand, because a whole frame would handle opened and closed together
  // and the flag would read false again afterwards. With the empty task above in the queue, a size
  // of at least 2 means at least one ad event is there too.
  auto work = world.main_thread().take();
  ASSERT_GE(work.size(), 2u);
  for (auto& w : work) {
    w();
    seen_playing = seen_playing || Constantss::isAdPlaying;
  }
  EXPECT_TRUE(seen_playing);
  EXPECT_FALSE(Constantss::isAdPlaying);
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NotLoaded);
}

TEST_F(Interstitial, LoadsAreRefusedSilentlyWhileOneIsHeldOrOut) {
  AdmobAdsManager& m = switched_on();
  ASSERT_TRUE(m.IsInterstitialAdReady());
  world.log().clear();
  m.LoadInterstitial();  // a showable one is held
  EXPECT_TRUE(world.log().lines().empty());

  m.ShowInterstitial();
  settle();
  behaviour(Format::kInterstitial).answer = LoadAnswer::kNever;
  m.LoadInterstitial();
  // Cleared after the accepted load, so only the two refused ones could write here. The network's
  // count of 2 is the start-up load plus that accepted one.
  world.log().clear();
  m.LoadInterstitial();  // one is out and never answers
  m.LoadInterstitial();
  settle();
  EXPECT_TRUE(world.log().lines().empty());
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loading);
  EXPECT_EQ(net.count("load_interstitial"), 2u);
}

TEST_F(Interstitial, ALoadAfterAShowDestroysTheUsedAdBeforeTheNewRequest) {
  AdmobAdsManager& m = switched_on();
  m.ShowInterstitial();
  settle();
  world.log().clear();
  // Removes the start-up load and the show from the record, so r[0] and r[1] are exactly the
  // destroy and the load that follows it.
  net.clear_requests();
  m.LoadInterstitial();
  settle();
  EXPECT_EQ(lines("Interstitial Ad"), (std::vector<std::string>{
                                          "QX >> Admob:Interstitial Ad Destroyed.",
                                          "QX >> Admob:Interstitial Ad loaded.",
                                      }));
  auto r = net.requests();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].kind, "destroy_interstitial");
  EXPECT_EQ(r[1].kind, "load_interstitial");
}

TEST_F(Interstitial, AfterAFailedShowTheStatusStillReadsLoadedAndTheNextLoadIsAccepted) {
  behaviour(Format::kInterstitial).show_fails = true;
  behaviour(Format::kInterstitial).show_error_message = "Ad was reused.";
  AdmobAdsManager& m = switched_on();
  m.ShowInterstitial();
  settle();
  EXPECT_EQ(count("QX >> Admob:Interstitial Ad failed to show with error: Ad was reused."), 1u);
  // The status does not change on a failed show, so Loaded here does not mean an ad can be shown.
  // IsInterstitialAdReady() tells the two apart, and the load below is accepted although the
  // status still reads Loaded.
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loaded);
  EXPECT_FALSE(m.IsInterstitialAdReady());
  EXPECT_FALSE(Constantss::isAdPlaying);
  m.LoadInterstitial();
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loading);
}

TEST_F(Interstitial, FailedLoadsAreLoggedAndNotRetried) {
  struct Case {
    LoadAnswer answer;
    const char* line;
  };
  for (Case c : {Case{LoadAnswer::kError,
                      "QX >> Admob:Interstitial Ad failed to load with error: Network error."},
                 Case{LoadAnswer::kNoAd, "QX >> Admob:Interstitial Ad failed to load."}}) {
    behaviour(Format::kInterstitial).answer = c.answer;
    // Both cases share one world, so the static state the previous manager left, along with the
    // log and the request counts, is cleared before the next manager starts.
    AdmobAdsManager::reset_process_state();
    world.log().clear();
    net.clear_requests();
    switched_on();
    EXPECT_EQ(count(c.line), 1u);
    EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NoInventory);
    // Further frames give a retry the chance to appear; the count must stay at the single start-up
    // load.
    settle();
    EXPECT_EQ(net.count("load_interstitial"), 1u);
    world.destroy(manager->game_object());
    settle();
  }
}

TEST_F(Interstitial, WithAdsOffAShowWritesNothingAtAll) {
  // Set before the manager is made: with 1024 MB it leaves ads off. The requests are not cleared
  // afterwards, so the zero below covers start-up as well as the two calls.
  world.device().set_system_memory_mb(1024);
  AdmobAdsManager& m = switched_on();
  world.log().clear();
  m.ShowInterstitial();
  m.LoadInterstitial();
  settle();
  EXPECT_TRUE(world.log().lines().empty());
  EXPECT_EQ(ad_requests(), 0u);
}

TEST_F(Interstitial, EventsOfAReplacedAdAreDropped) {
  net.set_settle_each_frame(false);
  AdmobAdsManager& m = switched_on();
  m.ShowInterstitial();
  net.wait_idle();       // opened ... closed are on the main thread's queue, not yet handled
  m.LoadInterstitial();  // accepted: the shown ad cannot be shown again
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loading);
  // Two frames are needed: this one handles the old ad's queued events, and the one after the wait
  // handles the new load's answer. A closed event that got through would set the status to
  // NotLoaded, as after an ordinary show.
  world.step(kFrame);  // the replaced ad's events arrive, and the new load's answer
  net.wait_idle();
  world.step(kFrame);
  EXPECT_TRUE(lines("Interstitial Ad open.").empty());
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loaded);
}

}  // namespace
}  // namespace ads_test
