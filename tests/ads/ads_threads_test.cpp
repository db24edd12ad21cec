// The simulated network answers from several threads at once while the main thread runs frames;
// every answer reaches game state through the main thread. Meant for the thread sanitizer too.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ads_fixture.h"
#include "platform/ads_sdk/worker_pool.h"

namespace ads_test {
namespace {

using ads_sdk::Format;

class MainThreadOffer : public host::Component {
 public:
  HOST_COMPONENT(MainThreadOffer)
  static void describe(host::Describer<MainThreadOffer>& d) {
    d.op("Grant", &MainThreadOffer::Grant);
  }
  void Grant() {
    EXPECT_EQ(std::this_thread::get_id(), main_thread);
    ++granted;
  }
  int granted = 0;
  std::thread::id main_thread;
};

class Threads : public AdsTest {};

TEST_F(Threads, AnswersFromSeveralWorkersAtOnceReachOnlyTheMainThread) {
  net.set_settle_each_frame(false);
  net.set_worker_threads(4);
  for (Format f : {Format::kBanner, Format::kMediumBanner, Format::kInterstitial, Format::kRewarded,
                   Format::kAppOpen}) {
    behaviour(f).latency_ms = 1;
    behaviour(f).viewer_clicks = true;
  }

  // Proof that answers really overlap: three answers that each wait until all three are running.
  std::mutex mutex;
  std::condition_variable cv;
  int running = 0;
  int peak = 0;
  bool all_in = false;
  std::atomic<int> answered{0};
  for (int i = 0; i < 3; ++i) {
    net.load_interstitial("overlap", {}, [&](auto, auto) {
      std::unique_lock lock(mutex);
      peak = std::max(peak, ++running);
      if (running == 3) all_in = true;
      cv.notify_all();
      cv.wait_for(lock, std::chrono::seconds(10), [&] { return all_in; });
      --running;
      ++answered;
    });
  }

  AdmobAdsManager& m = make_manager();
  MainThreadOffer& offer = world.create_object("Offer").add_component<MainThreadOffer>();
  offer.main_thread = std::this_thread::get_id();

  // Frames run while the answers come. Every frame the screens churn banners and interstitials;
  // a rewarded offer loads, waits for its video, shows it and waits for it to close, 20 times.
  int frame = 0;
  auto frames_until = [&](auto done) {
    for (int i = 0; i < 20000 && !done(); ++i, ++frame) {
      world.step(kFrame);
      if (frame % 2) {
        m.LoadInterstitial();
        m.ShowInterstitial();
        m.ShowSmallBanner(0);
        m.HideMediumBannerEvent();
      } else {
        m.ShowMediumBanner(0);
        m.HideSmallBannerEvent();
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return done();
  };
  ASSERT_TRUE(frames_until([&] { return m.isAdmobInitialized; }));
  for (int round = 0; round < 20; ++round) {
    m.LoadRewardedVideo();
    ASSERT_TRUE(frames_until([&] { return m.IsRewardedAdReady(); })) << round;
    std::size_t closed = count("QX >> Admob: Rewarded Ad closed.");
    m.ShowRewardedVideo(RewardUserDelegate(offer, "Grant"));
    ASSERT_TRUE(frames_until([&] { return count("QX >> Admob: Rewarded Ad closed.") > closed; }))
        << round;
  }
  ASSERT_TRUE(frames_until([&] { return answered == 3; }));
  net.wait_idle();
  world.step(kFrame);
  EXPECT_EQ(answered.load(), 3);
  EXPECT_EQ(peak, 3);
  EXPECT_GE(net.workers().distinct_threads_used(), 3u);
  EXPECT_EQ(offer.granted, 20);
  EXPECT_EQ(world.log().error_count(), 0u);
  EXPECT_EQ(count("QX >> give reward to user after watching Rewarded Ad"),
            static_cast<std::size_t>(offer.granted));
  // Every format went through all its states; the four statuses nothing owns never moved.
  for (AdLoadingStatus s :
       {MediationHandler::smallAdaptiveBannerStatus, MediationHandler::smallSmartBannerStatus,
        MediationHandler::vAdStatus, MediationHandler::riAdStatus}) {
    EXPECT_EQ(s, AdLoadingStatus::NotLoaded);
  }
}

TEST_F(Threads, TheWorldCanGoWhileAnswersAreOnTheirWay) {
  for (int round = 0; round < 20; ++round) {
    AdmobAdsManager::reset_process_state();
    auto w = std::make_unique<host::World>();
    auto& n = ads_sdk::simulated_network(*w);
    n.set_settle_each_frame(false);
    n.behaviour(Format::kInterstitial).latency_ms = round % 3;
    w->store().set_int(keys::kConsentAd, 1);
    w->create_object("M").add_component<AdmobAdsManager>();
    for (int i = 0; i < round % 4; ++i) w->step(kFrame);
    w.reset();  // workers stop before what their answers reach goes
  }
  SUCCEED();
}

}  // namespace
}  // namespace ads_test
