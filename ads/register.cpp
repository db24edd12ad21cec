/*
 * Registers the ad components one by one, so a new class needs its own line here. MediationHandler
 * is absent because it is abstract.
 */
#include "ads/register.h"

#include "ads/ad_placements.h"
#include "ads/admob_ads_manager.h"
#include "ads/ads_consent_first_controller.h"
#include "ads/gdprs.h"

void register_ads_components(host::ClassRegistry& registry) {
  registry.add<AdmobAdsManager>();
  registry.add<BannerAdz>();
  registry.add<BannerAdzHide>();
  registry.add<ShowMediumRectangle>();
  registry.add<Show_Admob_InterstitialAd>();
  registry.add<RewardedVideoAdz>();
  registry.add<AdsConsentFirstController>();
  registry.add<GDPRS>();
}
