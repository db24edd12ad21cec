/*
 * Freezes the next vehicle and silences the player's on entry, then undoes this through two
 * delayed calls. animationwoodCall starts the animation and queues OfCanvesCall. That last call
 * reverses each step of the entry except the time scale.
 */
#include "objectives/wood_down_script.h"

#include "objectives/pak_point_1st_vehcile.h"
#include "objectives/parking_terms.h"
#include "platform/host/animator.h"

namespace {

// Looked up afresh on each call, so intanc and its Nextcar must stay the same between freeze and
// release.
host::GameObject& next_car() {
  return PakPoint_1stVehcile::intanc->Nextcar.get();
}

}  // namespace

void WoodDownScript::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kPlayer) return;
  CanvesU->set_active(true);
  parking::manager().MainCarControll->set_active(false);
  parking::mute(parking::kit_player_vehicle(world()));
  host::GameObject& next = next_car();
  parking::set_kinematic(next, true);
  parking::stop_kit_controller(next, false);
  // The unloading plays out whatever state the game was in when the vehicle arrived.
  world().set_time_scale(1);
  invoke("animationwoodCall", 3);
}

void WoodDownScript::animationwoodCall() {
  parking::component_on<host::Animator>(WoodPark).play("Wood Anim");
  invoke("OfCanvesCall", 3);
}

void WoodDownScript::OfCanvesCall() {
  CanvesU->set_active(false);
  // Hiding this object does not end the method; the steps below still run.
  game_object().set_active(false);
  parking::manager().MainCarControll->set_active(true);
  parking::unmute(parking::kit_player_vehicle(world()));
  host::GameObject& next = next_car();
  parking::set_kinematic(next, false);
  parking::start_kit_controller(next);
}
