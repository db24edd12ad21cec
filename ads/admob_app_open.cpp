// The app-open ad: loaded once when the manager switches on, offered for four hours of the
// device's local wall clock, shown at most once per run.
#include "ads/admob_ads_manager.h"

// The time limit is strict. An ad loaded at local time 1000 expires at 1000 + 14400 = 15400: it is
// available at 15399 and no longer at 15400. Setting the device's clock moves the remaining time
// accordingly.
bool AdmobAdsManager::IsAppOpenAdAvailable() const {
  return appOpenAd && appOpenAd->can_show() && world().device().local_time() < appOpenExpireTime;
}

void AdmobAdsManager::LoadAppOpenAd() {
  // An expired ad does not count as available, so a new load may go out while the old one is still
  // held; LoadOpenAd then destroys the old one first.
  if (!ready_test() || IsAppOpenAdAvailable() || app_open_loading_ || !ads_switch() ||
      !network_test()) {
    return;
  }
  log("QX >> Admob: AppOpen Ad : LoadRequest");
  LoadOpenAd(ADMOB_ID->ADMOB_AppOpen_AD_ID);
}

void AdmobAdsManager::LoadOpenAd(const std::string& ID) {
  if (appOpenAd) DestroyAppOpenAd();
  // Raised before the request and lowered in on_app_open_loaded. Until then the flag is the only
  // sign that a load is running, because appOpenAd is empty.
  app_open_loading_ = true;
  sdk().load_app_open(
      ID, ads_sdk::ScreenOrientation::kLandscapeLeft, CreateAdRequest(),
      on_main("app-open load callback",
              [](AdmobAdsManager& m, std::shared_ptr<ads_sdk::AppOpenAd> ad,
                 std::optional<ads_sdk::AdError> error) { m.on_app_open_loaded(ad, error); }));
}

void AdmobAdsManager::on_app_open_loaded(std::shared_ptr<ads_sdk::AppOpenAd> ad,
                                         std::optional<ads_sdk::AdError> error) {
  // Lowered before the error tests, so that a failed load also allows another try; left up, it
  // would block LoadAppOpenAd for the rest of the manager's life.
  app_open_loading_ = false;
  if (error) {
    log("QX >> Admob: AppOpen Ad : failed to load with error: " + error->get_message());
    return;
  }
  if (!ad) {
    log("QX >> Admob: AppOpen Ad : failed to load : ");
    return;
  }
  log("QX >> Admob: AppOpen Ad : loaded. Please background the app and return.");
  appOpenAd = ad;
  // The four hours count from the moment the main thread handles the answer, not from the request.
  appOpenExpireTime = world().device().local_time() + APPOPEN_TIMEOUT;

  // The raw pointer is only compared, never followed. Capturing the shared pointer instead would
  // let the ad's own handlers keep it alive.
  const ads_sdk::AppOpenAd* raw = ad.get();
  // Builds a handler that logs one text while this ad is still held. It keeps just the pointer to
  // the text, so pass string literals, not the c_str() of a temporary.
  auto line = [raw](const char* text) {
    return [raw, text](AdmobAdsManager& m) {
      if (m.appOpenAd.get() == raw) m.log(text);
    };
  };
  ads_sdk::FullScreenEvents ev;
  ev.on_opened = on_main("app-open opened", line("QX >> Admob: AppOpen Ad : opened : "));
  ev.on_closed = on_main("app-open closed", line("QX >> Admob: AppOpen Ad : closed : "));
  ev.on_impression =
      on_main("app-open impression", line("QX >> Admob: App open ad recorded an impression : "));
  ev.on_clicked = on_main("app-open clicked", line("QX >> Admob: App open ad recorded a click : "));
  ev.on_failed_to_show =
      on_main("app-open show failed", [raw](AdmobAdsManager& m, ads_sdk::AdError e) {
        if (m.appOpenAd.get() == raw) {
          m.log("QX >> Admob: App open ad failed to show with error: " + e.get_message());
        }
      });
  ev.on_paid = on_main("app-open paid", [raw](AdmobAdsManager& m, ads_sdk::AdValue value) {
    if (m.appOpenAd.get() == raw) m.paid_line("App open ad received a paid event.", value);
  });
  // Attached after appOpenAd is set, because every handler checks its ad against that slot.
  ad->set_events(std::move(ev));
}

// Unlike the interstitial, this ad needs a network to be shown. When none is available the call
// only logs; it does not request another.
void AdmobAdsManager::ShowAppOpenAd() {
  if (!ready_test() || !ads_switch()) return;
  if (!network_test()) return;
  log("QX >> Admob: AppOpen Ad:ShowCall");
  if (!IsAppOpenAdAvailable()) {
    log("QX >> Admob: AppOpen Ad: No Ad Loaded");
    return;
  }
  log("QX >> Admob: AppOpen Ad:WillDisplay");
  appOpenAd->show();
}

// Emptying the slot also silences the ad: handlers still queued for the main thread no longer find
// their ad there.
void AdmobAdsManager::DestroyAppOpenAd() {
  if (!appOpenAd) return;
  appOpenAd->destroy();
  appOpenAd.reset();
}

void AdmobAdsManager::OnAppStateChanged(ads_sdk::AppState state) {
  log("App State is " + ads_sdk::to_string(state));
  // The work runs later, in the executor's update, when the manager may be gone; hence the weak
  // handle and the test inside. Only a return to the foreground leads to a show.
  host::Ref<AdmobAdsManager> self(this);
  sdk().executor().execute_in_update([self, state] {
    AdmobAdsManager* m = self.try_get();
    if (m && state == ads_sdk::AppState::kForeground) m->ShowAppOpenAd();
  });
}
