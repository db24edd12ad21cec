/*
 * Answers the ad interface from public flags and writes the load, show and hide requests into one
 * list in call order; readiness questions leave no entry. A rewarded show also keeps its delegate,
 * and the viewer setting decides whether and when it runs. Requests do not change the readiness
 * flags, so a test sets those itself.
 */
#include "ads/testing/fake_mediation.h"

#include <algorithm>

#include "platform/host/world.h"

// Compares the whole text: after ShowSmallBanner(1), "ShowSmallBanner(1)" is counted and
// "ShowSmallBanner" is not.
std::size_t FakeMediation::count(std::string_view call) const {
  return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
}

void FakeMediation::deliver_reward() {
  // Before the first rewarded show the delegate is unbound and this does nothing.
  last_delegate_();
}

bool FakeMediation::IsRewardedAdReady() {
  return rewarded_ready;
}
bool FakeMediation::IsMediumBannerReady() {
  return medium_banner_ready;
}
bool FakeMediation::IsSmallBannerReady() {
  return small_banner_ready;
}
bool FakeMediation::IsInterstitialAdReady() {
  return interstitial_ready;
}
void FakeMediation::LoadSmallBanner() {
  calls_.emplace_back("LoadSmallBanner");
}
void FakeMediation::LoadMediumBanner() {
  calls_.emplace_back("LoadMediumBanner");
}
void FakeMediation::LoadInterstitial() {
  calls_.emplace_back("LoadInterstitial");
}
void FakeMediation::LoadRewardedVideo() {
  calls_.emplace_back("LoadRewardedVideo");
}
void FakeMediation::ShowInterstitial() {
  calls_.emplace_back("ShowInterstitial");
}
void FakeMediation::ShowSmallBanner(int pos) {
  calls_.push_back("ShowSmallBanner(" + std::to_string(pos) + ")");
}
void FakeMediation::ShowMediumBanner(int pos) {
  calls_.push_back("ShowMediumBanner(" + std::to_string(pos) + ")");
}
void FakeMediation::HideSmallBannerEvent() {
  calls_.emplace_back("HideSmallBannerEvent");
}
void FakeMediation::HideMediumBannerEvent() {
  calls_.emplace_back("HideMediumBannerEvent");
}

void FakeMediation::ShowRewardedVideo(RewardUserDelegate _delegate) {
  calls_.emplace_back("ShowRewardedVideo");
  // Copied because the parameter is used again below, and stored before the readiness test, so a
  // refused show also leaves its delegate for deliver_reward.
  last_delegate_ = _delegate;
  if (!rewarded_ready) return;
  switch (viewer) {
    case Viewer::kEarns:
      // The delegate holds its target weakly, so a reward for an offer that is gone by the next
      // frame is harmless here as with the real service.
      world().main_thread().post([d = std::move(_delegate)] { d(); });
      break;
    case Viewer::kEarnsAtOnce:
      // The reward runs before this call returns, so the caller must be ready for it when it asks.
      _delegate();
      break;
    case Viewer::kClosesEarly:
    case Viewer::kHolds:
      break;
  }
}

void register_fake_mediation(host::ClassRegistry& registry) {
  registry.add<FakeMediation>();
}
