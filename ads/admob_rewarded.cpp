// The rewarded video: loaded on request, shown with the caller's delegate in the one reward slot,
// which is run each time the SDK reports the reward earned.
#include "ads/admob_ads_manager.h"

bool AdmobAdsManager::IsRewardedAdReady() {
  return rewardedAd && rewardedAd->can_show();
}

void AdmobAdsManager::LoadRewardedVideo() {
  if (!ready_test() || IsRewardedAdReady() || rAdStatus == AdLoadingStatus::Loading ||
      !ads_switch() || !network_test()) {
    return;
  }
  log("QX >> Admob:rad:LoadRequest");
  LoadRewardedAd(ADMOB_ID->ADMOB_REWARDED_AD_ID);
  // Written after the request is out. Every answer reaches the status through the main thread's
  // next frame, so even one given inside the load call lands after this and is not overwritten.
  rAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::LoadRewardedAd(const std::string& ID) {
  if (rewardedAd) DestroyRewardedlAd();
  sdk().load_rewarded(
      ID, CreateAdRequest(),
      on_main("rewarded load callback",
              [](AdmobAdsManager& m, std::shared_ptr<ads_sdk::RewardedAd> ad,
                 std::optional<ads_sdk::AdError> error) { m.on_rewarded_loaded(ad, error); }));
}

void AdmobAdsManager::on_rewarded_loaded(std::shared_ptr<ads_sdk::RewardedAd> ad,
                                         std::optional<ads_sdk::AdError> error) {
  if (error) {
    rAdStatus = AdLoadingStatus::NoInventory;
    log("QX >> Admob: Rewarded Ad failed to load with error: " + error->get_message());
    return;
  }
  if (!ad) {
    rAdStatus = AdLoadingStatus::NoInventory;
    log("QX >> Admob: Rewarded Ad failed to load.");
    return;
  }
  log("QX >> Admob: Rewarded Ad loaded.");
  rAdStatus = AdLoadingStatus::Loaded;
  rewardedAd = ad;

  const ads_sdk::RewardedAd* raw = ad.get();
  auto held = [raw](AdmobAdsManager& m) { return m.rewardedAd.get() == raw; };
  auto status_line = [held](const char* text) {
    return [held, text](AdmobAdsManager& m) {
      if (!held(m)) return;
      rAdStatus = AdLoadingStatus::NotLoaded;
      m.log(text);
    };
  };
  ads_sdk::FullScreenEvents ev;
  ev.on_opened = on_main("rewarded opened", status_line("QX >> Admob: Rewarded Ad opening."));
  ev.on_closed = on_main("rewarded closed", status_line("QX >> Admob: Rewarded Ad closed."));
  ev.on_impression = on_main("rewarded impression",
                             status_line("QX >> Admob: Rewarded Ad recorded an impression."));
  ev.on_clicked = on_main("rewarded clicked", [held](AdmobAdsManager& m) {
    if (held(m)) m.log("QX >> Admob: Rewarded Ad recorded a click.");
  });
  ev.on_failed_to_show =
      on_main("rewarded show failed", [held](AdmobAdsManager& m, ads_sdk::AdError e) {
        if (held(m))
          m.log("QX >> Admob: Rewarded Ad failed to show with error: " + e.get_message());
      });
  ev.on_paid = on_main("rewarded paid", [held](AdmobAdsManager& m, ads_sdk::AdValue value) {
    if (held(m)) m.paid_line("Rewarded ad received a paid event.", value);
  });
  ad->set_events(std::move(ev));
}

void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate _delegate) {
  if (!ready_test() || !ads_switch()) return;
  // Offline: refused before anything is written or stored, even with a video held.
  if (!network_test()) return;
  log("QX >> Admob:rad:ShowCall");
  NotifyReward = std::move(_delegate);
  if (!rewardedAd || !rewardedAd->can_show()) {
    log("QX >> Admob: Rewarded Ad No Inventory.");
    return;
  }
  log("QX >> Admob: Rewarded Ad WillDisplay.");
  rewardedAd->show(on_main("reward callback",
                           [](AdmobAdsManager& m, ads_sdk::Reward) { m.on_reward_earned(); }));
}

void AdmobAdsManager::on_reward_earned() {
  log("QX >> give reward to user after watching Rewarded Ad");
  // The slot's delegate holds its caller weakly: a caller whose scene is gone gets one log line.
  NotifyReward();
}

void AdmobAdsManager::ShowRewardedAd() {
  ShowRewardedVideo(RewardUserDelegate(*this, "GiveReward"));
}

void AdmobAdsManager::GiveReward() {
  log("QX >> Admob: Rewarded Ad granted a reward: ");
}

void AdmobAdsManager::DestroyRewardedlAd() {
  if (!rewardedAd) return;
  log("QX >> Admob: Rewarded Ad Destroyed.");
  rewardedAd->destroy();
  rewardedAd.reset();
}
