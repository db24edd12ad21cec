// Drives the arcade car from the player's input every physics step: steering from the
// "Horizontal" axis, throttle and foot brake both from "Vertical" (so pulling back brakes and
// then reverses), handbrake from "Jump".
//
// Content: on the same object as the NewCarController it drives, which it takes when its object
// is created. Without one, every step logs one error and the car stands.
#pragma once

#include "platform/host/describe.h"
#include "vehicles/new_car_controller.h"

class NewCarUserControl : public host::Component {
 public:
  HOST_COMPONENT(NewCarUserControl)
  static void describe(host::Describer<NewCarUserControl>& d) {
    d.field("m_Car", &NewCarUserControl::m_Car);
  }

  host::Ref<NewCarController> m_Car;

  void on_created() override;
  void on_physics_step() override;
};
