// The advertising SDK's consent service as the game uses it: update the consent information with
// request parameters (and, for testing, debug settings), ask whether a form is available, load a
// form, read the status, show the form.
//
// Like the ad network it answers on a thread of its own (or inside the call, or never): callers
// hand its callbacks to the main thread. Calls into it come from the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {
class World;
}

namespace consent_sdk {

enum class ConsentStatus : int { kUnknown = 0, kNotRequired = 1, kRequired = 2, kObtained = 3 };
enum class DebugGeography : int { kDisabled = 0, kEea = 1, kNotEea = 2 };

struct FormError {
  int code = 0;
  std::string message;
};
using ErrorCallback = std::function<void(std::optional<FormError>)>;

struct ConsentDebugSettings {
  DebugGeography debug_geography = DebugGeography::kDisabled;
  std::vector<std::string> test_device_hashed_ids;
};

struct ConsentRequestParameters {
  bool tag_for_under_age_of_consent = false;
  std::optional<ConsentDebugSettings> debug_settings;
};

class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  // `on_dismissed` runs when the player has closed the form, with an error if it failed.
  virtual void show(ErrorCallback on_dismissed) = 0;
};

class ConsentInformation {
 public:
  virtual ~ConsentInformation() = default;
  virtual void update(const ConsentRequestParameters& parameters, ErrorCallback on_updated) = 0;
  virtual bool is_consent_form_available() const = 0;
  virtual ConsentStatus consent_status() const = 0;
  virtual void load_form(
      std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> on_loaded) = 0;
};

// The consent service this build ships for the world: the simulated one (simulated_consent.h).
ConsentInformation& consent_information(host::World& world);

}  // namespace consent_sdk
