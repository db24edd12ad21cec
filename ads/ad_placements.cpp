/*
 * Turns panel show and hide events into calls on one mediation service, and carries a rewarded
 * video through to stored coins. Each on_shown goes through online_service(), which gives null
 * when the service is gone or the device is offline, so the placement then does nothing. The
 * rewarded path runs in a fixed order: LoadRewarded schedules ShowRewarded, which hands over a
 * delegate naming GiveThousandReward, which stores the coins and then updates the menu's label.
 */
#include "ads/ad_placements.h"

#include <string>

#include "common/coins.h"
#include "common/progress_keys.h"
#include "platform/host/widgets.h"
#include "platform/host/world.h"

void AdPlacement::describe(host::Describer<AdPlacement>& d) {
  d.field("mediation", &AdPlacement::mediation);
}

void AdPlacement::on_created() {
  mediation = world().find_component<MediationHandler>();
}

bool AdPlacement::reachable() const {
  return world().device().online();
}

MediationHandler* AdPlacement::online_service() const {
  MediationHandler* m = mediation.try_get();
  return m && reachable() ? m : nullptr;
}

void BannerAdz::on_shown() {
  if (auto* m = online_service()) m->ShowSmallBanner(BannerAnchor::Top);
}

void BannerAdzHide::on_shown() {
  if (auto* m = online_service()) m->hideSmallBanner();
}

// The network is not tested here; AdmobAdsManager::ShowSmallBanner makes that test itself.
void BannerAdzHide::on_hidden() {
  if (auto* m = mediation.try_get()) m->ShowSmallBanner(BannerAnchor::Top);
}

void ShowMediumRectangle::on_shown() {
  if (auto* m = online_service()) m->ShowMediumBanner(BannerAnchor::BottomLeft);
}

// Hiding must work offline too: a banner shown while online would otherwise outlast its panel if
// the network dropped in between.
void ShowMediumRectangle::on_hidden() {
  if (auto* m = mediation.try_get()) m->hideMediumBanner();
}

void Show_Admob_InterstitialAd::on_shown() {
  if (auto* m = online_service()) m->ShowInterstitial();
}

void Show_Admob_InterstitialAd::on_hidden() {
  if (auto* m = online_service()) m->LoadInterstitial();
}

void RewardedVideoAdz::describe(host::Describer<RewardedVideoAdz>& d) {
  d.field("LoadingPannel", &RewardedVideoAdz::LoadingPannel);
  d.op("LoadRewarded", &RewardedVideoAdz::LoadRewarded);
  d.op("ShowRewarded", &RewardedVideoAdz::ShowRewarded);
  d.op("GiveThousandReward", &RewardedVideoAdz::GiveThousandReward);
}

void RewardedVideoAdz::LoadRewarded() {
  LoadingPannel->set_active(true);
  if (auto* m = online_service()) m->LoadRewardedVideo();
  // The wait is fixed and does not depend on the load's answer. It is scheduled offline as well,
  // because ShowRewarded is what takes LoadingPannel down again.
  invoke("ShowRewarded", 7);
}

void RewardedVideoAdz::ShowRewarded() {
  LoadingPannel->set_active(false);
  if (auto* m = online_service()) {
    m->ShowRewardedVideo(RewardUserDelegate(*this, "GiveThousandReward"));
  }
}

namespace {

// The menu controller's coin label. The menu module builds on this one, so it is reached through
// the menu controller's description ("cash"), not its type.
host::Text& menu_cash_label(host::World& world) {
  host::Component* menu = nullptr;
  world.visit([&](host::GameObject& o) {
    if (menu || !o.active_in_hierarchy()) return;
    // The first active and enabled match is kept; the test above skips every later object.
    if (auto* c = o.get_component("Menu_Manager"); c && c->is_active_and_enabled()) menu = c;
  });
  if (!menu) throw host::MissingReference("Menu_Manager.instance");
  const host::FieldInfo* field = menu->class_info().field("cash");
  host::Value value = field ? field->get(*menu) : host::Value();
  host::GameObject* const* label_object = std::get_if<host::GameObject*>(&value.v);
  host::Text* label =
      label_object && *label_object ? (*label_object)->get_component<host::Text>() : nullptr;
  // A missing field, a value that is no object, a null object and an object without a Text all end
  // here as a null label.
  if (!label) throw host::MissingReference("Menu_Manager.cash");
  return *label;
}

}  // namespace

void RewardedVideoAdz::GiveThousandReward() {
  // The coins are stored before the label is looked up, so a missing menu throws without costing
  // the player the reward.
  const int balance = coins::add(world().store(), keys::kCoinsReward, 1000);
  menu_cash_label(world()).text = std::to_string(balance);
}
