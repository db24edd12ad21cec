#include <stdexcept>

#include "core/ui_game_manager.h"

// WIRING: placeholder until platform/vehicle_kit lands.
host::GameObject& UIGame_Manager::player_vehicle() const {
  throw std::logic_error("no vehicle kit yet");
}
void UIGame_Manager::mute_player_vehicle() const {
  player_vehicle();
}
void UIGame_Manager::unmute_player_vehicle() const {
  player_vehicle();
}
void UIGame_Manager::set_player_vehicle_kinematic(bool) const {
  player_vehicle();
}
void UIGame_Manager::ResetPosition() {
  player_vehicle();
}
