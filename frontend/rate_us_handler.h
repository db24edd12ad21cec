// RateUsHandler: the rate-us dialog. One to five stars, then send: four or more go to the game's
// store page, fewer (or none) open the e-mail app with a feedback message. Nothing is stored.
#pragma once

#include <string>

#include "platform/host/describe.h"
#include "platform/host/widgets.h"

class RateUsHandler : public host::Component {
 public:
  HOST_COMPONENT(RateUsHandler)
  static void describe(host::Describer<RateUsHandler>& d);

  static constexpr const char* kEmailTitle = "Velmora";
  static constexpr const char* kEmailBody = "Please Type Your Feedback!";

  host::RefList<host::GameObject> stars;
  host::Ref<host::Button> sendBtn;
  int starGiven = 0;

  void OnStarClick(int no);
  void Send();
  void Email();
  // Opens the e-mail app through the Android bridge; a refusal is passed on to the caller once
  // every bridge reference is released.
  void SendEmail(std::string emailAddress, std::string emailTitle, std::string emailBody);
  void Later();
  void Never();
};
