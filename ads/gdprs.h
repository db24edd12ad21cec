// The consent SDK's standard flow: update the consent information, and where the SDK says
// consent is required, load and show its form (again after each dismissal while still required).
// Its answers come on the SDK's thread and are handed to the main thread first.
#pragma once

#include <memory>
#include <optional>

#include "platform/consent_sdk/consent.h"
#include "platform/host/describe.h"

class GDPRS : public host::Component {
 public:
  HOST_COMPONENT(GDPRS)
  static void describe(host::Describer<GDPRS>&) {}

  std::shared_ptr<consent_sdk::ConsentForm> _consentForm;

  void on_start() override;
  void OnConsentInfoUpdated(std::optional<consent_sdk::FormError> error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<consent_sdk::ConsentForm> consentForm,
                         std::optional<consent_sdk::FormError> error);
  void OnShowForm(std::optional<consent_sdk::FormError> error);

  // The request as built from the settings: debug geography and test device only when the
  // "consent_debug" setting is on.
  consent_sdk::ConsentRequestParameters request_parameters() const;

 private:
  template <class F>
  auto on_main(F handler);
  void log_error(const consent_sdk::FormError& error);
};
