// The ad-event vocabulary and its hook.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analytics/admob_ga_helper.h"
#include "platform/host/log.h"

namespace {

// Pins numbers and names at both ends and at chosen points between. An event added or removed
// shifts all later values, so the checks on the last entries fail, for example when RewardOFline
// is no longer 164.
TEST(AdEvents, TheVocabularyHasItsValuesInOrder) {
  EXPECT_EQ(kAdmobGAEventCount, 165);
  struct Telling {
    AdmobGAEvents event;
    int value;
    const char* name;
  };
  for (Telling t :
       {Telling{AdmobGAEvents::Initializing, 0, "Initializing"},
        Telling{AdmobGAEvents::Initialized, 1, "Initialized"},
        Telling{AdmobGAEvents::LoadInterstitialHighAd, 2, "LoadInterstitialHighAd"},
        Telling{AdmobGAEvents::InterstitialAdNoInventorylow, 56, "InterstitialAdNoInventorylow"},
        Telling{AdmobGAEvents::AdaptersInitialized, 83, "AdaptersInitialized"},
        Telling{AdmobGAEvents::AdaptersNotInitialized, 84, "AdaptersNotInitialized"},
        Telling{AdmobGAEvents::RewardedAdFailedToShow, 85, "RewardedAdFailedToShow"},
        Telling{AdmobGAEvents::LoadSmallBanner_H_Ecpm, 86, "LoadSmallBanner_H_Ecpm"},
        Telling{AdmobGAEvents::MediumBannerClosed_L_Ecpm, 161, "MediumBannerClosed_L_Ecpm"},
        Telling{AdmobGAEvents::SmallBannerOflline, 162, "SmallBannerOflline"},
        Telling{AdmobGAEvents::InterstialOffline, 163, "InterstialOffline"},
        Telling{AdmobGAEvents::RewardOFline, 164, "RewardOFline"}}) {
    EXPECT_EQ(static_cast<int>(t.event), t.value) << t.name;
    // Names are compared letter by letter, so the spellings in the table are part of what must
    // stay the same.
    EXPECT_EQ(to_string(t.event), t.name);
  }
  // Collects each name once. A size of 165 after 165 values proves that no two events share a
  // name.
  std::set<std::string_view> names;
  for (int i = 0; i < kAdmobGAEventCount; ++i) {
    auto n = to_string(static_cast<AdmobGAEvents>(i));
    EXPECT_FALSE(n.empty()) << i;
    names.insert(n);
  }
  EXPECT_EQ(names.size(), 165u);
  // Valid values run from 0 to 164; the first one beyond gives an empty name instead of a fault.
  EXPECT_EQ(to_string(static_cast<AdmobGAEvents>(165)), "");
}

TEST(AdEvents, OnlyTheInterstitialOfflineEventWritesALine) {
  for (int i = 0; i < kAdmobGAEventCount; ++i) {
    // A new log for each event, so a line found in it can come from that event alone.
    host::Log log;
    auto e = static_cast<AdmobGAEvents>(i);
    AdmobGA_Helper::GA_Log(log, e);
    if (e == AdmobGAEvents::InterstialOffline) {
      auto lines = log.lines();
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].text, "QX >> Admob_iad_ShowCall_Offline");
      EXPECT_EQ(lines[0].level, host::LogLine::Level::kDebug);
    } else {
      EXPECT_TRUE(log.lines().empty()) << to_string(e);
    }
  }
  AdmobGA_Helper::LogGAEvent("anything");  // does nothing, needs nothing
}

}  // namespace
