/*
 * Simulates an ad network inside the process. Loads and shows are recorded as requests, look up
 * the behaviour configured for their format, and pass a callback to Core::answer, which runs it at
 * once, holds it for the next frame step or posts it to the worker pool. Full-screen ads with time
 * on screen wait in Core::shown until frame time, finish_watching() or close() takes them off and
 * queues their ending. Core's mutex guards requests, banners and shown ads; behaviours, held
 * answers and the pool have no lock and belong to the main thread. Ads and views refer to Core
 * weakly.
 */
#include "platform/ads_sdk/simulated_network.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

#include "platform/ads_sdk/worker_pool.h"

namespace ads_sdk {

std::string to_string(AppState state) {
  return state == AppState::kForeground ? "Foreground" : "Background";
}

void MainThreadExecutor::execute_in_update(std::function<void()> action) {
  queue_.post(std::move(action));
}

MobileAds& mobile_ads(host::World& world) {
  return simulated_network(world);
}

SimulatedAdNetwork& simulated_network(host::World& world) {
  return world.service<SimulatedAdNetwork>();
}

// These names also form the tails of request kinds such as "load_rewarded", so changing one
// changes what count() matches.
std::string_view to_string(Format format) {
  switch (format) {
    case Format::kBanner:
      return "banner";
    case Format::kMediumBanner:
      return "medium_banner";
    case Format::kInterstitial:
      return "interstitial";
    case Format::kRewarded:
      return "rewarded";
    case Format::kAppOpen:
      return "app_open";
  }
  return "unknown";
}

namespace {
constexpr const char* kNoFill = "No fill.";
// What every rewarded video of the simulation says the viewer earns.
Reward video_reward() {
  return {"coins", 10};
}
}  // namespace

struct SimulatedAdNetwork::Core {
  // Null once the network's destructor has stopped the workers; answer() and release() test for
  // that and drop the callback.
  std::unique_ptr<WorkerPool> pool = std::make_unique<WorkerPool>(3);

  mutable std::mutex mutex;
  std::vector<Request> requests;
  std::vector<std::shared_ptr<BannerView>> banners;
  // The full-screen ads on the screen, in the order they opened. One whose time on screen is
  // set ends when the main thread's frame steps have counted it down; one without stays until
  // finish_watching() or close() ends it.
  struct Shown {
    // Starts at 1 because next_id is raised before use. That leaves 0 free to mean "the oldest
    // untimed ad" in take_off_screen() and "a banner" in OnScreenAd.
    std::uint64_t id = 0;
    Format format = Format::kInterstitial;
    std::string unit;
    // Seconds; both stay 0 for an ad that is not timed.
    double left = 0, total = 0;
    bool timed = false;
    Reward reward;
    std::function<void()> finish;  // at its end: the reward as the viewer chose, then closed
    std::function<void()> closed;  // closed by the viewer before the end
  };
  std::vector<Shown> shown;
  std::uint64_t next_id = 0;

  // Puts an opened ad on the screen; any thread.
  void put_on_screen(Shown s) {
    std::lock_guard lock(mutex);
    // The id is given under the same lock as the append, so ids rise along the list and its front
    // is the ad that opened first.
    s.id = ++next_id;
    shown.push_back(std::move(s));
  }
  // Takes ad `id` (or, with 0, the oldest that stays until finished) off the screen.
  std::optional<Shown> take_off_screen(std::uint64_t id) {
    // Finding and removing happen under one lock, so an ad is handed out once: a second close() of
    // the same id, or one that comes after its time ran out, finds nothing and its ending cannot
    // run twice.
    std::lock_guard lock(mutex);
    // With 0, timed ads are passed over: in a list of 1 (timed), 2 (untimed) and 3 (untimed), ad 2
    // is taken.
    auto it = std::find_if(shown.begin(), shown.end(),
                           [id](const Shown& s) { return id == 0 ? !s.timed : s.id == id; });
    if (it == shown.end()) return std::nullopt;
    Shown s = std::move(*it);
    shown.erase(it);
    return s;
  }

  // Main thread only: configured there, read there when a call comes in.
  FormatBehaviour behaviours[5];

  void record(std::string kind, const std::string& unit) {
    std::lock_guard lock(mutex);
    requests.push_back({std::move(kind), unit});
  }
  // While answers settle at frame steps, an answer asked for waits here until the next frame
  // step hands it to the workers. Without the wait, one asked for after that frame's step (by a
  // delayed call, a sequence, a press between frames) raced the next frame's hand-over and
  // landed one frame or two frames later from run to run.
  bool hold = true;
  // Latency in milliseconds and the callback. The latency starts to count when release() posts the
  // entry, not when the answer was asked for.
  std::vector<std::pair<int, std::function<void()>>> held;

  // Main thread only (the pool is replaced there).
  void answer(const FormatBehaviour& b, std::function<void()> fn) {
    // Inline wins over holding and ignores the latency. The callback then runs inside the caller's
    // own call, so callers must not hold a mutex here that the callback could need.
    if (b.answer_inline) {
      fn();
    } else if (hold) {
      held.emplace_back(b.latency_ms, std::move(fn));
    } else if (pool) {
      pool->post_after(std::chrono::milliseconds(b.latency_ms), std::move(fn));
    }
  }
  void release() {
    auto due = std::move(held);
    held.clear();
    for (auto& [ms, fn] : due) {
      // Entries of equal latency are posted in the order they were asked for and fall due in that
      // order, though several workers may then run them side by side.
      if (pool) pool->post_after(std::chrono::milliseconds(ms), std::move(fn));
    }
  }
};

namespace {

using Core = SimulatedAdNetwork::Core;

// A full-screen ad of the simulation. Events are read under the lock and called outside it.
template <class Base>
class SimFullScreen : public Base {
 public:
  SimFullScreen(std::weak_ptr<Core> core, std::string unit, Format format)
      : core_(std::move(core)), unit_(std::move(unit)), format_(format) {}

  bool can_show() const override {
    std::lock_guard lock(mutex_);
    // False from the first show attempt on, even when that attempt failed.
    return !shown_ && !destroyed_;
  }
  void destroy() override {
    // Recorded before mutex_ is taken, so the ad's lock and Core's lock are not held together.
    record("destroy_");
    std::lock_guard lock(mutex_);
    // Silences answers still on their way: events() gives an empty set from here on, and the
    // reward is withheld.
    destroyed_ = true;
  }
  bool destroyed() const override {
    std::lock_guard lock(mutex_);
    return destroyed_;
  }
  void set_events(FullScreenEvents events) override {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
  }
  const std::string& ad_unit() const override { return unit_; }

 protected:
  // Returns a copy, so a handler can call destroy() or set_events() on the same ad without
  // blocking on mutex_.
  FullScreenEvents events() const {
    std::lock_guard lock(mutex_);
    return destroyed_ ? FullScreenEvents{} : events_;
  }
  void record(const char* prefix) {
    if (auto core = core_.lock()) core->record(prefix + std::string(to_string(format_)), unit_);
  }

  // The show as the viewer lives it. `on_earned` is for rewarded videos only.
  void start_show(std::shared_ptr<SimFullScreen> self,
                  std::function<void(const Reward&)> on_earned) {
    // Recorded before the checks, so a show that is refused still counts as a request.
    record("show_");
    auto core = core_.lock();
    if (!core) return;
    bool showable;
    {
      // Test and set under one lock: of two shows that race, just one finds the ad showable.
      std::lock_guard lock(mutex_);
      showable = !shown_ && !destroyed_;
      shown_ = true;  // shown or tried: never again
    }
    // Copied on the calling thread, so a change to the configuration after this call does not
    // affect this show's answer.
    const FormatBehaviour b = core->behaviours[static_cast<int>(format_)];
    if (!showable || b.show_fails) {
      // A destroyed ad also gets the "already been shown" text, but nobody hears it, since
      // events() is empty by then.
      std::string message = showable ? b.show_error_message : "The ad has already been shown.";
      core->answer(b, [self, message] {
        if (auto f = self->events().on_failed_to_show) f(AdError{message});
      });
      return;
    }
    // Weak because the callback may wait in Core::held, where a strong reference would make Core
    // keep itself alive.
    std::weak_ptr<Core> weak_core = core_;
    // Capturing `self` keeps the ad alive until its answer has run, even if the caller lets go of
    // it right after show().
    core->answer(b, [self, b, on_earned, weak_core] {
      // One snapshot serves the opening events. Closing reads the events again, because by then
      // handlers may have been replaced or the ad destroyed.
      auto ev = self->events();
      if (ev.on_opened) ev.on_opened();
      if (ev.on_impression) ev.on_impression();
      if (b.viewer_clicks && ev.on_clicked) ev.on_clicked();
      if (ev.on_paid) ev.on_paid(b.paid);
      auto earn = [self, on_earned] {
        if (on_earned && !self->destroyed()) on_earned(video_reward());
      };
      auto close = [self] {
        if (auto f = self->events().on_closed) f();
      };
      const bool earns = on_earned && b.viewer_earns_reward;
      // Both flags need `on_earned`, so they stay false for interstitials and app-open ads, which
      // pass null. Keeping on watching outranks a set time: with viewer_keeps_watching and
      // on_screen_seconds of 30, the ad is untimed and left and total are 0.
      const bool until_finished = on_earned && b.viewer_keeps_watching;
      if (until_finished || b.on_screen_seconds > 0) {
        Core::Shown s;
        s.format = self->format_;
        s.unit = self->unit_;
        s.timed = !until_finished;
        s.left = s.total = s.timed ? b.on_screen_seconds : 0;
        if (on_earned) s.reward = video_reward();
        // An untimed video always earns here, because finish_watching(false) runs `closed`
        // instead. A timed one earns only if viewer_earns_reward was set when it was shown.
        s.finish = [earn, close, earns, until_finished] {
          if (earns || until_finished) earn();
          close();
        };
        s.closed = close;
        if (auto c = weak_core.lock()) c->put_on_screen(std::move(s));
        return;
      }
      // With no time on screen, the reward and the close follow the opening events in the same
      // answer, the reward first.
      if (earns) earn();
      close();
    });
  }

  std::weak_ptr<Core> core_;
  std::string unit_;
  Format format_;
  mutable std::mutex mutex_;
  FullScreenEvents events_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class SimInterstitial final : public SimFullScreen<InterstitialAd>,
                              public std::enable_shared_from_this<SimInterstitial> {
 public:
  using SimFullScreen::SimFullScreen;
  void show() override {
    // The aliasing constructor shares ownership of this ad while pointing at its base.
    // shared_from_this() needs the ad to be owned by a shared_ptr already, as make_shared in
    // load_full_screen() sees to. The null callback marks a format without a reward.
    start_show(std::shared_ptr<SimFullScreen<InterstitialAd>>(shared_from_this(), this), nullptr);
  }
};

class SimAppOpen final : public SimFullScreen<AppOpenAd>,
                         public std::enable_shared_from_this<SimAppOpen> {
 public:
  using SimFullScreen::SimFullScreen;
  void show() override {
    start_show(std::shared_ptr<SimFullScreen<AppOpenAd>>(shared_from_this(), this), nullptr);
  }
};

class SimRewarded final : public SimFullScreen<RewardedAd>,
                          public std::enable_shared_from_this<SimRewarded> {
 public:
  using SimFullScreen::SimFullScreen;
  void show(std::function<void(const Reward&)> on_earned) override {
    // start_show() tells a rewarded video by its non-null callback, so a missing one becomes an
    // empty function. Without it, viewer_keeps_watching would have no effect.
    if (!on_earned) on_earned = [](const Reward&) {};
    start_show(std::shared_ptr<SimFullScreen<RewardedAd>>(shared_from_this(), this),
               std::move(on_earned));
  }
};

// A banner view, which unlike a full-screen ad can be loaded and shown repeatedly. Being loaded
// and being visible are separate flags, and an impression is due when both come together:
// deliver_load() reports it for a view already shown, show() for one already loaded.
class SimBanner final : public BannerView, public std::enable_shared_from_this<SimBanner> {
 public:
  SimBanner(std::weak_ptr<Core> core, std::string unit, Format format, AdSize size,
            AdPosition position)
      : core_(std::move(core)),
        unit_(std::move(unit)),
        format_(format),
        size_(size),
        position_(position) {}

  void set_events(BannerEvents events) override {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
  }

  void load(const AdRequest&) override {
    record("load_banner");
    auto core = core_.lock();
    if (!core) return;
    FormatBehaviour b = core->behaviours[static_cast<int>(format_)];
    std::uint64_t generation;
    {
      std::lock_guard lock(mutex_);
      // Marks this load as the latest, so deliver_load() drops answers to earlier ones: after two
      // quick loads, answer 1 finds generation_ at 2 and returns. It is raised even when no answer
      // will come, so such a load still cancels a pending one.
      generation = ++generation_;
    }
    if (b.answer == LoadAnswer::kNever) return;
    auto self = shared_from_this();
    core->answer(b, [self, b, generation] { self->deliver_load(b, generation); });
  }

  void show() override {
    record("show_banner");
    bool impression;
    {
      std::lock_guard lock(mutex_);
      // Only a change from hidden to visible counts, so a repeated show() brings no second
      // impression.
      impression = loaded_ && !visible_ && !destroyed_;
      visible_ = !destroyed_;
    }
    if (!impression) return;
    auto core = core_.lock();
    if (!core) return;
    FormatBehaviour b = core->behaviours[static_cast<int>(format_)];
    auto self = shared_from_this();
    core->answer(b, [self, b] { self->deliver_impression(b); });
  }

  void hide() override {
    record("hide_banner");
    std::lock_guard lock(mutex_);
    // The loaded ad is kept, so the next show() counts as a new impression.
    visible_ = false;
  }
  void set_position(AdPosition position) override {
    record("set_banner_position");
    std::lock_guard lock(mutex_);
    position_ = position;
  }
  void destroy() override {
    record("destroy_banner");
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    visible_ = false;
  }

  bool visible() const override {
    std::lock_guard lock(mutex_);
    // True also for a shown view that holds no ad; filled_and_visible() adds that test.
    return visible_;
  }
  AdPosition position() const override {
    std::lock_guard lock(mutex_);
    return position_;
  }
  AdSize size() const override { return size_; }
  bool destroyed() const override {
    std::lock_guard lock(mutex_);
    return destroyed_;
  }
  const std::string& ad_unit() const override { return unit_; }

  Format format() const { return format_; }
  // On the screen: shown, not destroyed, and holding an ad (a view whose load failed is empty).
  bool filled_and_visible() const {
    std::lock_guard lock(mutex_);
    return visible_ && loaded_ && !destroyed_;
  }

 private:
  void record(const char* kind) {
    if (auto core = core_.lock()) core->record(kind, unit_);
  }

  void deliver_load(const FormatBehaviour& b, std::uint64_t generation) {
    BannerEvents ev;
    bool impression;
    {
      std::lock_guard lock(mutex_);
      if (destroyed_ || generation != generation_) return;
      // A failed reload empties a view that held an ad before.
      loaded_ = b.answer == LoadAnswer::kFill;
      ev = events_;
      // Settled before on_loaded runs. If that handler shows a hidden view, show() reports the
      // impression itself and it is not reported twice.
      impression = loaded_ && visible_;
    }
    if (b.answer == LoadAnswer::kFill) {
      if (ev.on_loaded) ev.on_loaded();
    } else if (ev.on_load_failed) {
      ev.on_load_failed(AdError{b.answer == LoadAnswer::kError ? b.error_message : kNoFill});
    }
    if (impression) deliver_impression(b);
  }

  void deliver_impression(const FormatBehaviour& b) {
    BannerEvents ev;
    {
      std::lock_guard lock(mutex_);
      if (destroyed_) return;
      ev = events_;
    }
    if (ev.on_impression) ev.on_impression();
    // The simulated click opens and closes its page at once, before the paid event.
    if (b.viewer_clicks) {
      if (ev.on_clicked) ev.on_clicked();
      if (ev.on_opened) ev.on_opened();
      if (ev.on_closed) ev.on_closed();
    }
    if (ev.on_paid) ev.on_paid(b.paid);
  }

  std::weak_ptr<Core> core_;
  std::string unit_;
  Format format_;
  AdSize size_;
  mutable std::mutex mutex_;
  AdPosition position_;
  BannerEvents events_;
  bool loaded_ = false;
  bool visible_ = false;
  bool destroyed_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(host::World& world)
    : core_(std::make_shared<Core>()), time_(world.time()), executor_(world.main_thread()) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // Stop the workers before anything their answers reach goes away.
  core_->pool.reset();
}

FormatBehaviour& SimulatedAdNetwork::behaviour(Format format) {
  return core_->behaviours[static_cast<int>(format)];
}

void SimulatedAdNetwork::set_worker_threads(int threads) {
  // Lets posted answers finish before their threads go. Answers still in `held` are untouched and
  // go to the new pool at the next release().
  core_->pool->wait_idle();
  core_->pool = std::make_unique<WorkerPool>(threads);
}

int SimulatedAdNetwork::worker_threads() const {
  return core_->pool->threads();
}

void SimulatedAdNetwork::set_screen_widths(int landscape, int portrait) {
  landscape_width_ = landscape;
  portrait_width_ = portrait;
}

int SimulatedAdNetwork::screen_width(ScreenOrientation o) const {
  return o == ScreenOrientation::kPortrait ? portrait_width_ : landscape_width_;
}

std::vector<Request> SimulatedAdNetwork::requests() const {
  std::lock_guard lock(core_->mutex);
  return core_->requests;
}

std::size_t SimulatedAdNetwork::count(std::string_view kind) const {
  std::lock_guard lock(core_->mutex);
  return static_cast<std::size_t>(std::count_if(core_->requests.begin(), core_->requests.end(),
                                                [&](const Request& r) { return r.kind == kind; }));
}

void SimulatedAdNetwork::clear_requests() {
  std::lock_guard lock(core_->mutex);
  core_->requests.clear();
}

void SimulatedAdNetwork::wait_idle() {
  // An answer given here may ask for another, which lands in `held`, so the loop goes round until
  // a pass leaves nothing waiting. Latencies are waited out in full.
  do {
    core_->release();
    core_->pool->wait_idle();
  } while (!core_->held.empty());
}

void SimulatedAdNetwork::set_settle_each_frame(bool on) {
  settle_each_frame_ = on;
  core_->hold = on;
  // With settling off, frame steps no longer hand over held answers, so those already waiting must
  // go to the workers now.
  if (!on) core_->release();
}

std::size_t SimulatedAdNetwork::watching() const {
  std::lock_guard lock(core_->mutex);
  return static_cast<std::size_t>(std::count_if(core_->shown.begin(), core_->shown.end(),
                                                [](const Core::Shown& s) { return !s.timed; }));
}

void SimulatedAdNetwork::finish_watching(bool earned) {
  std::optional<Core::Shown> s = core_->take_off_screen(0);
  if (!s) return;
  // The ending is itself an answer, with the latency or inline setting the format has now rather
  // than at the show. `closed` skips the reward.
  core_->answer(behaviour(s->format), earned ? std::move(s->finish) : std::move(s->closed));
}

std::vector<OnScreenAd> SimulatedAdNetwork::on_screen() const {
  std::vector<std::shared_ptr<BannerView>> views = banners();  // each view locks its own state
  std::vector<OnScreenAd> out;
  for (const auto& view : views) {
    // The cast holds because create_banner() is what fills this list, and it adds SimBanner
    // objects only.
    auto* banner = static_cast<SimBanner*>(view.get());
    if (!banner->filled_and_visible()) continue;
    OnScreenAd ad;
    ad.format = banner->format();
    ad.ad_unit = banner->ad_unit();
    ad.position = banner->position();
    ad.size = banner->size();
    out.push_back(std::move(ad));
  }
  // Taken only after the banner loop, so no view's lock is requested while Core's is held.
  std::lock_guard lock(core_->mutex);
  for (const Core::Shown& s : core_->shown) {
    OnScreenAd ad;
    ad.id = s.id;
    ad.format = s.format;
    ad.ad_unit = s.unit;
    ad.seconds_left = s.left;
    ad.seconds_total = s.total;
    ad.reward = s.reward;
    out.push_back(std::move(ad));
  }
  return out;
}

bool SimulatedAdNetwork::close(std::uint64_t id) {
  // take_off_screen() reads 0 as "the oldest untimed ad", so the id a banner carries in
  // on_screen() must be refused here.
  if (id == 0) return false;
  std::optional<Core::Shown> s = core_->take_off_screen(id);
  if (!s) return false;
  core_->record("close_" + std::string(to_string(s->format)), s->unit);
  // The ad has left on_screen() by now, but on_closed may still be waiting when this returns true.
  core_->answer(behaviour(s->format), std::move(s->closed));
  return true;
}

std::vector<std::shared_ptr<BannerView>> SimulatedAdNetwork::banners() const {
  std::lock_guard lock(core_->mutex);
  return core_->banners;
}

WorkerPool& SimulatedAdNetwork::workers() {
  return *core_->pool;
}

void SimulatedAdNetwork::initialize(std::function<void(const AdapterMap&)> on_done) {
  core_->record("initialize", "");
  if (init_.never) return;
  // Core::answer() reads only the latency and the inline flag, so a default FormatBehaviour can
  // carry the timing of initialisation.
  FormatBehaviour timing;
  timing.latency_ms = init_.latency_ms;
  timing.answer_inline = init_.answer_inline;
  // The adapter map is copied now; later changes to init_behaviour() do not reach this answer.
  core_->answer(timing, [map = init_.adapters, on_done = std::move(on_done)] {
    if (on_done) on_done(map);
  });
}

std::shared_ptr<BannerView> SimulatedAdNetwork::create_banner(const std::string& ad_unit,
                                                              AdSize size, AdPosition position) {
  core_->record("create_banner", ad_unit);
  Format format = size == AdSize::medium_rectangle() ? Format::kMediumBanner : Format::kBanner;
  AdSize resolved = size;
  // Smart banners follow the current orientation, adaptive ones the orientation in their size.
  // With the default widths, landscape gives 915 by 90 and portrait 412 by 50. An adaptive banner
  // with its own width keeps it: 320 gives a height of 50.
  if (size.kind == AdSize::Kind::kSmart) {
    resolved.width = screen_width(orientation_);
    resolved.height = resolved.width >= 728 ? 90 : 50;
  } else if (size.kind == AdSize::Kind::kAnchoredAdaptive) {
    if (resolved.width == AdSize::kFullWidth) resolved.width = screen_width(size.orientation);
    resolved.height = resolved.width >= 728 ? 90 : 50;
  }
  auto view = std::make_shared<SimBanner>(core_, ad_unit, format, resolved, position);
  std::lock_guard lock(core_->mutex);
  // The list shares ownership and keeps destroyed views too, so positions in banners() stay in
  // order of creation.
  core_->banners.push_back(view);
  return view;
}

template <class Ad, class Impl>
void SimulatedAdNetwork::load_full_screen(Format format, const std::string& ad_unit,
                                          LoadCallback<Ad> on_loaded) {
  core_->record("load_" + std::string(to_string(format)), ad_unit);
  const FormatBehaviour& b = behaviour(format);
  if (b.answer == LoadAnswer::kNever) return;
  std::shared_ptr<Ad> ad;
  // The outcome is fixed at the call, not when the answer runs. For kNoAd both `ad` and `error`
  // stay empty, and the callback receives exactly that.
  if (b.answer == LoadAnswer::kFill) ad = std::make_shared<Impl>(core_, ad_unit, format);
  std::optional<AdError> error;
  if (b.answer == LoadAnswer::kError) error = AdError{b.error_message};
  core_->answer(b, [ad, error, on_loaded = std::move(on_loaded)] {
    if (on_loaded) on_loaded(ad, error);
  });
}

void SimulatedAdNetwork::load_interstitial(const std::string& ad_unit, const AdRequest&,
                                           LoadCallback<InterstitialAd> on_loaded) {
  load_full_screen<InterstitialAd, SimInterstitial>(Format::kInterstitial, ad_unit,
                                                    std::move(on_loaded));
}

void SimulatedAdNetwork::load_rewarded(const std::string& ad_unit, const AdRequest&,
                                       LoadCallback<RewardedAd> on_loaded) {
  load_full_screen<RewardedAd, SimRewarded>(Format::kRewarded, ad_unit, std::move(on_loaded));
}

void SimulatedAdNetwork::load_app_open(const std::string& ad_unit, ScreenOrientation,
                                       const AdRequest&, LoadCallback<AppOpenAd> on_loaded) {
  load_full_screen<AppOpenAd, SimAppOpen>(Format::kAppOpen, ad_unit, std::move(on_loaded));
}

void SimulatedAdNetwork::frame_step(double) {
  // Uses the host's unscaled delta instead of the step's argument, since time on screen is counted
  // in real time.
  run_on_screen_time(time_.unscaled_delta);
}

void SimulatedAdNetwork::run_on_screen_time(double seconds) {
  // The full-screen ads whose time on screen runs out now end, oldest first.
  std::vector<Core::Shown> ended;
  {
    std::lock_guard lock(core_->mutex);
    auto& shown = core_->shown;
    for (auto it = shown.begin(); it != shown.end();) {
      if (it->timed) it->left = std::max(0.0, it->left - seconds);
      // The tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16, which
      // would otherwise cost the ad one more frame.
      if (it->timed && it->left <= 1e-9) {
        ended.push_back(std::move(*it));
        it = shown.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Done after the lock is released, because an inline answer runs the ad's handlers right here,
  // and a handler that makes another request needs the same mutex.
  for (Core::Shown& s : ended) core_->answer(behaviour(s.format), std::move(s.finish));
  // Hands over these endings together with everything else held since the last step, then blocks
  // until all are given.
  if (settle_each_frame_) wait_idle();
}

}  // namespace ads_sdk
