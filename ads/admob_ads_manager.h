// The one ad service of the game: it starts the advertising SDK, switches itself on when the SDK
// reports its own network ready, and loads and shows the small and medium banners, the
// interstitial, the rewarded video and the app-open ad.
//
// The SDK answers on its own threads. Every answer is handed to the main thread (capturing only
// weak handles) before it touches a status, a flag, an ad slot or game state, so an answer for a
// manager that is gone is dropped. Events of an ad the manager no longer holds are dropped too:
// a late "closed" of a replaced interstitial must not undo the load that replaced it.
//
// Consent: the game asks for consent and must not request ads without it. The SDK is started,
// and every load and show test passes, only while "ConsentAd" is not 0. On a first run the
// start-up happens when the player accepts (OnConsentGiven, called by the first scene); after a
// withdrawal no further load or show request goes out.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "ads/mediation_handler.h"
#include "platform/ads_sdk/mobile_ads.h"
#include "platform/host/describe.h"
#include "platform/host/world.h"

// Six ad unit texts, set on the manager's object. In content: a list of the six, in this order.
struct AdmobId {
  std::string ADMOB_APP_ID;
  std::string ADMOB_BANNER_AD_ID;
  std::string ADMOB_MEDIUMBANNER_AD_ID;
  std::string ADMOB_INTERTITIAL_AD_ID;
  std::string ADMOB_REWARDED_AD_ID;
  std::string ADMOB_AppOpen_AD_ID;
};

class AdmobAdsManager : public MediationHandler {
 public:
  HOST_COMPONENT(AdmobAdsManager)
  using Base = MediationHandler;
  static void describe(host::Describer<AdmobAdsManager>& d);

  enum BannerSize : int { Small = 0, Smart = 1, LeaderBoard = 2, Adaptive = 3 };

  AdmobAdsManager();

  static inline host::Ref<AdmobAdsManager> Instance;
  bool enableTestAds = false;
  bool enableRewardedAds = false;
  bool firstTime = false;
  ads_sdk::AdPosition bannerPos = ads_sdk::AdPosition::kTop;
  ads_sdk::AdPosition mediumBannerPos = ads_sdk::AdPosition::kBottomLeft;
  BannerSize _BannerSize = Small;
  std::optional<ads_sdk::AdSize> bannerSize;
  // Records, not copies: ADMOB_ID is the very record one of the first and third refers to.
  std::shared_ptr<AdmobId> AndroidAdmob_ID;
  std::shared_ptr<AdmobId> IosAndroid_ID;
  std::shared_ptr<AdmobId> TestAdmob_ID;
  std::shared_ptr<AdmobId> ADMOB_ID;
  bool isAdmobInitialized = false;
  bool isAdmobBannerInitialized = false;
  std::shared_ptr<ads_sdk::BannerView> banner;
  static inline bool isSmallBannerLoaded = false;
  std::shared_ptr<ads_sdk::BannerView> mediumbanner;
  static inline bool isMediumBannerLoaded = false;
  std::shared_ptr<ads_sdk::InterstitialAd> interstitialAd;
  std::shared_ptr<ads_sdk::RewardedAd> rewardedAd;
  static inline RewardUserDelegate NotifyReward;
  std::shared_ptr<ads_sdk::FullScreenAd> rewardedInterstitialAd;  // nothing uses it
  std::shared_ptr<ads_sdk::AppOpenAd> appOpenAd;
  double APPOPEN_TIMEOUT = 0;    // seconds: 4 hours, from construction
  double appOpenExpireTime = 0;  // the device's local time, seconds since the epoch

  // Back to what a fresh process starts with: no instance, flags false, no delegate, statuses
  // NotLoaded, ads off. Tests run many "processes" in one.
  static void reset_process_state();

  void on_created() override;
  void on_start() override;

  // Set-up.
  void initAdmob();
  void Init();
  void OnInitialized(const ads_sdk::AdapterMap& statuses);
  void MediationAdapterConsent(const std::string& AdapterClassname);
  ads_sdk::AdRequest CreateAdRequest();
  // The player has just accepted the consent dialog: start the SDK if it is not started yet.
  void OnConsentGiven();
  bool sdk_started() const { return sdk_started_; }

  // The shared tests.
  bool ready_test() const;
  bool banner_ready_test() const;
  bool ads_switch() const;
  bool network_test() const;
  bool consent_given() const;

  // Banners.
  bool IsSmallBannerReady() override;
  bool IsMediumBannerReady() override;
  void LoadSmallBanner() override;
  void LoadMediumBanner() override;
  void LoadBannerAd(const std::string& ID);
  void LoadMediumBannerAd(const std::string& ID);
  void ShowSmallBanner(int position) override;
  void ShowMediumBanner(int position) override;
  void HideSmallBannerEvent() override;
  void HideMediumBannerEvent() override;
  void DestroyBannerAd();
  void DestroyMediumBannerAd();
  bool IsBannerAdAvailable() const { return banner != nullptr; }
  bool IsMediumBannerAdAvailable() const { return mediumbanner != nullptr; }

  // Interstitial.
  bool IsInterstitialAdReady() override;
  void LoadInterstitial() override;
  void LoadInterAd(const std::string& ID);
  void ShowInterstitial() override;
  void DestroyInterstitialAd();
  bool IsInterstitialAdAvailable() { return IsInterstitialAdReady(); }

  // Rewarded video.
  bool IsRewardedAdReady() override;
  void LoadRewardedVideo() override;
  void LoadRewardedAd(const std::string& ID);
  void ShowRewardedVideo(RewardUserDelegate _delegate) override;
  void ShowRewardedAd();
  void GiveReward();
  void DestroyRewardedlAd();
  bool IsRewardedAdAvailable() { return IsRewardedAdReady(); }

  // App-open ad.
  void LoadAppOpenAd();
  void LoadOpenAd(const std::string& ID);
  bool IsAppOpenAdAvailable() const;
  void ShowAppOpenAd();
  void DestroyAppOpenAd();
  void OnAppStateChanged(ads_sdk::AppState state);

 private:
  ads_sdk::MobileAds& sdk();
  void log(const std::string& line);
  void paid_line(const std::string& message, const ads_sdk::AdValue& value);

  // Wraps a handler so that, called on any thread, it runs on the main thread with this manager
  // (if it is still alive) as its first argument. Only weak handles cross threads.
  template <class F>
  auto on_main(const char* what, F handler) {
    host::Ref<AdmobAdsManager> self(this);
    host::MainThreadQueue* queue = &world().main_thread();
    return [self, queue, what, handler](auto... args) {
      queue->post([self, what, handler, args...] {
        AdmobAdsManager* m = self.try_get();
        if (!m) return;  // the manager is gone: nothing left to tell
        m->world().guarded(m, what, [&] { handler(*m, args...); });
      });
    };
  }

  // Handlers of a new banner view; results of a view the manager no longer holds are dropped.
  ads_sdk::BannerEvents banner_events(bool small, const ads_sdk::BannerView* view);
  void on_interstitial_loaded(std::shared_ptr<ads_sdk::InterstitialAd> ad,
                              std::optional<ads_sdk::AdError> error);
  void on_rewarded_loaded(std::shared_ptr<ads_sdk::RewardedAd> ad,
                          std::optional<ads_sdk::AdError> error);
  void on_app_open_loaded(std::shared_ptr<ads_sdk::AppOpenAd> ad,
                          std::optional<ads_sdk::AdError> error);
  void on_reward_earned();

  bool sdk_started_ = false;
  // The app-open ad has no status field; this keeps a second start-up pass from loading it twice.
  bool app_open_loading_ = false;
};

// Content codecs: a record is a list of six texts; the size and anchors are their integer codes.
namespace host {
template <>
struct Codec<std::shared_ptr<AdmobId>> {
  static constexpr const char* kType = "AdmobId";
  static Value to(const std::shared_ptr<AdmobId>& id);
  static std::optional<std::string> from(std::shared_ptr<AdmobId>& out, const Value& v);
};

template <class E, int kMax>
struct IntCodeCodec {
  static constexpr const char* kType = "int";
  static Value to(E e) { return static_cast<int>(e); }
  static std::optional<std::string> from(E& out, const Value& v) {
    int code = 0;
    if (auto e = Codec<int>::from(code, v)) return e;
    if (code < 0 || code > kMax) {
      return "expected a code from 0 to " + std::to_string(kMax) + ", got " + v.to_string();
    }
    out = static_cast<E>(code);
    return std::nullopt;
  }
};
template <>
struct Codec<AdmobAdsManager::BannerSize> : IntCodeCodec<AdmobAdsManager::BannerSize, 3> {};
template <>
struct Codec<ads_sdk::AdPosition> : IntCodeCodec<ads_sdk::AdPosition, 6> {};
}  // namespace host
