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
#include <cstdint>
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
// Whether an ad of this format covers the whole screen (all but the two banners).
constexpr bool full_screen(Format format) {
  return format != Format::kBanner && format != Format::kMediumBanner;
}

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
  // Full-screen ads: how long a shown ad stays on the screen, in the host's real time, before it
  // ends by itself (a rewarded video earns its reward at the end, as the viewer chose, then
  // closes). 0: it closes in the answer that opened it. The viewer may close it sooner (close()).
  double on_screen_seconds = 0;
  AdValue paid{"USD", 1000};
};

// One ad the network has on the screen now, as a phone shows it: a banner view that is shown and
// has an ad, or a full-screen ad from its opening to its closing.
struct OnScreenAd {
  std::uint64_t id = 0;  // full-screen ads: what close() takes; banners: 0
  Format format = Format::kBanner;
  std::string ad_unit;
  // Banners: where and how large (density-independent pixels, as resolved on the screen).
  AdPosition position = AdPosition::kTop;
  AdSize size;
  // Full-screen ads: the time on screen left and in all, in seconds; both 0 for an ad that stays
  // until finish_watching() ends it.
  double seconds_left = 0;
  double seconds_total = 0;
  // Rewarded videos: what the network says the viewer earns by watching to the end.
  Reward reward;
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
// "destroy_" followed by "interstitial", "rewarded" or "app_open"; "close_" followed by the same
// when the viewer closes a full-screen ad early (close()).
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
  // What is on the screen now: shown banners first (oldest view first), then full-screen ads in
  // the order they opened. A snapshot, safe to take on the main thread while workers answer;
  // reading it changes nothing.
  std::vector<OnScreenAd> on_screen() const;
  // The viewer closes full-screen ad `id` before its end, through the ad's own close: a rewarded
  // video closed so earns nothing. False when no such ad is on the screen.
  bool close(std::uint64_t id);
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
  // What frame_step does to the full-screen ads: their time on screen runs `seconds` on and those
  // whose time runs out end. A front end that holds the game still under a full-screen ad, as a
  // phone does, calls it in place of a frame.
  void run_on_screen_time(double seconds);

  struct Core;  // what ads and answers share with the network; outlives neither

 private:
  template <class Ad, class Impl>
  void load_full_screen(Format format, const std::string& ad_unit, LoadCallback<Ad> on_loaded);

  std::shared_ptr<Core> core_;
  const host::Time& time_;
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
