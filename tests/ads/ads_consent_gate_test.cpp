// No request of any kind reaches the ad network without the player's consent, and none after a
// withdrawal; callers asking in the meantime change nothing.
#include "ads/ad_placements.h"
#include "ads/ads_consent_first_controller.h"
#include "ads_fixture.h"

namespace ads_test {
namespace {

class ConsentGate : public AdsTest {
 protected:
  // What the game's screens do all the time: panels with placements open and close, offers ask.
  void callers_ask(AdmobAdsManager& m) {
    for (host::GameObject* p : panels) {
      p->set_active(true);
      world.step(kFrame);
      p->set_active(false);
    }
    m.LoadRewardedVideo();
    m.ShowRewardedVideo(RewardUserDelegate(m, "GiveReward"));
    m.LoadInterstitial();
    m.ShowInterstitial();
    m.ShowAppOpenAd();
    settle();
  }
  void make_panels() {
    for (int i = 0; i < 4; ++i)
      panels.push_back(&world.create_inactive("Panel " + std::to_string(i)));
    panels[0]->add_component<BannerAdz>();
    panels[1]->add_component<BannerAdzHide>();
    panels[2]->add_component<ShowMediumRectangle>();
    panels[3]->add_component<Show_Admob_InterstitialAd>();
  }
  std::vector<host::GameObject*> panels;
};

TEST_F(ConsentGate, NothingReachesTheNetworkBeforeAcceptanceAndNothingNewAfterWithdrawal) {
  AdmobAdsManager& m = make_manager(/*consent=*/false);
  host::GameObject& scene = world.create_inactive("Controller");
  auto& first = scene.add_component<AdsConsentFirstController>();
  first.userSplash = &world.create_object("Splash");
  first.consentadPanel = &world.create_object("Dialog");
  scene.set_active(true);
  make_panels();
  for (int i = 0; i < 3; ++i) callers_ask(m);
  m.initAdmob();  // nothing calls it, and without consent it would not start the SDK either
  settle();
  EXPECT_TRUE(net.requests().empty());
  EXPECT_FALSE(m.sdk_started());

  first.Okbutton();
  settle();
  EXPECT_EQ(net.count("initialize"), 1u);
  EXPECT_TRUE(m.isAdmobInitialized);
  EXPECT_EQ(net.count("load_interstitial"), 1u);
  callers_ask(m);
  EXPECT_GT(requests("show_"), 0u);

  first.On_withdraw();
  m.ShowInterstitial();  // a show asked in the same frame as the withdrawal
  std::size_t loads = requests("load_"), shows = requests("show_"), created = requests("create_");
  for (int i = 0; i < 3; ++i) callers_ask(m);
  EXPECT_EQ(requests("load_"), loads);
  EXPECT_EQ(requests("show_"), shows);
  EXPECT_EQ(requests("create_"), created);
  EXPECT_EQ(net.count("initialize"), 1u);

  // Accepting again in the same run lets requests out again; the SDK is not started twice.
  first.On_consentokMainbutton();
  callers_ask(m);
  EXPECT_GT(requests("show_"), shows);
  EXPECT_EQ(net.count("initialize"), 1u);
}

TEST_F(ConsentGate, AReturningPlayerStartsTheSdkAtOnce) {
  make_manager(/*consent=*/true);
  world.step(kFrame);
  EXPECT_EQ(net.count("initialize"), 1u);
}

TEST_F(ConsentGate, AcceptanceBeforeTheManagerStartsIsPickedUpAtItsStart) {
  AdmobAdsManager& m = make_manager(/*consent=*/false);
  world.store().set_int(keys::kConsentAd, 1);
  m.OnConsentGiven();  // not started yet: its start will do it
  EXPECT_EQ(net.count("initialize"), 0u);
  world.step(kFrame);
  EXPECT_EQ(net.count("initialize"), 1u);
  m.OnConsentGiven();
  world.step(kFrame);
  EXPECT_EQ(net.count("initialize"), 1u);
}

}  // namespace
}  // namespace ads_test
