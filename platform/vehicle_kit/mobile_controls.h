// The on-screen driving controls. While one is shown, the player's input reaches the player's
// vehicle; hiding its object (the game's MainCarControll) takes the controls away.
#pragma once

#include "platform/host/describe.h"
#include "platform/vehicle_kit/vehicle_kit.h"

namespace vehicle_kit {

class MobileControls : public host::Component {
 public:
  HOST_COMPONENT(MobileControls)
  static void describe(host::Describer<MobileControls>&) {}

  // The scheme the controls show (touch buttons, tilt or steering wheel), process-wide.
  ControlScheme scheme() const { return control_scheme(); }

  void on_shown() override;
  void on_hidden() override;
};

}  // namespace vehicle_kit
