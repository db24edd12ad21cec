// The first scene: the game's own consent dialog on a first run, then the splash, the app-open
// ad asked for 13 s into the splash, and the menu at 14 s.
#pragma once

#include <string>

#include "platform/host/describe.h"

class AdsConsentFirstController : public host::Component {
 public:
  HOST_COMPONENT(AdsConsentFirstController)
  static void describe(host::Describer<AdsConsentFirstController>& d);

  host::Ref<host::GameObject> userSplash;
  host::Ref<host::GameObject> consentadPanel;
  std::string PrivacyLink;  // empty in content: the "privacy_policy" setting is used

  void on_created() override;
  void on_start() override;

  void LoadConsent();
  void UserSplashScreen();
  void ShowAppOpenAd();
  void MainMenu();
  void Okbutton();
  void On_consentokMainbutton();
  void On_withdraw();
  void OnMoreButtonClicked();
  void PrivacyOpen();

 private:
  // Acceptance: stored, and the ad manager may start the SDK now.
  void accept();
};
