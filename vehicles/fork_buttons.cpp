/*
 * Turns a button press into a simulated key hold with a delayed release, and each frame matches
 * the buttons' visibility to the player's vehicle.
 */
#include "vehicles/fork_buttons.h"

#include "platform/host/world.h"
#include "platform/vehicle_kit/vehicle_kit.h"
#include "vehicles/fork_controller.h"

void ForkButtons::ForkUp() {
  hold(true);
}

void ForkButtons::ForkDown() {
  hold(false);
}

void ForkButtons::hold(bool up) {
  host::Input& in = world().input();
  in.release_key(up ? host::keys::kPageDown : host::keys::kPageUp);
  in.press_key(up ? host::keys::kPageUp : host::keys::kPageDown);
  // Each press holds for the full time from now.
  cancel_invoke("ReleaseFork");
  // With 0.5 seconds, a second press 0.3 seconds after the first moves the release from 0.5 to
  // 0.8.
  invoke("ReleaseFork", holdSeconds);
}

void ForkButtons::ReleaseFork() {
  host::Input& in = world().input();
  in.release_key(host::keys::kPageUp);
  in.release_key(host::keys::kPageDown);
}

void ForkButtons::on_frame() {
  host::GameObject* vehicle = vehicle_kit::player_vehicle(world());
  // Without a player vehicle this is false, which hides both buttons.
  const bool fork = vehicle && vehicle->get_component_in_children<ForkController>() != nullptr;
  for (const host::Ref<host::GameObject>* button : {&ForkUpButton, &ForkDownButton}) {
    host::GameObject& b = button->get();
    if (b.active_self() != fork) b.set_active(fork);
  }
}
