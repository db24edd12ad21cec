// The advertising SDK as the game uses it: initialisation with the adapter map, banner views,
// interstitial, rewarded and app-open loads with their load callbacks, the per-format events, the
// reward callback, and a main-thread executor.
//
// Threads: like the real services, an SDK reports load results, ad events and earned rewards on
// threads of its own, and may even answer inside the call that asked. Every callback below may
// run on any thread; the caller hands it to the main thread before touching game state. Calls
// into the SDK are made from the host's main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {
class MainThreadQueue;
class World;
}  // namespace host

namespace ads_sdk {

struct AdError {
  std::string message;
  const std::string& get_message() const { return message; }
};

// The revenue the SDK reports for one ad, in micro units of `currency_code`.
struct AdValue {
  std::string currency_code;
  std::int64_t value = 0;
};

// What the SDK says the viewer earned; the game ignores it.
struct Reward {
  std::string type;
  double amount = 0;
};

// An ad request. The game sends them empty: no keywords, extras or targeting.
struct AdRequest {};

// The seven banner anchors.
enum class AdPosition : int {
  kTop = 0,
  kBottom = 1,
  kTopLeft = 2,
  kTopRight = 3,
  kBottomLeft = 4,
  kBottomRight = 5,
  kCenter = 6,
};

enum class ScreenOrientation { kPortrait, kLandscapeLeft, kLandscapeRight };

struct AdSize {
  static constexpr int kFullWidth = -1;  // as wide as the screen
  enum class Kind { kFixed, kSmart, kAnchoredAdaptive };
  Kind kind = Kind::kFixed;
  int width = 0;
  int height = 0;
  ScreenOrientation orientation = ScreenOrientation::kLandscapeLeft;  // adaptive sizes only

  static AdSize banner() { return {Kind::kFixed, 320, 50}; }
  static AdSize medium_rectangle() { return {Kind::kFixed, 300, 250}; }
  static AdSize leaderboard() { return {Kind::kFixed, 728, 90}; }
  // The smart banner has no width or height of its own; the SDK sizes it to the screen.
  static AdSize smart_banner() { return {Kind::kSmart, 0, 0}; }
  static AdSize anchored_adaptive(int width, ScreenOrientation o) {
    return {Kind::kAnchoredAdaptive, width, 0, o};
  }
  bool operator==(const AdSize&) const = default;
};

enum class AdapterState { kNotReady = 0, kReady = 1 };
struct AdapterStatus {
  AdapterState state = AdapterState::kNotReady;
  std::string description;
};
// Adapter name to status, in the SDK's own order.
using AdapterMap = std::vector<std::pair<std::string, AdapterStatus>>;

// The part of an adapter's name under which the SDK reports its own ad network, as opposed to
// the mediation partners.
inline constexpr std::string_view kOwnNetworkName = "MobileAds";

enum class AppState { kBackground = 0, kForeground = 1 };
// The state's name as the SDK spells it: "Background", "Foreground".
std::string to_string(AppState state);

// Handlers of a full-screen ad. Any may be empty. They run on the SDK's threads.
struct FullScreenEvents {
  std::function<void()> on_opened;
  std::function<void()> on_closed;
  std::function<void()> on_impression;
  std::function<void()> on_clicked;
  std::function<void(const AdError&)> on_failed_to_show;
  std::function<void(const AdValue&)> on_paid;
};

struct BannerEvents {
  std::function<void()> on_loaded;
  std::function<void(const AdError&)> on_load_failed;
  std::function<void()> on_impression;
  std::function<void()> on_clicked;
  std::function<void()> on_opened;
  std::function<void()> on_closed;
  std::function<void(const AdValue&)> on_paid;
};

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  // False once the ad has been shown (or a show was tried) and after destroy.
  virtual bool can_show() const = 0;
  virtual void destroy() = 0;
  virtual bool destroyed() const = 0;
  virtual void set_events(FullScreenEvents events) = 0;
  virtual const std::string& ad_unit() const = 0;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  // `on_earned` runs each time the viewer earns the reward.
  virtual void show(std::function<void(const Reward&)> on_earned) = 0;
};

class AppOpenAd : public FullScreenAd {
 public:
  virtual void show() = 0;
};

// A banner view: created hidden-or-shown as the SDK likes, loaded with a request, then shown,
// hidden and moved on request. A view whose load failed can still be shown (it stays empty).
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void set_events(BannerEvents events) = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void set_position(AdPosition position) = 0;
  virtual void destroy() = 0;

  virtual bool visible() const = 0;
  virtual AdPosition position() const = 0;
  virtual AdSize size() const = 0;  // as resolved on the screen
  virtual bool destroyed() const = 0;
  virtual const std::string& ad_unit() const = 0;
};

// The ad, or an error, or neither (the network had no ad).
template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

// Runs actions on the host's main thread during its next frame update.
class MainThreadExecutor {
 public:
  explicit MainThreadExecutor(host::MainThreadQueue& queue) : queue_(queue) {}
  void execute_in_update(std::function<void()> action);

 private:
  host::MainThreadQueue& queue_;
};

class MobileAds {
 public:
  virtual ~MobileAds() = default;
  // Starts the SDK; `on_done` runs once with the status of every adapter.
  virtual void initialize(std::function<void(const AdapterMap&)> on_done) = 0;
  virtual std::shared_ptr<BannerView> create_banner(const std::string& ad_unit, AdSize size,
                                                    AdPosition position) = 0;
  virtual void load_interstitial(const std::string& ad_unit, const AdRequest& request,
                                 LoadCallback<InterstitialAd> on_loaded) = 0;
  virtual void load_rewarded(const std::string& ad_unit, const AdRequest& request,
                             LoadCallback<RewardedAd> on_loaded) = 0;
  virtual void load_app_open(const std::string& ad_unit, ScreenOrientation orientation,
                             const AdRequest& request, LoadCallback<AppOpenAd> on_loaded) = 0;
  virtual ScreenOrientation current_orientation() const = 0;
  virtual MainThreadExecutor& executor() = 0;
};

// The SDK this build ships for the world: the simulated ad network (simulated_network.h).
MobileAds& mobile_ads(host::World& world);

}  // namespace ads_sdk
