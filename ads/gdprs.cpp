/*
 * Runs the consent SDK's steps as a chain of callbacks: the start asks for an update, a good
 * answer with a form available loads that form, and a loaded form is shown if consent is required.
 * A form dismissed without an error leads back to loading, so the chain ends when the status is no
 * longer required or a step brings an error or no form. Answers pass through on_main, which drops
 * them if the component is gone.
 */
#include "ads/gdprs.h"

#include "platform/host/world.h"

namespace {
constexpr const char* kDebugSetting = "consent_debug";
constexpr const char* kTestDeviceSetting = "consent_test_device_hashed_id";
}  // namespace

// The returned callback only copies its arguments into a job for the main thread. The component is
// looked up when that job runs, not when the answer comes, so one destroyed in between is skipped.
template <class F>
auto GDPRS::on_main(F handler) {
  host::Ref<GDPRS> self(this);
  // Fetched now because world() is reached through the component, which may be gone when the
  // answer comes.
  host::MainThreadQueue* queue = &world().main_thread();
  return [self, queue, handler](auto... args) {
    queue->post([self, handler, args...] {
      if (GDPRS* g = self.try_get()) {
        g->world().guarded(g, "consent SDK callback", [&] { handler(*g, args...); });
      }
    });
  };
}

consent_sdk::ConsentRequestParameters GDPRS::request_parameters() const {
  consent_sdk::ConsentRequestParameters p;
  p.tag_for_under_age_of_consent = false;
  if (world().settings().flag(kDebugSetting)) {
    consent_sdk::ConsentDebugSettings debug;
    debug.debug_geography = consent_sdk::DebugGeography::kEea;
    debug.test_device_hashed_ids = {world().settings().get_or(kTestDeviceSetting, "")};
    p.debug_settings = debug;
  }
  return p;
}

void GDPRS::on_start() {
  consent_sdk::consent_information(world()).update(
      request_parameters(), on_main([](GDPRS& g, std::optional<consent_sdk::FormError> e) {
        g.OnConsentInfoUpdated(e);
      }));
}

void GDPRS::log_error(const consent_sdk::FormError& error) {
  world().log().error(error.message);
}

void GDPRS::OnConsentInfoUpdated(std::optional<consent_sdk::FormError> error) {
  if (error) {
    log_error(*error);
    return;
  }
  if (consent_sdk::consent_information(world()).is_consent_form_available()) LoadConsentForm();
}

void GDPRS::LoadConsentForm() {
  consent_sdk::consent_information(world()).load_form(
      on_main([](GDPRS& g, std::shared_ptr<consent_sdk::ConsentForm> form,
                 std::optional<consent_sdk::FormError> e) { g.OnLoadConsentForm(form, e); }));
}

void GDPRS::OnLoadConsentForm(std::shared_ptr<consent_sdk::ConsentForm> consentForm,
                              std::optional<consent_sdk::FormError> error) {
  if (error) {
    log_error(*error);
    return;
  }
  _consentForm = consentForm;
  // A service that answers with neither a form nor an error has nothing to show.
  if (!_consentForm) {
    log_error(consent_sdk::FormError{0, "GDPRS: the consent service gave no form and no error"});
    return;
  }
  // The status is asked for again after every load; this is what stops the loop begun in
  // OnShowForm.
  if (consent_sdk::consent_information(world()).consent_status() ==
      consent_sdk::ConsentStatus::kRequired) {
    _consentForm->show(
        on_main([](GDPRS& g, std::optional<consent_sdk::FormError> e) { g.OnShowForm(e); }));
  }
}

void GDPRS::OnShowForm(std::optional<consent_sdk::FormError> error) {
  if (error) {
    log_error(*error);
    return;
  }
  LoadConsentForm();
}
