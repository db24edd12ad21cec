/*
 * Turns a star rating into one of two outcomes. OnStarClick records the rating and enables the
 * send button; Send reads it and either opens the store page or goes through Email to SendEmail,
 * which builds an Android intent over the bridge and starts it from the current activity. Later
 * and Never just hide the dialog.
 */
#include "frontend/rate_us_handler.h"

#include "frontend/common.h"
#include "platform/android/bridge.h"
#include "platform/android/simulated_bridge.h"
#include "platform/host/world.h"

void RateUsHandler::describe(host::Describer<RateUsHandler>& d) {
  d.field("stars", &RateUsHandler::stars);
  d.field("sendBtn", &RateUsHandler::sendBtn);
  d.field("starGiven", &RateUsHandler::starGiven);
  d.op("OnStarClick", &RateUsHandler::OnStarClick);
  d.op("Send", &RateUsHandler::Send);
  d.op("Email", &RateUsHandler::Email);
  d.op("SendEmail", &RateUsHandler::SendEmail);
  d.op("Later", &RateUsHandler::Later);
  d.op("Never", &RateUsHandler::Never);
}

void RateUsHandler::OnStarClick(int no) {
  // Clearing the whole row first lets a lower rating replace a higher one: after five stars, a
  // click with no = 2 leaves only stars 0 and 1 lit. The number must not exceed stars.size().
  for (std::size_t k = 0; k < stars.size(); ++k) stars.at(k).set_active(false);
  for (int k = 0; k < no; ++k) stars.at(static_cast<std::size_t>(k)).set_active(true);
  sendBtn->interactable = true;
  starGiven = no;
}

void RateUsHandler::Send() {
  // Before any click starGiven is still 0, which takes the e-mail path.
  if (starGiven < 4) {
    Email();
  } else {
    frontend::open_setting_address(*this, frontend::setting::kGameStorePage);
  }
  // An exception from either path skips this line, so the dialog then stays on screen.
  game_object().set_active(false);
}

void RateUsHandler::Email() {
  SendEmail(frontend::required_setting(*this, frontend::setting::kFeedbackEmail), kEmailTitle,
            kEmailBody);
}

void RateUsHandler::SendEmail(std::string emailAddress, std::string emailTitle,
                              std::string emailBody) {
  using android::LocalRef;
  android::Bridge& bridge = world().service<android::BridgeService>().bridge();
  // Each reference is released when its scope ends, the innermost (last taken) first, on the
  // way out of a failure as well.
  LocalRef intent_class(bridge, bridge.find_class(android::kIntentClass));
  // SENDTO together with the bare "mailto:" URI set below aims the intent at e-mail apps; the
  // recipient travels as an extra.
  const std::string action = bridge.get_static_string(intent_class, "ACTION_SENDTO");
  LocalRef intent(bridge, bridge.new_object(intent_class, {action}));
  {
    LocalRef uri_class(bridge, bridge.find_class(android::kUriClass));
    android::Arg parsed = bridge.call_static(uri_class, "parse", {std::string("mailto:")});
    // The result is a variant: if it holds no object handle, an empty handle is wrapped instead of
    // letting std::get throw.
    LocalRef uri(bridge, std::get_if<android::Handle>(&parsed) ? std::get<android::Handle>(parsed)
                                                               : android::Handle{});
    bridge.call(intent, "setData", {uri.get()});
  }
  bridge.call(intent, "putExtra",
              {bridge.get_static_string(intent_class, "EXTRA_SUBJECT"), std::move(emailTitle)});
  // EXTRA_EMAIL takes an array of addresses, so even a single one is passed in a vector.
  bridge.call(intent, "putExtra",
              {bridge.get_static_string(intent_class, "EXTRA_EMAIL"),
               std::vector<std::string>{std::move(emailAddress)}});
  bridge.call(intent, "putExtra",
              {bridge.get_static_string(intent_class, "EXTRA_TEXT"), std::move(emailBody)});
  LocalRef activity_class(bridge, bridge.find_class(android::kHostActivityClass));
  LocalRef activity(bridge,
                    bridge.get_static_object(activity_class, android::kCurrentActivityField));
  bridge.call(activity, "startActivity", {intent.get()});
}

void RateUsHandler::Later() {
  game_object().set_active(false);
}

void RateUsHandler::Never() {
  game_object().set_active(false);
}
