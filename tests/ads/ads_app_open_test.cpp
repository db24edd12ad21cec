// The app-open ad and its four-hour window on the device's local clock.
#include "ads_fixture.h"

namespace ads_test {
namespace {

using ads_sdk::Format;
using ads_sdk::LoadAnswer;

constexpr double kLoadedAt = 1'700'000'000;  // some afternoon, local time

struct WindowCase {
  double elapsed_s;
  bool shown;
};

class AppOpenWindow : public AdsTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(AppOpenWindow, IsOfferedForFourHoursOfLocalTime) {
  // Set before the manager exists, because the ad is loaded during start-up and its window is
  // counted from the local time then.
  world.device().set_local_time(kLoadedAt);
  AdmobAdsManager& m = make_manager();
  settle();
  // Without this the expired cases would pass just as well with an ad that never loaded.
  ASSERT_EQ(count("QX >> Admob: AppOpen Ad : loaded. Please background the app and return."), 1u);
  const double loaded = world.device().local_time();  // frames moved the clock a little
  // Counted from the clock as read after loading: from kLoadedAt, the 14400 s case could land a
  // few frames short of four hours and still be inside the window.
  world.device().set_local_time(loaded + GetParam().elapsed_s);
  world.log().clear();
  m.ShowAppOpenAd();
  settle();
  if (GetParam().shown) {
    EXPECT_EQ(lines("AppOpen Ad"), (std::vector<std::string>{
                                       "QX >> Admob: AppOpen Ad:ShowCall",
                                       "QX >> Admob: AppOpen Ad:WillDisplay",
                                       "QX >> Admob: AppOpen Ad : opened : ",
                                       "QX >> Admob: AppOpen Ad : closed : ",
                                   }));
  } else {
    // Unfiltered, so a reload or any other line after the refusal fails the case too.
    EXPECT_EQ(lines(), (std::vector<std::string>{"QX >> Admob: AppOpen Ad:ShowCall",
                                                 "QX >> Admob: AppOpen Ad: No Ad Loaded"}));
  }
  EXPECT_EQ(net.count("load_app_open"), 1u);  // nothing replaces it
}

// The limit itself is outside: 14399.5 s still shows, 14400 s does not. At -10800 s the load seems
// to lie in the future, and such a negative age counts as within the window.
INSTANTIATE_TEST_SUITE_P(Window, AppOpenWindow,
                         ::testing::Values(WindowCase{3 * 3600 + 59 * 60, true},
                                           WindowCase{4 * 3600 - 0.5, true},
                                           WindowCase{4 * 3600, false}, WindowCase{5 * 3600, false},
                                           // The clock set back (a time-zone change) moves the
                                           // window with it.
                                           WindowCase{-3 * 3600, true}));

class AppOpen : public AdsTest {};

// Showing uses the ad up, so the second show finds none. It is called before the new load, and
// settle() runs only after both, so the fresh ad stays unshown and the network counts one show.
TEST_F(AppOpen, OnePerRun) {
  AdmobAdsManager& m = switched_on();
  m.ShowAppOpenAd();
  settle();
  world.log().clear();
  m.ShowAppOpenAd();
  m.LoadAppOpenAd();  // only start-up asks, but a direct request would load again
  settle();
  EXPECT_EQ(lines("AppOpen Ad"),
            (std::vector<std::string>{"QX >> Admob: AppOpen Ad:ShowCall",
                                      "QX >> Admob: AppOpen Ad: No Ad Loaded",
                                      "QX >> Admob: AppOpen Ad : LoadRequest",
                                      "QX >> Admob: AppOpen Ad : loaded. Please background the "
                                      "app and return."}));
  EXPECT_EQ(net.count("show_app_open"), 1u);
}

TEST_F(AppOpen, OfflineShowWritesNothingAndOfflineSwitchOnMeansNoneThisRun) {
  world.device().set_reachability(host::Reachability::kNone);
  // Switching on while offline requests no ad, and coming online later does not make up for it:
  // the second show reports no ad and starts no load, hence the count of 0 below.
  AdmobAdsManager& m = switched_on();
  m.ShowAppOpenAd();
  EXPECT_TRUE(lines("AppOpen").empty());
  world.device().set_reachability(host::Reachability::kMobileData);
  m.ShowAppOpenAd();
  EXPECT_EQ(count("QX >> Admob: AppOpen Ad: No Ad Loaded"), 1u);
  EXPECT_EQ(net.count("load_app_open"), 0u);
}

TEST_F(AppOpen, WithAdsOffNeitherLoadNorShowWritesAnything) {
  // This little memory keeps ads off; the log is cleared afterwards of whatever switching on
  // wrote.
  world.device().set_system_memory_mb(1024);
  AdmobAdsManager& m = switched_on();
  world.log().clear();
  m.LoadAppOpenAd();
  m.ShowAppOpenAd();
  settle();
  EXPECT_TRUE(world.log().lines().empty());
}

// Three failures on one manager, each set up before the call that meets it: an error answer, no
// fill, and a good load whose show fails. A show after a failed load only reports that there is no
// ad, so each new attempt is asked for with LoadAppOpenAd().
TEST_F(AppOpen, FailedLoadsAndShowsAreOnlyLogged) {
  behaviour(Format::kAppOpen).answer = LoadAnswer::kError;
  behaviour(Format::kAppOpen).error_message = "Ad unit doesn't match format.";
  AdmobAdsManager& m = switched_on();
  EXPECT_EQ(count("QX >> Admob: AppOpen Ad : failed to load with error: Ad unit doesn't match "
                  "format."),
            1u);
  m.ShowAppOpenAd();
  EXPECT_EQ(count("QX >> Admob: AppOpen Ad: No Ad Loaded"), 1u);

  behaviour(Format::kAppOpen).answer = LoadAnswer::kNoAd;
  m.LoadAppOpenAd();
  settle();
  EXPECT_EQ(count("QX >> Admob: AppOpen Ad : failed to load : "), 1u);

  behaviour(Format::kAppOpen).answer = LoadAnswer::kFill;
  behaviour(Format::kAppOpen).show_fails = true;
  behaviour(Format::kAppOpen).show_error_message = "App is in background.";
  m.LoadAppOpenAd();
  settle();
  m.ShowAppOpenAd();
  settle();
  EXPECT_EQ(count("QX >> Admob: App open ad failed to show with error: App is in background."), 1u);
}

TEST_F(AppOpen, EventLinesOfAShownAd) {
  behaviour(Format::kAppOpen).viewer_clicks = true;
  AdmobAdsManager& m = switched_on();
  m.ShowAppOpenAd();
  settle();
  EXPECT_EQ(count("QX >> Admob: App open ad recorded an impression : "), 1u);
  EXPECT_EQ(count("QX >> Admob: App open ad recorded a click : "), 1u);
  EXPECT_EQ(count("QX >> App open ad received a paid event. (currency: USD, value: 1000"), 1u);
}

TEST_F(AppOpen, ReturningToTheForegroundShowsTheAdDuringTheNextFrame) {
  AdmobAdsManager& m = switched_on();
  world.log().clear();
  m.OnAppStateChanged(ads_sdk::AppState::kBackground);
  m.OnAppStateChanged(ads_sdk::AppState::kForeground);
  // Read before any frame runs: the return to the foreground has only been logged, with no
  // ShowCall yet, and the single step below is what shows the ad.
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"App State is Background", "App State is Foreground"}));
  world.step(kFrame);
  EXPECT_EQ(count("QX >> Admob: AppOpen Ad:WillDisplay"), 1u);
}

}  // namespace
}  // namespace ads_test
