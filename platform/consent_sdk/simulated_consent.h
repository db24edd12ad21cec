// The consent service this build ships: a simulation where every answer is reachable. The
// region's answer, a form or none, errors at each step, and what the player's choice on the form
// leaves behind are set per test; every call is recorded.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/consent_sdk/consent.h"
#include "platform/host/world.h"

namespace ads_sdk {
class WorkerPool;
}

namespace consent_sdk {

struct ConsentBehaviour {
  // What an update settles on for this device's region.
  ConsentStatus status = ConsentStatus::kNotRequired;
  bool form_available = true;
  std::optional<FormError> update_error;
  std::optional<FormError> load_error;
  std::optional<FormError> show_error;
  // The status once the player has dismissed a shown form.
  ConsentStatus status_after_form = ConsentStatus::kObtained;
  // This device's identifier as the service hashes it. Debug settings act only on a device
  // listed among their test devices: then the debug geography decides the region.
  std::string device_hashed_id;
  int latency_ms = 0;
  bool answer_inline = false;
  bool never_answer = false;
  // A form request answered with neither a form nor an error, as a faulty service may.
  bool empty_form_answer = false;
};

class SimulatedConsent final : public ConsentInformation, public host::System {
 public:
  explicit SimulatedConsent(host::World& world);
  ~SimulatedConsent() override;

  ConsentBehaviour& behaviour() { return behaviour_; }  // main thread

  // "update", "load_form", "show_form", in order.
  std::vector<std::string> calls() const;
  std::size_t count(const std::string& call) const;
  // What the last update was given.
  std::optional<ConsentRequestParameters> last_parameters() const;
  void wait_idle();
  // On (the default): at every frame step the main thread waits until every answer asked for so
  // far has been given, so headless runs repeat exactly. Off: answers race the frames.
  void set_settle_each_frame(bool on) { settle_each_frame_ = on; }
  void frame_step(double dt) override;

  void update(const ConsentRequestParameters& parameters, ErrorCallback on_updated) override;
  bool is_consent_form_available() const override;
  ConsentStatus consent_status() const override;
  void load_form(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>
                     on_loaded) override;

  struct State;  // shared with answers and forms
  // Gives an answer as the behaviour says: later on the service's thread, at once, or never.
  void answer(std::function<void()> fn);

 private:
  ConsentBehaviour behaviour_;
  bool settle_each_frame_ = true;
  std::shared_ptr<State> state_;
  std::unique_ptr<ads_sdk::WorkerPool> pool_;
};

SimulatedConsent& simulated_consent(host::World& world);

}  // namespace consent_sdk
