// Key R starts the scene again: every frame, when R went down in that frame, the active scene is
// loaded afresh by its build index (by its name when it is not in the build list). It works while
// the game is paused too, as the key does not depend on game time.
//
// Content: on any object of a scene; the window maps the R key, the terminal's `key r` taps it.
#pragma once

#include "platform/host/describe.h"

class Reset : public host::Component {
 public:
  HOST_COMPONENT(Reset)
  static void describe(host::Describer<Reset>&) {}

  void on_frame() override;
};
