// A world with the simulated ad network and an ad manager made the way the first scene makes it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ads/admob_ads_manager.h"
#include "common/constantss.h"
#include "common/progress_keys.h"
#include "platform/ads_sdk/simulated_network.h"
#include "platform/host/world.h"

namespace ads_test {

inline std::shared_ptr<AdmobId> ids(const std::string& prefix) {
  auto id = std::make_shared<AdmobId>();
  id->ADMOB_APP_ID = prefix + "-app";
  id->ADMOB_BANNER_AD_ID = prefix + "-banner";
  id->ADMOB_MEDIUMBANNER_AD_ID = prefix + "-medium";
  id->ADMOB_INTERTITIAL_AD_ID = prefix + "-interstitial";
  id->ADMOB_REWARDED_AD_ID = prefix + "-rewarded";
  id->ADMOB_AppOpen_AD_ID = prefix + "-appopen";
  return id;
}

class AdsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  AdsTest() { AdmobAdsManager::reset_process_state(); }
  ~AdsTest() override { AdmobAdsManager::reset_process_state(); }

  // The manager, filled as content fills it, then shown: created now, started next frame.
  AdmobAdsManager& make_manager(bool consent = true) {
    if (consent) world.store().set_int(keys::kConsentAd, 1);
    host::GameObject& o = world.create_inactive("AdmobAdsManager");
    AdmobAdsManager& m = o.add_component<AdmobAdsManager>();
    m.AndroidAdmob_ID = ids("prod");
    m.TestAdmob_ID = ids("test");
    m.enableRewardedAds = true;
    m.bannerPos = ads_sdk::AdPosition::kBottom;
    m.mediumBannerPos = ads_sdk::AdPosition::kTopRight;
    configure(m);
    o.set_active(true);
    manager = &m;
    return m;
  }
  // Field values of a test's own, before the manager is created.
  std::function<void(AdmobAdsManager&)> configure = [](AdmobAdsManager&) {};

  // Runs frames until every answer asked for so far has reached the main thread and been handled.
  void settle() {
    for (int i = 0; i < 50; ++i) {
      world.step(kFrame);
      net.wait_idle();
      if (world.main_thread().empty()) return;
    }
    ADD_FAILURE() << "the ad network never went quiet";
  }

  // A manager that has switched on, with its start-up loads answered.
  AdmobAdsManager& switched_on() {
    make_manager();
    settle();
    return *manager;
  }

  // The debug lines that contain `fragment`, in order.
  std::vector<std::string> lines(std::string_view fragment = "") {
    std::vector<std::string> out;
    for (auto& l : world.log().lines()) {
      if (l.text.find(fragment) != std::string::npos) out.push_back(l.text);
    }
    return out;
  }
  std::size_t count(std::string_view line) {
    std::size_t n = 0;
    for (auto& l : world.log().lines()) n += l.text == line;
    return n;
  }
  // Calls that reached the network whose kind starts with `prefix` ("load_", "show_").
  std::size_t requests(std::string_view prefix) {
    std::size_t n = 0;
    for (auto& r : net.requests()) n += std::string_view(r.kind).starts_with(prefix);
    return n;
  }
  // Every request that asks the network for an ad or to show one.
  std::size_t ad_requests() { return requests("load_") + requests("show_") + requests("create_"); }

  ads_sdk::FormatBehaviour& behaviour(ads_sdk::Format f) { return net.behaviour(f); }

  host::World world;
  ads_sdk::SimulatedAdNetwork& net = ads_sdk::simulated_network(world);
  AdmobAdsManager* manager = nullptr;
};

}  // namespace ads_test
