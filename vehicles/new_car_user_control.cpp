/*
 * Passes the vertical axis to `Move` twice, because `Move` takes throttle from its positive half
 * and braking from its negative half.
 */
#include "vehicles/new_car_user_control.h"

#include "platform/host/world.h"

void NewCarUserControl::on_created() {
  m_Car = game_object().get_component<NewCarController>();
}

void NewCarUserControl::on_physics_step() {
  const host::Input& in = world().input();
  const float h = in.axis("Horizontal");
  const float v = in.axis("Vertical");
  const float handbrake = in.axis("Jump");
  m_Car->Move(h, v, v, handbrake);
}
