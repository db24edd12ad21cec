// The placement components on panels, and the menu's free-coins button.
#include "ads/ad_placements.h"

#include <limits>

#include "ads/testing/fake_mediation.h"
#include "ads_fixture.h"
#include "platform/host/widgets.h"

namespace ads_test {
namespace {

// The menu controller as the coin button sees it: the class of that name with its "cash" label.
class Menu_Manager : public host::Component {
 public:
  HOST_COMPONENT(Menu_Manager)
  static void describe(host::Describer<Menu_Manager>& d) { d.field("cash", &Menu_Manager::cash); }
  // Filled by FreeCoins::SetUp with the label whose text the tests read. The coin button is tied
  // to the names of this class and field, so renaming either breaks the reward tests.
  host::Ref<host::Text> cash;
};

class Placements : public AdsTest {
 public:
  // Made on first use, so a test can also run with the real manager or with no service at all. A
  // placement takes its service when it is created, so call this before the panel is first shown.
  FakeMediation& fake() {
    if (!fake_) fake_ = &world.create_object("Ads").add_component<FakeMediation>();
    return *fake_;
  }
  // A panel, hidden, carrying the placement.
  template <class P>
  host::GameObject& panel(const std::string& name) {
    // Created hidden, so the placement itself is created only at the first set_active(true), when
    // it looks for a service.
    host::GameObject& o = world.create_inactive(name);
    o.add_component<P>();
    return o;
  }
  FakeMediation* fake_ = nullptr;
};

TEST_F(Placements, EachActsAsItsPanelIsShownAndHidden) {
  struct Case {
    std::function<host::GameObject&(Placements&)> make;
    std::vector<std::string> online;   // calls for show, hide
    std::vector<std::string> offline;  // the same while unreachable
  };
  // Functions make the panels because each placement is a type of its own. Being offline does not
  // silence every call: hiding a BannerAdzHide panel still asks for the small banner, and hiding a
  // ShowMediumRectangle panel still hides the medium one.
  std::vector<Case> cases = {
      {[](Placements& t) -> host::GameObject& { return t.panel<BannerAdz>("P"); },
       {"ShowSmallBanner(0)"},
       {}},
      {[](Placements& t) -> host::GameObject& { return t.panel<BannerAdzHide>("P"); },
       {"HideSmallBannerEvent", "ShowSmallBanner(0)"},
       {"ShowSmallBanner(0)"}},
      {[](Placements& t) -> host::GameObject& { return t.panel<ShowMediumRectangle>("P"); },
       {"ShowMediumBanner(4)", "HideMediumBannerEvent"},
       {"HideMediumBannerEvent"}},
      {[](Placements& t) -> host::GameObject& { return t.panel<Show_Admob_InterstitialAd>("P"); },
       {"ShowInterstitial", "LoadInterstitial"},
       {}},
  };
  fake();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    for (bool online : {true, false}) {
      world.device().set_reachability(online ? host::Reachability::kMobileData
                                             : host::Reachability::kNone);
      host::GameObject& p = cases[i].make(*this);
      world.step(kFrame);
      fake().clear_calls();
      // Show and hide follow each other with no frame between, so the placements must act within
      // set_active() itself.
      p.set_active(true);
      p.set_active(false);
      EXPECT_EQ(fake().calls(), online ? cases[i].online : cases[i].offline);
      // The panel is gone before the next round makes another one of the same name.
      world.destroy(p);
      world.step(kFrame);
    }
  }
}

TEST_F(Placements, AnInterstitialPanelOpenedAndClosedThreeTimesAsksThreeTimesEach) {
  fake();
  host::GameObject& p = panel<Show_Admob_InterstitialAd>("Pause");
  for (int i = 0; i < 3; ++i) {
    p.set_active(true);
    world.step(kFrame);
    p.set_active(false);
    world.step(kFrame);
  }
  EXPECT_EQ(fake().count("ShowInterstitial"), 3u);
  EXPECT_EQ(fake().count("LoadInterstitial"), 3u);
}

TEST_F(Placements, WithTheRealManagerOnlyShowsWithALoadedAdDisplayOne) {
  switched_on();
  host::GameObject& p = panel<Show_Admob_InterstitialAd>("Pause");
  // Changed only after switched_on(), so the start-up ad is held and each later load comes back
  // empty. The three shows then split into one display and two without inventory.
  behaviour(ads_sdk::Format::kInterstitial).answer = ads_sdk::LoadAnswer::kNoAd;
  for (int i = 0; i < 3; ++i) {
    p.set_active(true);
    settle();
    p.set_active(false);
    settle();
  }
  EXPECT_EQ(count("QX >> Admob:iad:ShowCall"), 3u);
  EXPECT_EQ(count("QX >> Admob:iad:WillDisplay"), 1u);  // the start-up ad
  EXPECT_EQ(count("QX >> Admob:Interstitial Ad No Inventory."), 2u);
}

TEST_F(Placements, WithoutAServiceNothingHappens) {
  host::GameObject& p = panel<ShowMediumRectangle>("P");
  p.set_active(true);
  p.set_active(false);
  world.step(kFrame);
  EXPECT_FALSE(p.get_component<ShowMediumRectangle>()->mediation);
  EXPECT_EQ(world.log().lines().size(), 0u);
}

TEST_F(Placements, TheServiceIsTakenOnceWhenCreated) {
  host::GameObject& p = panel<BannerAdz>("P");
  p.set_active(true);  // created with no service in the scene
  // The service arrives too late: the placement has already looked once, and showing the panel
  // again does not repeat the search.
  fake();
  p.set_active(false);
  p.set_active(true);
  EXPECT_TRUE(fake().calls().empty());
}

class FreeCoins : public Placements {
 protected:
  // The button stays hidden here, so each test can first choose its service, the real manager or
  // the fake, and then create the component by showing it. The balance of 40 makes one reward read
  // 1040.
  void SetUp() override {
    world.store().set_int(keys::kCoinsReward, 40);
    host::GameObject& menu = world.create_object("Menu");
    label = &world.create_object("Cash", &menu).add_component<host::Text>();
    menu.add_component<Menu_Manager>().cash = label;
    cover = &world.create_inactive("Loading Cover");
    host::GameObject& button = world.create_inactive("Free Coins");
    coins = &button.add_component<RewardedVideoAdz>();
    coins->LoadingPannel = cover;
  }
  host::Text* label = nullptr;
  host::GameObject* cover = nullptr;
  RewardedVideoAdz* coins = nullptr;
};

TEST_F(FreeCoins, AGrantedRewardAddsAThousandToStoreAndLabel) {
  switched_on();
  coins->game_object().set_active(true);
  coins->LoadRewarded();
  EXPECT_TRUE(cover->active_self());
  // The cover stays for seven seconds: 6.9 s is just short of that, and 6.9 + 0.2 = 7.1 s just
  // past it. The video is asked for only when it lifts, so the reward is checked after settle().
  world.run_seconds(6.9);
  EXPECT_TRUE(cover->active_self());
  world.run_seconds(0.2);
  EXPECT_FALSE(cover->active_self());
  settle();
  EXPECT_EQ(world.store().get_int(keys::kCoinsReward), 1040);
  EXPECT_EQ(label->text, "1040");
}

TEST_F(FreeCoins, ABalanceNearTheTopOfTheStoresRangeStopsThereInsteadOfWrapping) {
  const int top = std::numeric_limits<int>::max();
  // Ten below the top, so adding 1000 would pass the int range by 990. The balance must stop at
  // the top, and the label must show that same number.
  world.store().set_int(keys::kCoinsReward, top - 10);
  fake().viewer = FakeMediation::Viewer::kEarnsAtOnce;
  coins->game_object().set_active(true);
  coins->ShowRewarded();
  EXPECT_EQ(world.store().get_int(keys::kCoinsReward), top);
  EXPECT_EQ(label->text, std::to_string(top));
}

TEST_F(FreeCoins, OfflineOrWithoutAVideoTheCoverStaysSevenSecondsAndNothingIsGranted) {
  behaviour(ads_sdk::Format::kRewarded).answer = ads_sdk::LoadAnswer::kError;
  switched_on();
  coins->game_object().set_active(true);
  coins->LoadRewarded();
  world.run_seconds(7.1);
  settle();
  EXPECT_FALSE(cover->active_self());
  // The first round had a connection but a failed load; this second one has no connection. The
  // empty label at the end shows that neither round wrote a balance to it.
  world.device().set_reachability(host::Reachability::kNone);
  coins->LoadRewarded();
  world.run_seconds(7.1);
  settle();
  EXPECT_EQ(world.store().get_int(keys::kCoinsReward), 40);
  EXPECT_EQ(label->text, "");
}

TEST_F(FreeCoins, OutsideTheMenuTheCoinsAreKeptAndTheMissingLabelIsNamed) {
  // Destroying the parent takes the Menu_Manager away along with its label, and the frame below
  // lets that finish before the reward comes. The label pointer must not be used after this.
  world.destroy(label->game_object().parent() ? *label->game_object().parent()
                                              : label->game_object());
  world.step(kFrame);
  fake().viewer = FakeMediation::Viewer::kEarnsAtOnce;
  coins->game_object().set_active(true);
  coins->ShowRewarded();
  // The coins are stored even though the label cannot be updated; the single error line names what
  // was missing.
  EXPECT_EQ(world.store().get_int(keys::kCoinsReward), 1040);
  EXPECT_EQ(world.log().error_count(), 1u);
  EXPECT_TRUE(world.log().contains("Menu_Manager.instance"));
}

}  // namespace
}  // namespace ads_test
