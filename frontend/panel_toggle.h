// Shows or hides its own object when a button says so: the content's way to open or close a
// panel, or take a button away, that no screen controller names. A hidden object keeps its
// components, so a button can show a panel that starts hidden.
#pragma once

#include "platform/host/describe.h"

class PanelToggle : public host::Component {
 public:
  HOST_COMPONENT(PanelToggle)
  static void describe(host::Describer<PanelToggle>& d) {
    d.op("Show", &PanelToggle::Show);
    d.op("Hide", &PanelToggle::Hide);
  }

  void Show() { game_object().set_active(true); }
  void Hide() { game_object().set_active(false); }
};
