// The ad network this build ships: a simulation that behaves like the real service. It answers
// on its own worker threads after a configurable latency (or inside the call, or never), and
// every answer a real network can give is reachable per format: an ad, an error with a message,
// no ad, a show that fails, a viewer who earns the reward or closes early, and the adapter map
// that initialisation reports. Every call that reaches it is recorded, so a test can prove that
// nothing was asked for.
//
// Configure and observe it from the main thread; its answers come from its workers.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads_sdk/mobile_ads.h"
#include "platform/host/world.h"

namespace ads_sdk {

class WorkerPool;

enum class Format { kBanner, kMediumBanner, kInterstitial, kRewarded, kAppOpen };
// "banner", "medium_banner", "interstitial", "rewarded", "app_open"
std::string_view to_string(Format format);

enum class LoadAnswer {
  kFill,   // an ad
  kError,  // a load error with `error_message`
  kNoAd,   // neither an ad nor an error (banners: a load failure saying there was no fill)
  kNever,  // no answer at all
};

struct FormatBehaviour {
  LoadAnswer answer = LoadAnswer::kFill;
  std::string error_message = "Network error.";
  int latency_ms = 0;          // between the call and the answer, on a worker
  bool answer_inline = false;  // answer inside the load call, on the caller's thread
  bool show_fails = false;
  std::string show_error_message = "The ad failed to show.";
  bool viewer_earns_reward = true;  // rewarded: false closes the video before the reward
  bool viewer_clicks = false;
  // Rewarded: the viewer is still watching after the impression; finish_watching() ends it.
  bool viewer_keeps_watching = false;
  AdValue paid{"USD", 1000};
};

struct InitBehaviour {
  // The SDK's own network ready, no partners.
  AdapterMap adapters{{"sim.ads.MobileAds", {AdapterState::kReady, "Ready"}}};
  int latency_ms = 0;
  bool answer_inline = false;
  bool never = false;
};

// One call that reached the network: "initialize", "create_banner", "load_banner",
// "show_banner", "hide_banner", "set_banner_position", "destroy_banner", and "load_", "show_",
// "destroy_" followed by "interstitial", "rewarded" or "app_open".
struct Request {
  std::string kind;
  std::string ad_unit;
};

class SimulatedAdNetwork final : public MobileAds, public host::System {
 public:
  explicit SimulatedAdNetwork(host::World& world);
  ~SimulatedAdNetwork() override;

  FormatBehaviour& behaviour(Format format);
  InitBehaviour& init_behaviour() { return init_; }
  // How many workers answer (3 to begin with). Waits for the running answers first.
  void set_worker_threads(int threads);
  int worker_threads() const;
  // On (the default): answers asked for wait until the next frame step, which hands them to the
  // workers and waits until they are given (after their latency); the main thread takes them at
  // the start of the frame after. So a headless run sees each answer in the same frame every
  // time: asked for before a frame's step (component starts, physics), in the next frame; asked
  // for after it (delayed calls, sequences, a press between frames), in the frame after that.
  // Off: answers race the frames, as on a device.
  void set_settle_each_frame(bool on);
  bool settle_each_frame() const { return settle_each_frame_; }
  void set_current_orientation(ScreenOrientation o) { orientation_ = o; }
  // Screen width in each orientation, for banners sized to the screen.
  void set_screen_widths(int landscape, int portrait);
  int screen_width(ScreenOrientation o) const;

  std::vector<Request> requests() const;
  std::size_t count(std::string_view kind) const;
  void clear_requests();
  // Blocks until every answer that will come has been given (never-answering calls aside).
  void wait_idle();
  // Rewarded videos whose viewer keeps watching: ends the oldest one's watch.
  std::size_t watching() const;
  void finish_watching(bool earned);
  // Every banner view created so far, oldest first.
  std::vector<std::shared_ptr<BannerView>> banners() const;
  WorkerPool& workers();

  void initialize(std::function<void(const AdapterMap&)> on_done) override;
  std::shared_ptr<BannerView> create_banner(const std::string& ad_unit, AdSize size,
                                            AdPosition position) override;
  void load_interstitial(const std::string& ad_unit, const AdRequest& request,
                         LoadCallback<InterstitialAd> on_loaded) override;
  void load_rewarded(const std::string& ad_unit, const AdRequest& request,
                     LoadCallback<RewardedAd> on_loaded) override;
  void load_app_open(const std::string& ad_unit, ScreenOrientation orientation,
                     const AdRequest& request, LoadCallback<AppOpenAd> on_loaded) override;
  ScreenOrientation current_orientation() const override { return orientation_; }
  MainThreadExecutor& executor() override { return executor_; }

  void frame_step(double dt) override;

  struct Core;  // what ads and answers share with the network; outlives neither

 private:
  template <class Ad, class Impl>
  void load_full_screen(Format format, const std::string& ad_unit, LoadCallback<Ad> on_loaded);

  std::shared_ptr<Core> core_;
  InitBehaviour init_;
  MainThreadExecutor executor_;
  ScreenOrientation orientation_ = ScreenOrientation::kLandscapeLeft;
  int landscape_width_ = 915;
  int portrait_width_ = 412;
  bool settle_each_frame_ = true;
};

// The world's simulated network, for tests and scenarios to configure.
SimulatedAdNetwork& simulated_network(host::World& world);

}  // namespace ads_sdk
