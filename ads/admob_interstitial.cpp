// The interstitial: loaded on request, shown when asked if the SDK still lets it be shown.
#include "ads/admob_ads_manager.h"
#include "common/constantss.h"

// Holding an ad is not enough: the SDK's can_show() decides too, so a held ad it refuses counts as
// not ready and may be replaced.
bool AdmobAdsManager::IsInterstitialAdReady() {
  return interstitialAd && interstitialAd->can_show();
}

void AdmobAdsManager::LoadInterstitial() {
  if (!ready_test() || IsInterstitialAdReady() || iAdStatus == AdLoadingStatus::Loading ||
      !ads_switch() || !network_test()) {
    return;
  }
  log("QX >> Admob: inter ad :LoadRequest");
  // Marks the request as running until on_interstitial_loaded settles it as Loaded or NoInventory;
  // further calls return meanwhile.
  iAdStatus = AdLoadingStatus::Loading;
  LoadInterAd(ADMOB_ID->ADMOB_INTERTITIAL_AD_ID);
}

void AdmobAdsManager::LoadInterAd(const std::string& ID) {
  // The slot stays empty from here until the answer arrives, so ShowInterstitial reports no
  // inventory in between.
  if (interstitialAd) DestroyInterstitialAd();
  sdk().load_interstitial(
      ID, CreateAdRequest(),
      on_main("interstitial load callback",
              [](AdmobAdsManager& m, std::shared_ptr<ads_sdk::InterstitialAd> ad,
                 std::optional<ads_sdk::AdError> error) { m.on_interstitial_loaded(ad, error); }));
}

void AdmobAdsManager::on_interstitial_loaded(std::shared_ptr<ads_sdk::InterstitialAd> ad,
                                             std::optional<ads_sdk::AdError> error) {
  if (error) {
    // NoInventory rather than Loading, so that the next LoadInterstitial passes its status test.
    // The slot needs no clearing, since LoadInterAd emptied it.
    iAdStatus = AdLoadingStatus::NoInventory;
    log("QX >> Admob:Interstitial Ad failed to load with error: " + error->get_message());
    return;
  }
  if (!ad) {
    iAdStatus = AdLoadingStatus::NoInventory;
    log("QX >> Admob:Interstitial Ad failed to load.");
    return;
  }
  iAdStatus = AdLoadingStatus::Loaded;
  log("QX >> Admob:Interstitial Ad loaded.");
  interstitialAd = ad;

  const ads_sdk::InterstitialAd* raw = ad.get();
  // Ties each handler to this one ad by address. If ad A has been replaced by ad B, a late
  // "closed" from A finds B in the slot and leaves the status and isAdPlaying alone.
  auto held = [raw](AdmobAdsManager& m) { return m.interstitialAd.get() == raw; };
  ads_sdk::FullScreenEvents ev;
  ev.on_opened = on_main("interstitial opened", [held](AdmobAdsManager& m) {
    if (!held(m)) return;
    // An opened ad is used up, so the status no longer says Loaded while it is on the screen.
    // isAdPlaying is shared with the rest of the game and goes up here and down in the closed
    // handler.
    iAdStatus = AdLoadingStatus::NotLoaded;
    Constantss::isAdPlaying = true;
    m.log("QX >> Admob:Interstitial Ad open.");
  });
  ev.on_closed = on_main("interstitial closed", [held](AdmobAdsManager& m) {
    if (!held(m)) return;
    Constantss::isAdPlaying = false;
    iAdStatus = AdLoadingStatus::NotLoaded;
    m.log("QX >> Admob: Interstitial Ad closed.");
  });
  ev.on_impression = on_main("interstitial impression", [held](AdmobAdsManager& m) {
    if (held(m)) m.log("QX >> Admob:Interstitial Ad recorded an impression.");
  });
  ev.on_clicked = on_main("interstitial clicked", [held](AdmobAdsManager& m) {
    if (held(m)) m.log("QX >> Admob:Interstitial Ad recorded a click.");
  });
  // Only logs; the status keeps its value. Whether a later LoadInterstitial goes out then depends
  // on can_show(), because a Loaded status does not block it.
  ev.on_failed_to_show =
      on_main("interstitial show failed", [held](AdmobAdsManager& m, ads_sdk::AdError e) {
        if (held(m)) {
          m.log("QX >> Admob:Interstitial Ad failed to show with error: " + e.get_message());
        }
      });
  ev.on_paid = on_main("interstitial paid", [held](AdmobAdsManager& m, ads_sdk::AdValue value) {
    if (held(m)) m.paid_line("Interstitial ad received a paid event.", value);
  });
  // Attached once the slot holds the ad, as the held test needs, and before this method returns,
  // so no main-thread call can show the ad without its handlers.
  ad->set_events(std::move(ev));
}

void AdmobAdsManager::ShowInterstitial() {
  if (!ready_test() || !ads_switch()) return;
  // A held interstitial is shown without a network too.
  log(network_test() ? "QX >> Admob:iad:ShowCall" : "QX >> Admob:iad:ShowCall:Offline");
  // With nothing to show, the call ends without requesting a load; Show_Admob_InterstitialAd does
  // that when its panel is hidden.
  if (!interstitialAd || !interstitialAd->can_show()) {
    log("QX >> Admob:Interstitial Ad No Inventory.");
    return;
  }
  log("QX >> Admob:iad:WillDisplay");
  interstitialAd->show();
}

// Leaves iAdStatus alone: LoadInterstitial has already set it to Loading when it gets here through
// LoadInterAd, and that must last until the answer.
void AdmobAdsManager::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  log("QX >> Admob:Interstitial Ad Destroyed.");
  interstitialAd->destroy();
  interstitialAd.reset();
}
