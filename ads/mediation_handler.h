// The one ad service every caller talks to. Callers look up the single active component of this
// type when their object is created, keep the handle, and test it before every call.
#pragma once

#include <memory>
#include <string>

#include "platform/host/describe.h"
#include "platform/host/ref.h"

namespace host {
class World;
}

// Where one format's loading stands.
enum class AdLoadingStatus : int { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };

// The process-wide ads switch.
enum class AdType : int { NoAds = 0, Ads = 1 };

// The SDK's banner anchor codes, as passed to the two banner show operations.
namespace BannerAnchor {
inline constexpr int Top = 0;
inline constexpr int Bottom = 1;
inline constexpr int TopLeft = 2;
inline constexpr int TopRight = 3;
inline constexpr int BottomLeft = 4;
inline constexpr int BottomRight = 5;
inline constexpr int Center = 6;
}  // namespace BannerAnchor

class MediationHandler : public host::Component {
 public:
  HOST_COMPONENT(MediationHandler)
  static void describe(host::Describer<MediationHandler>& d);

  // A reward operation of some component, held weakly: the reward may arrive after the scene
  // that offered it is gone, and then it must neither crash nor reach a dead component. Invoking
  // it with its component gone writes one error line and does nothing else.
  class RewardUserDelegate {
   public:
    RewardUserDelegate() = default;
    RewardUserDelegate(host::Component& target, std::string operation);

    // Runs the operation on the main thread's behalf; errors inside it are logged by the host's
    // guard with the target's class, and never escape.
    void operator()() const;
    void Invoke() const { (*this)(); }

    // True when bound at all (the target may be gone since).
    explicit operator bool() const { return bound_; }
    bool target_alive() const { return target_.valid(); }
    const std::string& operation() const { return operation_; }
    const std::string& target_class() const { return class_name_; }

   private:
    struct WorldLink;  // lets a delegate reach its world's log without outliving the world
    host::Ref<host::Component> target_;
    std::string operation_;
    std::string class_name_;
    std::weak_ptr<WorldLink> world_;
    bool bound_ = false;
  };

  // Loading states, process-wide, never stored.
  static inline AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus smallBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus smallAdaptiveBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus smallSmartBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus mediumBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus vAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus rAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus riAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdType adsStatus = AdType::NoAds;

  // Back to the values a fresh process starts with (tests run many "processes" in one).
  static void reset_statuses();

  virtual bool IsRewardedAdReady() = 0;
  virtual bool IsMediumBannerReady() = 0;
  virtual bool IsSmallBannerReady() = 0;
  virtual bool IsInterstitialAdReady() = 0;
  virtual void LoadSmallBanner() = 0;
  virtual void LoadMediumBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowSmallBanner(int pos) = 0;
  virtual void ShowMediumBanner(int pos) = 0;
  virtual void HideSmallBannerEvent() = 0;
  virtual void HideMediumBannerEvent() = 0;
  virtual void ShowRewardedVideo(RewardUserDelegate _delegate) = 0;

  void ShowSbanner(int pos) { ShowSmallBanner(pos); }
  void ShowMbanner(int pos) { ShowMediumBanner(pos); }
  void hideSmallBanner() { HideSmallBannerEvent(); }
  void hideMediumBanner() { HideMediumBannerEvent(); }
};

using RewardUserDelegate = MediationHandler::RewardUserDelegate;
