/*
 * Simulates the consent service: each request is recorded, decided from the behaviour settings,
 * and answered through one worker thread, inside the call, or not at all. Requests copy those
 * settings when they are made, so a later change affects later requests only. Status and form
 * availability live in a State shared by the service, its queued answers and, weakly, its forms.
 * An update must have succeeded before load_form can hand out a form, and dismissing that form
 * sets the status again.
 */
#include "platform/consent_sdk/simulated_consent.h"

#include <algorithm>
#include <chrono>

#include "platform/ads_sdk/worker_pool.h"
#include "platform/host/world.h"

namespace consent_sdk {

// The mutex guards the members other than owner, because answers write on the worker thread while
// the main thread reads. It is not recursive, so record and the locking getters must not be called
// while it is held.
struct SimulatedConsent::State {
  mutable std::mutex mutex;
  std::vector<std::string> calls;
  std::optional<ConsentRequestParameters> last_parameters;
  ConsentStatus status = ConsentStatus::kUnknown;
  bool updated = false;
  bool form_available = false;
  SimulatedConsent* owner = nullptr;  // main thread only; cleared when the service goes

  void record(std::string call) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
  }
};

namespace {

class SimForm final : public ConsentForm {
 public:
  // The reference is weak so that a form the game keeps does not hold the state alive after the
  // service is gone.
  explicit SimForm(std::weak_ptr<SimulatedConsent::State> state) : state_(std::move(state)) {}
  void show(ErrorCallback on_dismissed) override;

 private:
  std::weak_ptr<SimulatedConsent::State> state_;
};

}  // namespace

SimulatedConsent::SimulatedConsent(host::World&)
    : state_(std::make_shared<State>()), pool_(std::make_unique<ads_sdk::WorkerPool>(1)) {
  state_->owner = this;
}

SimulatedConsent::~SimulatedConsent() {
  pool_.reset();  // no answer outlives what it reaches
  state_->owner = nullptr;
}

ConsentInformation& consent_information(host::World& world) {
  return simulated_consent(world);
}

SimulatedConsent& simulated_consent(host::World& world) {
  return world.service<SimulatedConsent>();
}

std::vector<std::string> SimulatedConsent::calls() const {
  std::lock_guard lock(state_->mutex);
  return state_->calls;
}

std::size_t SimulatedConsent::count(const std::string& call) const {
  std::lock_guard lock(state_->mutex);
  return static_cast<std::size_t>(std::count(state_->calls.begin(), state_->calls.end(), call));
}

std::optional<ConsentRequestParameters> SimulatedConsent::last_parameters() const {
  std::lock_guard lock(state_->mutex);
  return state_->last_parameters;
}

void SimulatedConsent::wait_idle() {
  pool_->wait_idle();
}

void SimulatedConsent::frame_step(double) {
  if (settle_each_frame_) wait_idle();
}

void SimulatedConsent::answer(std::function<void()> fn) {
  // The callback is dropped unrun, so the caller sees a request that stays open.
  if (behaviour_.never_answer) return;
  if (behaviour_.answer_inline) {
    fn();
  } else {
    pool_->post_after(std::chrono::milliseconds(behaviour_.latency_ms), std::move(fn));
  }
}

void SimulatedConsent::update(const ConsentRequestParameters& parameters,
                              ErrorCallback on_updated) {
  state_->record("update");
  {
    // This lock must end before answer is called, which may run the callback inline and lock the
    // same mutex again.
    std::lock_guard lock(state_->mutex);
    state_->last_parameters = parameters;
  }
  ConsentBehaviour b = behaviour_;
  ConsentStatus region = b.status;
  if (parameters.debug_settings) {
    const auto& ids = parameters.debug_settings->test_device_hashed_ids;
    bool test_device = std::find(ids.begin(), ids.end(), b.device_hashed_id) != ids.end();
    if (test_device) {
      switch (parameters.debug_settings->debug_geography) {
        case DebugGeography::kEea:
          region = ConsentStatus::kRequired;
          break;
        case DebugGeography::kNotEea:
          region = ConsentStatus::kNotRequired;
          break;
        case DebugGeography::kDisabled:
          break;
      }
    }
  }
  answer([state = state_, b, region, on_updated = std::move(on_updated)] {
    // A failed update leaves status, updated and form_available as they were before it.
    if (!b.update_error) {
      std::lock_guard lock(state->mutex);
      state->updated = true;
      // Consent once given stays given for a region that still asks for it.
      if (!(state->status == ConsentStatus::kObtained && region == ConsentStatus::kRequired)) {
        // With kObtained stored, a new kRequired is ignored, while kNotRequired replaces it.
        state->status = region;
      }
      state->form_available = b.form_available;
    }
    // Called after the lock is released, so the callback can itself read the status.
    if (on_updated) on_updated(b.update_error);
  });
}

bool SimulatedConsent::is_consent_form_available() const {
  std::lock_guard lock(state_->mutex);
  return state_->updated && state_->form_available;
}

ConsentStatus SimulatedConsent::consent_status() const {
  std::lock_guard lock(state_->mutex);
  return state_->status;
}

void SimulatedConsent::load_form(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> on_loaded) {
  state_->record("load_form");
  ConsentBehaviour b = behaviour_;
  std::optional<FormError> error = b.load_error;
  // Availability is judged when the form is requested, so an update still waiting for its answer
  // does not count. A configured load_error wins over this one.
  if (!error && !is_consent_form_available()) {
    error = FormError{1, "No consent form is available."};
  }
  std::shared_ptr<ConsentForm> form;
  if (!error && !b.empty_form_answer) form = std::make_shared<SimForm>(state_);
  answer([form, error, on_loaded = std::move(on_loaded)] {
    if (on_loaded) on_loaded(form, error);
  });
}

void SimForm::show(ErrorCallback on_dismissed) {
  auto state = state_.lock();
  // Without a live service the call ends here and on_dismissed is not run.
  if (!state || !state->owner) return;
  state->record("show_form");
  SimulatedConsent& owner = *state->owner;
  ConsentBehaviour b = owner.behaviour();
  // The player reads the form and answers; the service keeps what the answer leaves.
  owner.answer([state, b, on_dismissed = std::move(on_dismissed)] {
    if (!b.show_error) {
      std::lock_guard lock(state->mutex);
      state->status = b.status_after_form;
    }
    if (on_dismissed) on_dismissed(b.show_error);
  });
}

}  // namespace consent_sdk
