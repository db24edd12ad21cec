// Components the scene author puts on panels: they show or hide a banner, or show an
// interstitial, as their panel is shown and hidden; and the menu's free-coins button. They hold
// nothing but the mediation service, found when they are created.
#pragma once

#include "ads/mediation_handler.h"
#include "platform/host/describe.h"

// What every placement shares: the service, looked up once, and the network test.
class AdPlacement : public host::Component {
 public:
  HOST_COMPONENT(AdPlacement)
  static void describe(host::Describer<AdPlacement>& d);
  host::Ref<MediationHandler> mediation;
  void on_created() override;

 protected:
  bool reachable() const;
  // The service, when there is one and the network is reachable.
  MediationHandler* online_service() const;
};

// Brings the small banner up at the top when its panel shows.
class BannerAdz : public AdPlacement {
 public:
  HOST_COMPONENT(BannerAdz)
  using Base = AdPlacement;
  static void describe(host::Describer<BannerAdz>&) {}
  void on_shown() override;
};

// Keeps its panel free of the small banner, and brings the banner back when the panel goes.
class BannerAdzHide : public AdPlacement {
 public:
  HOST_COMPONENT(BannerAdzHide)
  using Base = AdPlacement;
  static void describe(host::Describer<BannerAdzHide>&) {}
  void on_shown() override;
  void on_hidden() override;
};

// The medium rectangle comes and goes with its panel.
class ShowMediumRectangle : public AdPlacement {
 public:
  HOST_COMPONENT(ShowMediumRectangle)
  using Base = AdPlacement;
  static void describe(host::Describer<ShowMediumRectangle>&) {}
  void on_shown() override;
  void on_hidden() override;
};

// Shows the held interstitial when its panel shows, and asks for the next when it goes.
class Show_Admob_InterstitialAd : public AdPlacement {
 public:
  HOST_COMPONENT(Show_Admob_InterstitialAd)
  using Base = AdPlacement;
  static void describe(host::Describer<Show_Admob_InterstitialAd>&) {}
  void on_shown() override;
  void on_hidden() override;
};

// The menu's free-coins button: cover, load, 7 seconds, show; 1000 coins when the reward comes.
class RewardedVideoAdz : public AdPlacement {
 public:
  HOST_COMPONENT(RewardedVideoAdz)
  using Base = AdPlacement;
  static void describe(host::Describer<RewardedVideoAdz>& d);
  host::Ref<host::GameObject> LoadingPannel;
  void LoadRewarded();
  void ShowRewarded();
  void GiveThousandReward();
};
