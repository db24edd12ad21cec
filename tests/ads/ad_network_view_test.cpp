// What the simulated network says it has on the screen (on_screen()): shown banners with an ad,
// at their place and size; full-screen ads from their opening to their closing, counting down
// the time they stay, ending by themselves or closed early by the viewer; and, with no time on
// screen set, the same events in the same frames as before. Read on the main thread while the
// workers answer (the tsan preset runs this).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/simulated_network.h"
#include "platform/host/world.h"

namespace {

using ads_sdk::AdPosition;
using ads_sdk::AdSize;
using ads_sdk::Format;
using ads_sdk::OnScreenAd;

constexpr double kFrame = 1.0 / 60.0;

class NetworkView : public ::testing::Test {
 protected:
  std::vector<OnScreenAd> shown(Format f) {
    std::vector<OnScreenAd> out;
    for (auto& ad : net.on_screen()) {
      if (ad.format == f) out.push_back(ad);
    }
    return out;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  // A loaded ad whose opening and closing are counted (on the workers).
  template <class Ad, class Load>
  std::shared_ptr<Ad> loaded(Load load) {
    std::shared_ptr<Ad> ad;
    load([&](std::shared_ptr<Ad> a, const std::optional<ads_sdk::AdError>&) { ad = a; });
    net.wait_idle();
    ads_sdk::FullScreenEvents ev;
    ev.on_opened = [this] { ++opened; };
    ev.on_closed = [this] { ++closed; };
    ad->set_events(ev);
    return ad;
  }
  std::shared_ptr<ads_sdk::InterstitialAd> interstitial() {
    return loaded<ads_sdk::InterstitialAd>(
        [this](auto done) { net.load_interstitial("inter", {}, done); });
  }
  std::shared_ptr<ads_sdk::RewardedAd> rewarded() {
    return loaded<ads_sdk::RewardedAd>([this](auto done) { net.load_rewarded("video", {}, done); });
  }

  host::World world;
  ads_sdk::SimulatedAdNetwork& net = ads_sdk::simulated_network(world);
  std::atomic<int> opened{0}, closed{0}, earned{0};
};

TEST_F(NetworkView, ABannerIsOnTheScreenWhileShownWithAnAdAtItsPlaceAndSize) {
  auto small = net.create_banner("small", AdSize::banner(), AdPosition::kTop);
  auto medium = net.create_banner("medium", AdSize::medium_rectangle(), AdPosition::kBottomLeft);
  small->load({});
  medium->load({});
  net.wait_idle();
  EXPECT_TRUE(net.on_screen().empty()) << "loaded, not yet shown";

  small->show();
  medium->show();
  net.wait_idle();
  auto ads = net.on_screen();
  ASSERT_EQ(ads.size(), 2u);
  EXPECT_EQ(ads[0].format, Format::kBanner);
  EXPECT_EQ(ads[0].ad_unit, "small");
  EXPECT_EQ(ads[0].position, AdPosition::kTop);
  EXPECT_EQ(ads[0].size.width, 320);
  EXPECT_EQ(ads[0].size.height, 50);
  EXPECT_EQ(ads[1].format, Format::kMediumBanner);
  EXPECT_EQ(ads[1].position, AdPosition::kBottomLeft);
  EXPECT_EQ(ads[1].size.height, 250);

  small->set_position(AdPosition::kBottomRight);
  EXPECT_EQ(shown(Format::kBanner).at(0).position, AdPosition::kBottomRight);
  small->hide();
  EXPECT_TRUE(shown(Format::kBanner).empty());
  EXPECT_EQ(shown(Format::kMediumBanner).size(), 1u);
  medium->destroy();
  EXPECT_TRUE(net.on_screen().empty());

  // A view whose load found no ad stays empty when shown: nothing on the screen.
  net.behaviour(Format::kBanner).answer = ads_sdk::LoadAnswer::kNoAd;
  auto empty = net.create_banner("empty", AdSize::banner(), AdPosition::kTop);
  empty->load({});
  empty->show();
  net.wait_idle();
  EXPECT_TRUE(net.on_screen().empty());
  // The view changed nothing the network records.
  EXPECT_EQ(net.count("show_banner"), 3u);
}

TEST_F(NetworkView, AFullScreenAdStaysItsTimeCountingDownThenClosesByItself) {
  net.behaviour(Format::kInterstitial).on_screen_seconds = 0.5;
  auto ad = interstitial();
  ad->show();
  EXPECT_TRUE(shown(Format::kInterstitial).empty()) << "not before the network opens it";
  frames(1);
  auto on = shown(Format::kInterstitial);
  ASSERT_EQ(on.size(), 1u);
  EXPECT_EQ(opened, 1);
  EXPECT_NE(on[0].id, 0u);
  EXPECT_DOUBLE_EQ(on[0].seconds_total, 0.5);
  const double left = on[0].seconds_left;
  frames(10);
  ASSERT_EQ(shown(Format::kInterstitial).size(), 1u);
  EXPECT_NEAR(shown(Format::kInterstitial)[0].seconds_left, left - 10 * kFrame, 1e-9);
  EXPECT_EQ(closed, 0);
  // Real time counts: a paused game does not hold the ad.
  world.set_time_scale(0);
  frames(20);
  EXPECT_TRUE(shown(Format::kInterstitial).empty());
  EXPECT_EQ(closed, 1);
}

TEST_F(NetworkView, ARewardedVideoEarnsAtItsEndOrNothingWhenClosedEarly) {
  struct Case {
    const char* what;
    bool close_early;
    int earned, requests_closed;
  };
  for (Case c : {Case{"watched to the end", false, 1, 0}, Case{"closed early", true, 0, 1}}) {
    SCOPED_TRACE(c.what);
    earned = 0;
    closed = 0;
    net.behaviour(Format::kRewarded).on_screen_seconds = 1;
    auto ad = rewarded();
    ad->show([this](const ads_sdk::Reward&) { ++earned; });
    frames(2);
    auto on = shown(Format::kRewarded);
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(on[0].reward.type, "coins");
    EXPECT_EQ(on[0].reward.amount, 10);
    EXPECT_EQ(earned, 0) << "no reward while the video plays";
    if (c.close_early) {
      EXPECT_TRUE(net.close(on[0].id));
      EXPECT_FALSE(net.close(on[0].id)) << "closed once";
    }
    frames(70);
    EXPECT_TRUE(net.on_screen().empty());
    EXPECT_EQ(earned, c.earned);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(net.count("close_rewarded"), static_cast<std::size_t>(c.requests_closed));
    net.clear_requests();
  }
}

TEST_F(NetworkView, AVideoWatchedUntilFinishedIsListedWithoutATimeUntilItEnds) {
  net.behaviour(Format::kRewarded).viewer_keeps_watching = true;
  auto ad = rewarded();
  ad->show([this](const ads_sdk::Reward&) { ++earned; });
  frames(100);
  auto on = shown(Format::kRewarded);
  ASSERT_EQ(on.size(), 1u);
  EXPECT_EQ(on[0].seconds_total, 0);
  EXPECT_EQ(net.watching(), 1u);
  net.finish_watching(true);
  frames(1);
  EXPECT_TRUE(net.on_screen().empty());
  EXPECT_EQ(net.watching(), 0u);
  EXPECT_EQ(earned, 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(NetworkView, WithNoTimeOnScreenAnAdOpensAndClosesInOneAnswerAsBefore) {
  auto ad = interstitial();
  ad->show();
  frames(1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 1) << "closed in the same frame it opened";
  EXPECT_TRUE(net.on_screen().empty());
}

// Workers open and close ads and load banners while the main thread reads the view.
TEST_F(NetworkView, TheViewIsSafeToReadWhileTheWorkersAnswer) {
  net.set_settle_each_frame(false);
  net.set_worker_threads(4);
  net.behaviour(Format::kInterstitial).on_screen_seconds = 0.05;
  net.behaviour(Format::kBanner).latency_ms = 1;
  std::vector<std::shared_ptr<ads_sdk::InterstitialAd>> ads;
  std::vector<std::shared_ptr<ads_sdk::BannerView>> banners;
  for (int i = 0; i < 20; ++i) {
    ads.push_back(interstitial());
    ads.back()->show();
    banners.push_back(
        net.create_banner("b" + std::to_string(i), AdSize::banner(), AdPosition::kTop));
    banners.back()->load({});
    banners.back()->show();
    for (int k = 0; k < 3; ++k) {
      for (const OnScreenAd& a : net.on_screen()) EXPECT_FALSE(a.ad_unit.empty());
      world.step(kFrame);
    }
  }
  net.set_settle_each_frame(true);
  frames(10);
  EXPECT_EQ(shown(Format::kInterstitial).size(), 0u);
  EXPECT_EQ(closed, 20);
  EXPECT_EQ(shown(Format::kBanner).size(), 20u);
}

}  // namespace
