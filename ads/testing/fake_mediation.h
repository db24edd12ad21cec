// A stand-in ad service for other modules' tests: it records every request, answers readiness
// as told, and grants, withholds or holds the reward of a rewarded show. Put it on any object of
// the scene (or of the surviving objects) and callers find it as they find the real manager.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ads/mediation_handler.h"

class FakeMediation : public MediationHandler {
 public:
  HOST_COMPONENT(FakeMediation)
  using Base = MediationHandler;
  static void describe(host::Describer<FakeMediation>&) {}

  // What the viewer of a rewarded show does.
  enum class Viewer {
    kEarns,        // the reward arrives in the next frame, as the real service delivers it
    kEarnsAtOnce,  // the reward runs inside ShowRewardedVideo
    kClosesEarly,  // no reward, ever
    kHolds,        // the delegate waits for deliver_reward()
  };
  Viewer viewer = Viewer::kEarns;

  // What the readiness questions answer.
  bool rewarded_ready = true;
  bool interstitial_ready = true;
  bool small_banner_ready = true;
  bool medium_banner_ready = true;

  // Every request in order, by operation name; banner shows carry their anchor:
  // "ShowSmallBanner(0)".
  const std::vector<std::string>& calls() const { return calls_; }
  std::size_t count(std::string_view call) const;
  void clear_calls() { calls_.clear(); }
  // The delegate of the last rewarded show (whatever the viewer did).
  const RewardUserDelegate& last_delegate() const { return last_delegate_; }
  // Runs the delegate of the last rewarded show now (Viewer::kHolds, or again for any viewer).
  void deliver_reward();

  bool IsRewardedAdReady() override;
  bool IsMediumBannerReady() override;
  bool IsSmallBannerReady() override;
  bool IsInterstitialAdReady() override;
  void LoadSmallBanner() override;
  void LoadMediumBanner() override;
  void LoadInterstitial() override;
  void LoadRewardedVideo() override;
  void ShowInterstitial() override;
  void ShowSmallBanner(int pos) override;
  void ShowMediumBanner(int pos) override;
  void HideSmallBannerEvent() override;
  void HideMediumBannerEvent() override;
  void ShowRewardedVideo(RewardUserDelegate _delegate) override;

 private:
  std::vector<std::string> calls_;
  RewardUserDelegate last_delegate_;
};

// For content fixtures that name "FakeMediation".
void register_fake_mediation(host::ClassRegistry& registry);
