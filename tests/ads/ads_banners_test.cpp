// The small and the medium banner.
#include "ads_fixture.h"

namespace ads_test {
namespace {

using ads_sdk::AdPosition;
using ads_sdk::Format;
using ads_sdk::LoadAnswer;

class Banners : public AdsTest {};

// A show without a view turns into a load, and the loaded view is not displayed on arrival; a
// further show makes it visible. A show while offline does neither.
TEST_F(Banners, OfflineAtStartUpTheFirstShowLoadsAHiddenViewAndTheNextShowsIt) {
  world.device().set_reachability(host::Reachability::kNone);
  AdmobAdsManager& m = switched_on();
  EXPECT_FALSE(m.banner);
  m.ShowSmallBanner(0);  // offline: nothing, not a word
  EXPECT_TRUE(lines("smallBanner").empty());

  world.device().set_reachability(host::Reachability::kMobileData);
  m.ShowSmallBanner(0);
  settle();
  ASSERT_TRUE(m.banner);
  EXPECT_FALSE(m.banner->visible());
  EXPECT_EQ(lines("smallBanner"),
            (std::vector<std::string>{
                "QX >> Admob:smallBanner:ShowCall", "QX >> Admob:smallBanner: No Ad Loaded",
                "QX >> Admob:smallBanner:LoadRequest", "QX >> Admob:smallBanner:Loaded."}));
  world.log().clear();
  m.ShowSmallBanner(0);
  settle();
  EXPECT_TRUE(m.banner->visible());
  EXPECT_EQ(lines(),
            (std::vector<std::string>{
                "QX >> Admob:smallBanner:ShowCall", "QX >> Admob:smallBanner:Hide Previous",
                "QX >> Admob:smallBanner:WillDisplay", "QX >> Admob:smallBanner:Displayed",
                "QX >> Admob:smallBanner:Displayed recorded an impression",
                "QX >> Banner ad received a paid event. (currency: USD, value: 1000"}));
  // Still the one load from the first online show: the second used the view it left.
  EXPECT_EQ(net.count("load_banner"), 1u);
}

// The position argument has no effect: for 0 to 6 alike the small banner stays at the bottom and
// the medium one at the top right.
TEST_F(Banners, PositionsAreAlwaysTheConfiguredOnes) {
  AdmobAdsManager& m = switched_on();
  for (int pos = 0; pos <= 6; ++pos) {
    SCOPED_TRACE(pos);
    m.ShowSmallBanner(pos);
    m.ShowMbanner(pos);
    EXPECT_EQ(m.banner->position(), AdPosition::kBottom);
    EXPECT_EQ(m.mediumbanner->position(), AdPosition::kTopRight);
  }
  EXPECT_EQ(m.mediumbanner->size(), ads_sdk::AdSize::medium_rectangle());
}

TEST_F(Banners, OnlyTheSmallBannerHidesBeforeItDisplays) {
  AdmobAdsManager& m = switched_on();
  world.log().clear();
  m.ShowSmallBanner(0);
  m.ShowMediumBanner(4);
  EXPECT_EQ(lines(":ShowCall").size(), 2u);
  std::vector<std::string> all = lines("Banner:");
  // Index of the first equal line, or all.size() if there is none, so a missing Hide Previous line
  // cannot compare as earlier.
  auto at = [&](const std::string& l) {
    return std::find(all.begin(), all.end(), l) - all.begin();
  };
  EXPECT_LT(at("QX >> Admob:smallBanner:Hide Previous"), at("QX >> Admob:smallBanner:WillDisplay"));
  // Case matters in these filters: the manager writes MediumBanner: for showing, mediumBanner: for
  // loading and events, and mediumbanner:Hide for hiding.
  EXPECT_EQ(lines("QX >> Admob:MediumBanner:"),
            (std::vector<std::string>{"QX >> Admob:MediumBanner:ShowCall",
                                      "QX >> Admob:MediumBanner:WillDisplay"}));
  EXPECT_TRUE(lines("mediumbanner:Hide").empty());
}

// A failed load leaves its empty view in place with the status NoInventory. Showing needs just a
// view, so it makes the empty one visible and does not load again, although the banner does not
// count as ready.
TEST_F(Banners, AFailedViewIsKeptAndShownWithoutANewLoad) {
  behaviour(Format::kBanner).answer = LoadAnswer::kError;
  behaviour(Format::kBanner).error_message = "Request timed out.";
  behaviour(Format::kMediumBanner).answer = LoadAnswer::kNoAd;
  AdmobAdsManager& m = switched_on();
  EXPECT_EQ(count("QX >> Admob:smallBanner:NoInventory :: Request timed out."), 1u);
  EXPECT_EQ(count("QX >> Admob:mediumBanner:NoInventory :: No fill."), 1u);
  EXPECT_EQ(MediationHandler::smallBannerStatus, AdLoadingStatus::NoInventory);
  EXPECT_FALSE(m.IsSmallBannerReady());
  EXPECT_FALSE(m.IsMediumBannerReady());
  auto view = m.banner;
  ASSERT_TRUE(view);

  for (int i = 0; i < 2; ++i) {
    m.ShowSmallBanner(0);
    m.ShowMediumBanner(0);
    settle();
  }
  EXPECT_EQ(m.banner, view);
  EXPECT_TRUE(view->visible());
  EXPECT_TRUE(m.mediumbanner->visible());
  EXPECT_EQ(net.count("load_banner"), 2u);  // the two start-up loads only
  EXPECT_TRUE(lines("No Ad Loaded").empty());

  // A direct load request replaces the failed view.
  behaviour(Format::kBanner).answer = LoadAnswer::kFill;
  // A load request goes through after a failure, unlike one made while loading or once loaded. The
  // old view is destroyed and a new one created; `view` still names the old one for the checks
  // below.
  m.LoadSmallBanner();
  settle();
  EXPECT_EQ(count("QX >> Admob:smallBanner : Destroyed"), 1u);
  EXPECT_TRUE(view->destroyed());
  EXPECT_NE(m.banner, view);
  EXPECT_TRUE(m.IsSmallBannerReady());
}

// Hiding changes visibility alone, so the view stays loaded and ready and the later load requests
// are dropped. create_banner stays at 2, one view per size from start-up.
TEST_F(Banners, ALoadedBannerStaysReadyThroughHidingAndRefusesFurtherLoads) {
  AdmobAdsManager& m = switched_on();
  auto view = m.banner;
  m.ShowSmallBanner(0);
  m.HideSmallBannerEvent();
  m.ShowSmallBanner(0);
  m.hideSmallBanner();
  EXPECT_FALSE(view->visible());
  EXPECT_TRUE(m.IsSmallBannerReady());
  world.log().clear();
  m.LoadSmallBanner();
  m.LoadMediumBanner();
  settle();
  EXPECT_EQ(m.banner, view);
  EXPECT_EQ(net.count("create_banner"), 2u);
  EXPECT_TRUE(lines("LoadRequest").empty());
}

TEST_F(Banners, HidingNeedsOnlyAViewNotTheManagerSwitchedOn) {
  AdmobAdsManager& m = make_manager(/*consent=*/false);
  settle();
  // Without consent no views were created, and hiding then does nothing and logs nothing.
  m.HideSmallBannerEvent();
  m.HideMediumBannerEvent();
  EXPECT_TRUE(world.log().lines().size() == 1u);  // the memory line only
  EXPECT_EQ(ad_requests(), 0u);

  // With views held, hides work whatever the tests say: here after consent is withdrawn.
  world.store().set_int(keys::kConsentAd, 1);
  m.OnConsentGiven();
  settle();
  m.ShowSmallBanner(0);
  m.ShowMediumBanner(0);
  // Only the stored value changes; the manager is not told. The hides below still act, since they
  // depend on a view and not on consent.
  world.store().set_int(keys::kConsentAd, 0);
  m.HideSmallBannerEvent();
  m.HideMediumBannerEvent();
  EXPECT_EQ(count("QX >> Admob:smallBanner:Hide"), 1u);
  EXPECT_EQ(count("QX >> Admob:mediumbanner:Hide"), 1u);
  EXPECT_FALSE(m.banner->visible());
  EXPECT_FALSE(m.mediumbanner->visible());
}

TEST_F(Banners, ANeverAnsweringLoadStaysLoading) {
  behaviour(Format::kBanner).answer = LoadAnswer::kNever;
  AdmobAdsManager& m = switched_on();
  EXPECT_EQ(MediationHandler::smallBannerStatus, AdLoadingStatus::Loading);
  // Dropped without a line because a load is already under way; the 2 loads counted below are the
  // small and the medium banner's at start-up.
  m.LoadSmallBanner();
  m.ShowSmallBanner(0);  // shows the empty view; no load
  settle();
  EXPECT_EQ(net.count("load_banner"), 2u);
  EXPECT_EQ(MediationHandler::smallBannerStatus, AdLoadingStatus::Loading);
  EXPECT_EQ(count("QX >> Admob:smallBanner:LoadRequest"), 1u);
}

TEST_F(Banners, ClicksOpeningsAndClosingsAreLogged) {
  behaviour(Format::kMediumBanner).viewer_clicks = true;
  AdmobAdsManager& m = switched_on();
  m.ShowMediumBanner(0);
  settle();
  // The capitalised MediumBanner:ShowCall and MediumBanner:WillDisplay lines fall outside this
  // filter. One click brings the Click, Opening and Closed lines, after the impression and before
  // the paid event.
  EXPECT_EQ(lines("mediumBanner"),
            (std::vector<std::string>{
                "QX >> Admob:mediumBanner:LoadRequest", "QX >> Admob:mediumBanner:Loaded.",
                "QX >> Admob:mediumBanner:Displayed",
                "QX >> Admob:mediumBanner:Displayed recorded an impression",
                "QX >> Admob:mediumBanner : Click.", "QX >> Admob:mediumBanner : Opening.",
                "QX >> Admob:mediumBanner : Closed.",
                "QX >> mediumBanner received a paid event. (currency: USD, value: 1000"}));
}

TEST_F(Banners, ShowingIsRefusedSilentlyBeforeSwitchOnAndWithAdsOff) {
  // Low memory keeps ads off from the start, so the request count of 0 below covers start-up as
  // well, while the cleared log covers only the calls made after it.
  world.device().set_system_memory_mb(512);
  AdmobAdsManager& m = switched_on();
  world.log().clear();
  m.ShowSmallBanner(0);
  m.ShowMediumBanner(0);
  m.LoadSmallBanner();
  settle();
  EXPECT_TRUE(world.log().lines().empty());
  EXPECT_EQ(ad_requests(), 0u);
}

}  // namespace
}  // namespace ads_test
