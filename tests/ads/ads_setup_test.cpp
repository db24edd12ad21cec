// The ad manager's creation, the SDK's start and switching on.
#include "ads_fixture.h"

namespace ads_test {
namespace {

using ads_sdk::AdapterState;
using ads_sdk::Format;

// One device: its memory, the exact line the manager must log for it, and whether ads may follow.
struct MemoryCase {
  int memory_mb;
  const char* line;
  bool ads;
};

class Memory : public AdsTest, public ::testing::WithParamInterface<MemoryCase> {};

// Every request a caller can make, of every format.
void ask_for_everything(AdmobAdsManager& m) {
  m.LoadSmallBanner();
  m.LoadMediumBanner();
  m.LoadInterstitial();
  m.LoadRewardedVideo();
  m.LoadAppOpenAd();
  m.ShowSmallBanner(0);
  m.ShowMediumBanner(4);
  m.ShowInterstitial();
  // The manager itself is the target here, so no separate offer component is needed.
  m.ShowRewardedVideo(RewardUserDelegate(m, "GiveReward"));
  m.ShowAppOpenAd();
}

TEST_P(Memory, DecidesWhetherThisDeviceEverGetsAnAd) {
  // Has to come before make_manager, because the decision is taken at creation and not looked at
  // again.
  world.device().set_system_memory_mb(GetParam().memory_mb);
  AdmobAdsManager& m = make_manager();
  EXPECT_EQ(lines("System Memory"), std::vector<std::string>{GetParam().line});
  // Checked before the frames of settle, so the choice is already made before the SDK has started.
  EXPECT_EQ(MediationHandler::adsStatus, GetParam().ads ? AdType::Ads : AdType::NoAds);
  settle();
  ask_for_everything(m);
  settle();
  // The second round differs from the first: by now loads have been answered, so shows can find an
  // ad and loads meet a status other than the initial one.
  ask_for_everything(m);
  settle();
  EXPECT_TRUE(m.isAdmobInitialized);  // the SDK starts either way
  if (GetParam().ads) {
    EXPECT_GT(ad_requests(), 0u);
  } else {
    EXPECT_EQ(ad_requests(), 0u);
    // These four lines all come from creation and the SDK's start. Two full rounds of requests add
    // none, so with ads off the refusals are silent.
    EXPECT_EQ(lines("QX >> "),
              (std::vector<std::string>{GetParam().line, "QX >> Admob:Initialized",
                                        "QX >> Adapter: sim.ads.MobileAds is initialized.",
                                        "QX >> Admob consent is send"}));
  }
}

// The two sides of the limit: 1024 itself still means no ads, and 1025 is the first value with
// them.
INSTANTIATE_TEST_SUITE_P(
    Ads, Memory,
    ::testing::Values(
        MemoryCase{1024, "QX >> System Memory is less than or equal to 1024, Not Showing Ads",
                   false},
        MemoryCase{1025, "QX >> System Memory is greater than 1024, Showing Ads", true}));

class Setup : public AdsTest {};

TEST_F(Setup, CreationKeepsTheScreenAwakeAndTheManagerAcrossScenes) {
  AdmobAdsManager& m = make_manager();
  EXPECT_EQ(world.device().sleep_timeout(), host::Device::kNeverSleep);
  EXPECT_EQ(AdmobAdsManager::Instance.try_get(), &m);
  // An empty scene, so a manager found after loading it can only be the one carried over.
  world.register_scene("Next", [](host::World&) {});
  world.load_scene("Next");
  settle();
  EXPECT_EQ(world.find_component<MediationHandler>(), &m);
}

TEST_F(Setup, ASecondManagerRemovesItselfBeforeItStarts) {
  AdmobAdsManager& first = switched_on();
  // Noted before the duplicate appears, so the later check shows that it did not ask the SDK to
  // start again.
  std::size_t inits = net.count("initialize");
  world.log().clear();

  // The first scene loaded again brings its own manager.
  host::GameObject& o = world.create_object("AdmobAdsManager (again)");
  o.add_component<AdmobAdsManager>();
  // The Ref can tell that its object is gone; the plain reference above must not be used after
  // settle, when the object has been freed.
  host::Ref<host::GameObject> duplicate(&o);
  settle();
  EXPECT_EQ(lines("System Memory").size(), 1u);  // written by the duplicate too
  EXPECT_FALSE(duplicate);                       // removed, and freed since
  EXPECT_EQ(net.count("initialize"), inits);
  EXPECT_EQ(AdmobAdsManager::Instance.try_get(), &first);
  EXPECT_EQ(world.find_component<MediationHandler>(), &first);
}

TEST_F(Setup, TestIdsAreUsedWheneverTestAdsAreOn) {
  for (bool test_ads : {true, false}) {
    SCOPED_TRACE(test_ads);
    // The manager's static state, such as Instance, outlives a World. Each round has its own
    // World, so that state is reset first.
    AdmobAdsManager::reset_process_state();
    host::World w;
    auto& n = ads_sdk::simulated_network(w);
    w.store().set_int(keys::kConsentAd, 1);
    // Created inactive so that the fields below are filled in before the creation code reads them;
    // set_active runs that code.
    host::GameObject& o = w.create_inactive("AdmobAdsManager");
    auto& m = o.add_component<AdmobAdsManager>();
    m.enableTestAds = test_ads;
    m.enableRewardedAds = true;
    m.AndroidAdmob_ID = ids("prod");
    m.TestAdmob_ID = ids("test");
    o.set_active(true);
    EXPECT_EQ(m.ADMOB_ID, test_ads ? m.TestAdmob_ID : m.AndroidAdmob_ID);  // the record itself
    for (int i = 0; i < 5; ++i) w.step(kFrame);
    std::size_t with_unit = 0;
    for (auto& r : n.requests()) {
      // Requests without an ad unit have no prefix to check. Those with one are counted, so the
      // loop cannot pass by having checked nothing.
      if (r.ad_unit.empty()) continue;
      ++with_unit;
      EXPECT_TRUE(r.ad_unit.starts_with(test_ads ? "test-" : "prod-"))
          << r.kind << " " << r.ad_unit;
    }
    // One rewarded, one interstitial, one app open and two banners make five: start-up asked for
    // every format, so the prefix check covers them all.
    EXPECT_EQ(n.count("load_rewarded") + n.count("load_interstitial") + n.count("load_app_open") +
                  n.count("load_banner"),
              5u);
    EXPECT_GE(with_unit, 5u);
  }
}

TEST_F(Setup, OwnNetworkReadySwitchesOnOnceAndEachPartnerNotReadyGivesOneLine) {
  // The own network stands between two partners that are not ready, so a failure before or after
  // it must not keep the manager from switching on.
  net.init_behaviour().adapters = {
      {"sim.partner.Alpha", {AdapterState::kNotReady, "Timeout"}},
      {"sim.ads.MobileAds", {AdapterState::kReady, "Ready"}},
      {"sim.partner.Beta", {AdapterState::kNotReady, "No network"}},
  };
  AdmobAdsManager& m = make_manager();
  settle();
  EXPECT_EQ(lines("QX >> Admob:Initialized").size(), 1u);
  std::vector<std::string> adapter_lines = lines("QX >> Adapter: ");
  // One line per entry, in the order given. A partner's line starts with its description: Alpha
  // with "Timeout" becomes "Timeout not ready.Name=sim.partner.Alpha".
  EXPECT_EQ(adapter_lines, (std::vector<std::string>{
                               "QX >> Adapter: Timeout not ready.Name=sim.partner.Alpha",
                               "QX >> Adapter: sim.ads.MobileAds is initialized.",
                               "QX >> Adapter: No network not ready.Name=sim.partner.Beta"}));
  EXPECT_EQ(count("QX >> Admob consent is send"), 1u);
  EXPECT_TRUE(m.isAdmobInitialized);
  EXPECT_TRUE(m.isAdmobBannerInitialized);
}

TEST_F(Setup, TwoReadyEntriesRunStartUpTwiceWithoutDoubleLoads) {
  // The second name begins with the own network's name and counts as the own network too, so the
  // switch-on code runs once for each entry.
  net.init_behaviour().adapters = {
      {"sim.ads.MobileAds", {AdapterState::kReady, "Ready"}},
      {"sim.ads.MobileAds.Mediation", {AdapterState::kReady, "Ready"}},
  };
  make_manager();
  settle();
  EXPECT_EQ(count("QX >> Admob consent is send"), 2u);
  // Start-up ran twice, but the second pass finds each format already asked for and leaves it
  // alone. Without that guard these counts would be 2.
  EXPECT_EQ(net.count("load_rewarded"), 1u);
  EXPECT_EQ(net.count("load_interstitial"), 1u);
  EXPECT_EQ(net.count("load_app_open"), 1u);
  EXPECT_EQ(net.count("create_banner"), 2u);  // one small, one medium
  EXPECT_EQ(count("QX >> Admob: inter ad :LoadRequest"), 1u);
}

TEST_F(Setup, WithoutTheOwnNetworkReadyTheManagerStaysOffAndSilent) {
  // A ready partner is not enough: switching on waits for the own network's entry, which is absent
  // here.
  net.init_behaviour().adapters = {{"sim.partner.Alpha", {AdapterState::kReady, "Ready"}}};
  AdmobAdsManager& m = make_manager();
  settle();
  // Start-up lines are dropped here, so the empty log at the end shows that the refused requests
  // themselves write nothing.
  world.log().clear();
  ask_for_everything(m);
  settle();
  EXPECT_FALSE(m.isAdmobInitialized);
  EXPECT_EQ(ad_requests(), 0u);
  EXPECT_TRUE(world.log().lines().empty());
}

TEST_F(Setup, StartUpLoadsEveryFormatAndRewardedOnlyWhenAsked) {
  // Must be assigned before make_manager, which applies it to the manager it builds. The flag
  // governs the start-up load alone, as the later explicit load shows.
  configure = [](AdmobAdsManager& m) { m.enableRewardedAds = false; };
  AdmobAdsManager& m = make_manager();
  settle();
  EXPECT_EQ(net.count("load_rewarded"), 0u);
  EXPECT_EQ(net.count("load_interstitial"), 1u);
  EXPECT_EQ(net.count("load_app_open"), 1u);
  EXPECT_EQ(net.count("load_banner"), 2u);
  m.LoadRewardedVideo();  // a caller still gets one
  settle();
  EXPECT_EQ(net.count("load_rewarded"), 1u);
  EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::Loaded);
}

TEST_F(Setup, OfflineAtSwitchOnMeansNoStartUpAds) {
  // Being offline stops the loads but not the SDK's start, hence isAdmobInitialized is still true
  // below.
  world.device().set_reachability(host::Reachability::kNone);
  make_manager();
  settle();
  EXPECT_TRUE(manager->isAdmobInitialized);
  EXPECT_EQ(ad_requests(), 0u);
}

TEST_F(Setup, SmallBannerSizesFollowTheChosenSize) {
  struct Case {
    AdmobAdsManager::BannerSize size;
    ads_sdk::AdSize expected;
  };
  for (Case c : {Case{AdmobAdsManager::Small, ads_sdk::AdSize::banner()},
                 Case{AdmobAdsManager::Smart, ads_sdk::AdSize::smart_banner()},
                 Case{AdmobAdsManager::LeaderBoard, ads_sdk::AdSize::leaderboard()}}) {
    AdmobAdsManager::reset_process_state();
    host::World w;
    auto& m = w.create_inactive("M").add_component<AdmobAdsManager>();
    m._BannerSize = c.size;
    m.game_object().set_active(true);
    // The size is fixed during activation, with no frame run. The assertion also guards the next
    // line, which reads the optional.
    ASSERT_TRUE(m.bannerSize.has_value());
    EXPECT_EQ(*m.bannerSize, c.expected);
  }
}

TEST_F(Setup, AdaptiveBannerTakesTheFullWidthOfTheOrientationAtCreation) {
  // The first width is for landscape and the second for portrait, so a portrait start must give
  // 900.
  net.set_screen_widths(2000, 900);
  net.set_current_orientation(ads_sdk::ScreenOrientation::kPortrait);
  configure = [](AdmobAdsManager& m) { m._BannerSize = AdmobAdsManager::Adaptive; };
  switched_on();
  net.set_current_orientation(ads_sdk::ScreenOrientation::kLandscapeLeft);  // too late to matter
  ASSERT_TRUE(manager->banner);
  EXPECT_EQ(manager->banner->size().width, 900);
  // The manager keeps the full-width marker, while the banner made from it holds the real width of
  // 900.
  EXPECT_EQ(manager->bannerSize->width, ads_sdk::AdSize::kFullWidth);
}

TEST_F(Setup, PaidLinesFollowThePatternWithoutItsClosingParenthesis) {
  // The amount is logged as the raw number with its currency code, with no conversion: 4200 stays
  // 4200.
  behaviour(Format::kInterstitial).paid = {"EUR", 4200};
  AdmobAdsManager& m = switched_on();
  m.ShowInterstitial();
  settle();
  EXPECT_EQ(count("QX >> Interstitial ad received a paid event. (currency: EUR, value: 4200"), 1u);
}

TEST_F(Setup, AnswerForAManagerThatIsGoneIsDropped) {
  // With settling on, the answer would arrive within the same frame. Turning it off and adding 20
  // ms leaves time to destroy the manager first.
  net.set_settle_each_frame(false);
  net.init_behaviour().latency_ms = 20;
  AdmobAdsManager& m = make_manager();
  world.step(kFrame);  // starts: the SDK is asked to initialise
  ASSERT_EQ(net.count("initialize"), 1u);
  world.destroy(m.game_object());
  // Destruction takes effect at the end of a frame, so this step is what really removes the
  // manager.
  world.step(kFrame);
  // Waits until the workers have finished, so the answer is certain to be waiting for the next
  // step and the test does not pass merely because it came late.
  net.wait_idle();
  world.step(kFrame);  // the answer arrives for nobody
  EXPECT_EQ(lines("QX >> Admob:Initialized").size(), 0u);
  EXPECT_EQ(world.log().error_count(), 0u);
}

}  // namespace
}  // namespace ads_test
