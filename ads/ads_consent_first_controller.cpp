/*
 * Decides at scene start, from one stored number, whether the player sees the consent panel or
 * goes straight to the splash. Pressing Ok stores the acceptance, tells the ad manager and then
 * starts the splash, whose two delayed calls ask for an ad and load the menu. Two further
 * operations change the same stored number without touching the panels, and two open web pages
 * whose addresses come from content or settings.
 */
#include "ads/ads_consent_first_controller.h"

#include <stdexcept>

#include "ads/admob_ads_manager.h"
#include "common/progress_keys.h"
#include "platform/host/world.h"

namespace {
constexpr const char* kPrivacyPolicySetting = "privacy_policy";
constexpr const char* kDeveloperPageSetting = "developer_page";
}  // namespace

// Buttons and delayed calls find an operation by these strings. "ShowAppOpenAd" and "MainMenu" are
// also spelled out in UserSplashScreen, so a rename has to change both places.
void AdsConsentFirstController::describe(host::Describer<AdsConsentFirstController>& d) {
  d.field("userSplash", &AdsConsentFirstController::userSplash);
  d.field("consentadPanel", &AdsConsentFirstController::consentadPanel);
  d.field("PrivacyLink", &AdsConsentFirstController::PrivacyLink);
  d.op("LoadConsent", &AdsConsentFirstController::LoadConsent);
  d.op("UserSplashScreen", &AdsConsentFirstController::UserSplashScreen);
  d.op("ShowAppOpenAd", &AdsConsentFirstController::ShowAppOpenAd);
  d.op("MainMenu", &AdsConsentFirstController::MainMenu);
  d.op("Okbutton", &AdsConsentFirstController::Okbutton);
  d.op("On_consentokMainbutton", &AdsConsentFirstController::On_consentokMainbutton);
  d.op("On_withdraw", &AdsConsentFirstController::On_withdraw);
  d.op("OnMoreButtonClicked", &AdsConsentFirstController::OnMoreButtonClicked);
  d.op("PrivacyOpen", &AdsConsentFirstController::PrivacyOpen);
}

void AdsConsentFirstController::on_created() {
  // A link given in the content wins. With the setting missing too, the link stays empty and
  // PrivacyOpen reports it.
  if (PrivacyLink.empty()) PrivacyLink = world().settings().get_or(kPrivacyPolicySetting, "");
}

void AdsConsentFirstController::on_start() {
  world().set_time_scale(1);
  // Any value but 0 counts as consent, so a withdrawal, which writes 0, brings the panel back at
  // the next start.
  if (world().store().get_int(keys::kConsentAd) != 0) {
    UserSplashScreen();
  } else {
    LoadConsent();
  }
}

void AdsConsentFirstController::LoadConsent() {
  userSplash->set_active(false);
  consentadPanel->set_active(true);
}

void AdsConsentFirstController::UserSplashScreen() {
  userSplash->set_active(true);
  consentadPanel->set_active(false);
  // The delays have to keep this order for the ad to be asked for while the splash is still up.
  invoke("ShowAppOpenAd", 13);
  invoke("MainMenu", 14);
}

void AdsConsentFirstController::ShowAppOpenAd() {
  // Without an ad manager the ad is skipped, and the menu still follows because it has its own
  // delayed call.
  if (AdmobAdsManager* m = AdmobAdsManager::Instance.try_get()) m->ShowAppOpenAd();
  cancel_invoke("ShowAppOpenAd");
}

void AdsConsentFirstController::MainMenu() {
  world().load_scene(scenes::kMainMenu);
}

void AdsConsentFirstController::accept() {
  // Written before the manager is told, so that whatever OnConsentGiven checks already finds the
  // consent stored.
  world().store().set_int(keys::kConsentAd, 1);
  if (AdmobAdsManager* m = AdmobAdsManager::Instance.try_get()) m->OnConsentGiven();
}

void AdsConsentFirstController::Okbutton() {
  accept();
  UserSplashScreen();
}

void AdsConsentFirstController::On_consentokMainbutton() {
  accept();
}

void AdsConsentFirstController::On_withdraw() {
  // From here on the ad manager's tests fail: no load or show request goes out.
  world().store().set_int(keys::kConsentAd, 0);
}

void AdsConsentFirstController::OnMoreButtonClicked() {
  // The setting holds the studio's page with its query (id, hl=en, gl=PK).
  auto page = world().settings().get(kDeveloperPageSetting);
  if (!page || page->empty()) {
    throw std::runtime_error(std::string("the setting \"") + kDeveloperPageSetting +
                             "\" is missing");
  }
  world().device().open_url(*page);
}

void AdsConsentFirstController::PrivacyOpen() {
  // The setting was read once in on_created, so a later change to it is not seen here.
  if (PrivacyLink.empty()) {
    throw std::runtime_error(std::string("PrivacyLink is empty and the setting \"") +
                             kPrivacyPolicySetting + "\" is missing");
  }
  world().device().open_url(PrivacyLink);
}
