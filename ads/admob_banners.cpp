// The small and the medium banner: one view per load, created hidden, shown and hidden on
// request at the configured position.
#include <exception>
#include <stdexcept>

#include "ads/admob_ads_manager.h"

bool AdmobAdsManager::IsSmallBannerReady() {
  return isSmallBannerLoaded;
}

bool AdmobAdsManager::IsMediumBannerReady() {
  return isMediumBannerLoaded;
}

// Loading is the only status that blocks a request. After NoInventory the next call tries again,
// provided the loaded flag is false and the other tests pass.
void AdmobAdsManager::LoadSmallBanner() {
  if (!ready_test() || IsSmallBannerReady() || smallBannerStatus == AdLoadingStatus::Loading ||
      !ads_switch() || !network_test()) {
    return;
  }
  log("QX >> Admob:smallBanner:LoadRequest");
  smallBannerStatus = AdLoadingStatus::Loading;
  LoadBannerAd(ADMOB_ID->ADMOB_BANNER_AD_ID);
}

void AdmobAdsManager::LoadMediumBanner() {
  if (!ready_test() || IsMediumBannerReady() || mediumBannerStatus == AdLoadingStatus::Loading ||
      !ads_switch() || !network_test()) {
    return;
  }
  log("QX >> Admob:mediumBanner:LoadRequest");
  // Set before the load starts, so a second call made before the answer returns at the test above
  // instead of replacing the view.
  mediumBannerStatus = AdLoadingStatus::Loading;
  LoadMediumBannerAd(ADMOB_ID->ADMOB_MEDIUMBANNER_AD_ID);
}

// Builds the handlers for either banner; small selects the slot, status, flag and log name they
// work on. The view is used only for comparison with the slot, so events of a replaced view change
// nothing.
ads_sdk::BannerEvents AdmobAdsManager::banner_events(bool small, const ads_sdk::BannerView* view) {
  auto held = [small, view](AdmobAdsManager& m) {
    return (small ? m.banner : m.mediumbanner).get() == view;
  };
  const std::string name = small ? "smallBanner" : "mediumBanner";
  // Takes the text as a std::string and copies it into the handler, because callers build it from
  // name at run time and a plain pointer would dangle.
  auto line = [held](std::string text) {
    return [held, text](AdmobAdsManager& m) {
      if (held(m)) m.log(text);
    };
  };

  ads_sdk::BannerEvents ev;
  ev.on_loaded = on_main("banner loaded", [held, small, name](AdmobAdsManager& m) {
    if (!held(m)) return;
    m.log("QX >> Admob:" + name + ":Loaded.");
    (small ? smallBannerStatus : mediumBannerStatus) = AdLoadingStatus::Loaded;
    (small ? isSmallBannerLoaded : isMediumBannerLoaded) = true;
  });
  // Clears the loaded flag as well as setting the status, so a failure reported after an earlier
  // success also lets LoadSmallBanner or LoadMediumBanner request again.
  ev.on_load_failed = on_main(
      "banner load failed", [held, small, name](AdmobAdsManager& m, ads_sdk::AdError error) {
        if (!held(m)) return;
        m.log("QX >> Admob:" + name + ":NoInventory :: " + error.get_message());
        (small ? smallBannerStatus : mediumBannerStatus) = AdLoadingStatus::NoInventory;
        (small ? isSmallBannerLoaded : isMediumBannerLoaded) = false;
      });
  ev.on_impression = on_main("banner impression", [held, name](AdmobAdsManager& m) {
    if (!held(m)) return;
    m.log("QX >> Admob:" + name + ":Displayed");
    m.log("QX >> Admob:" + name + ":Displayed recorded an impression");
  });
  ev.on_clicked = on_main("banner clicked", line("QX >> Admob:" + name + " : Click."));
  ev.on_opened = on_main("banner opened", line("QX >> Admob:" + name + " : Opening."));
  ev.on_closed = on_main("banner closed", line("QX >> Admob:" + name + " : Closed."));
  std::string paid =
      small ? "Banner ad received a paid event." : "mediumBanner received a paid event.";
  ev.on_paid = on_main("banner paid", [held, paid](AdmobAdsManager& m, ads_sdk::AdValue value) {
    if (held(m)) m.paid_line(paid, value);
  });
  return ev;
}

void AdmobAdsManager::LoadBannerAd(const std::string& ID) {
  if (banner) DestroyBannerAd();
  // The old view is already gone at this point. A call from ShowSmallBanner has this exception
  // caught and logged there.
  if (!bannerSize) throw std::runtime_error("no small banner size is chosen");
  banner = sdk().create_banner(ID, *bannerSize, bannerPos);
  // The order matters: the slot must hold the view before its handlers can match it, and the
  // handlers must be attached before load() so that its answer is not missed.
  banner->set_events(banner_events(true, banner.get()));
  banner->load(CreateAdRequest());
  // Keeps the view off the screen until ShowSmallBanner asks for it; loading and showing are
  // separate requests.
  banner->hide();
}

void AdmobAdsManager::LoadMediumBannerAd(const std::string& ID) {
  if (mediumbanner) DestroyMediumBannerAd();
  // The size is fixed here, so unlike the small banner this load has no missing size to refuse.
  mediumbanner = sdk().create_banner(ID, ads_sdk::AdSize::medium_rectangle(), mediumBannerPos);
  mediumbanner->set_events(banner_events(false, mediumbanner.get()));
  mediumbanner->load(CreateAdRequest());
  mediumbanner->hide();
}

void AdmobAdsManager::ShowSmallBanner(int /*position: the configured one is used*/) {
  if (!banner_ready_test() || !ready_test() || !ads_switch()) return;
  try {
    if (!network_test()) return;
    log("QX >> Admob:smallBanner:ShowCall");
    // The slot is filled as soon as a load starts, so this branch also serves a view that is still
    // loading, not just one that has reported success.
    if (banner) {
      log("QX >> Admob:smallBanner:Hide Previous");
      banner->hide();
      log("QX >> Admob:smallBanner:WillDisplay");
      banner->show();
      banner->set_position(bannerPos);
    } else {
      log("QX >> Admob:smallBanner: No Ad Loaded");
      // This only starts a load. The new view begins hidden, so it takes another ShowSmallBanner
      // to bring it up.
      LoadSmallBanner();
    }
  } catch (const std::exception& e) {
    log(std::string("Small Banner Error: ") + e.what());
  }
}

void AdmobAdsManager::ShowMediumBanner(int /*position: the configured one is used*/) {
  if (!banner_ready_test() || !ready_test() || !ads_switch()) return;
  try {
    if (!network_test()) return;
    log("QX >> Admob:MediumBanner:ShowCall");
    if (mediumbanner) {
      log("QX >> Admob:MediumBanner:WillDisplay");
      // Shows without the hide that ShowSmallBanner does first, then applies the configured
      // position again.
      mediumbanner->show();
      mediumbanner->set_position(mediumBannerPos);
    } else {
      log("QX >> Admob: MediumBanner: No Ad Loaded");
      LoadMediumBanner();
    }
  } catch (const std::exception& e) {
    log(std::string("Medium Banner Error: ") + e.what());
  }
}

// Tests neither consent nor network, so a visible banner can still be removed after consent is
// withdrawn or the connection is lost.
void AdmobAdsManager::HideSmallBannerEvent() {
  if (!banner) return;
  log("QX >> Admob:smallBanner:Hide");
  banner->hide();
}

void AdmobAdsManager::HideMediumBannerEvent() {
  if (!mediumbanner) return;
  log("QX >> Admob:mediumbanner:Hide");
  mediumbanner->hide();
}

// The view is destroyed before the slot is emptied, as the slot is the way to reach it. Events
// that arrive afterwards fail the held test and are dropped.
void AdmobAdsManager::DestroyBannerAd() {
  if (!banner) return;
  log("QX >> Admob:smallBanner : Destroyed");
  banner->destroy();
  banner.reset();
}

void AdmobAdsManager::DestroyMediumBannerAd() {
  if (!mediumbanner) return;
  log("QX >> Admob: Medium Banner Ad Destroyed.");
  mediumbanner->destroy();
  mediumbanner.reset();
}
