#include "ads/mediation_handler.h"

#include "platform/host/world.h"

// One per world, owned by the world's services: a delegate keeps it weakly, so a delegate that
// outlives its world (the reward slot is process-wide) finds it expired instead of dangling.
struct MediationHandler::RewardUserDelegate::WorldLink
    : std::enable_shared_from_this<MediationHandler::RewardUserDelegate::WorldLink> {
  explicit WorldLink(host::World& w) : world(w) {}
  host::World& world;
};

void MediationHandler::describe(host::Describer<MediationHandler>& d) {
  // Every operation a button, a delayed call or a scenario may name; the rewarded show needs a
  // delegate and is reached from code only.
  d.op("LoadSmallBanner", &MediationHandler::LoadSmallBanner);
  d.op("LoadMediumBanner", &MediationHandler::LoadMediumBanner);
  d.op("LoadInterstitial", &MediationHandler::LoadInterstitial);
  d.op("LoadRewardedVideo", &MediationHandler::LoadRewardedVideo);
  d.op("ShowInterstitial", &MediationHandler::ShowInterstitial);
  d.op("ShowSmallBanner", &MediationHandler::ShowSmallBanner);
  d.op("ShowMediumBanner", &MediationHandler::ShowMediumBanner);
  d.op("HideSmallBannerEvent", &MediationHandler::HideSmallBannerEvent);
  d.op("HideMediumBannerEvent", &MediationHandler::HideMediumBannerEvent);
  d.op("ShowSbanner", &MediationHandler::ShowSbanner);
  d.op("ShowMbanner", &MediationHandler::ShowMbanner);
  d.op("hideSmallBanner", &MediationHandler::hideSmallBanner);
  d.op("hideMediumBanner", &MediationHandler::hideMediumBanner);
}

void MediationHandler::reset_statuses() {
  iAdStatus = AdLoadingStatus::NotLoaded;
  smallBannerStatus = AdLoadingStatus::NotLoaded;
  smallAdaptiveBannerStatus = AdLoadingStatus::NotLoaded;
  smallSmartBannerStatus = AdLoadingStatus::NotLoaded;
  mediumBannerStatus = AdLoadingStatus::NotLoaded;
  vAdStatus = AdLoadingStatus::NotLoaded;
  rAdStatus = AdLoadingStatus::NotLoaded;
  riAdStatus = AdLoadingStatus::NotLoaded;
  adsStatus = AdType::NoAds;
}

MediationHandler::RewardUserDelegate::RewardUserDelegate(host::Component& target,
                                                         std::string operation)
    : target_(&target),
      operation_(std::move(operation)),
      class_name_(target.type_name()),
      world_(target.world().service<WorldLink>().weak_from_this()),
      bound_(true) {
  target_.set_field_name("RewardUserDelegate target");
}

void MediationHandler::RewardUserDelegate::operator()() const {
  if (!bound_) return;
  host::Component* target = target_.try_get();
  if (!target) {
    // The offer's scene is gone; the reward has nowhere to go. Only say so.
    if (auto link = world_.lock()) {
      link->world.log().error("RewardUserDelegate: " + class_name_ + "." + operation_ +
                              " is gone; the reward was not given");
    }
    return;
  }
  host::World& w = target->world();
  w.guarded(target, operation_, [&] { target->call(operation_); });
}
