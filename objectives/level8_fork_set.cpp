/*
 * Carries the forklift through a chain of delayed calls, each step queuing the next. From marker
 * to regained control takes 2 + 15 + 2 = 19 s.
 */
#include "objectives/level8_fork_set.h"

#include "objectives/parking_terms.h"

void Level8ForkSet::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kParkingHit) return;
  host::GameObject& fork = game_object();
  parking::set_kinematic(fork, true);
  parking::stop_kit_controller(fork, false);
  CanvesU->set_active(true);
  invoke("DelayForkLifter", 2);
}

void Level8ForkSet::DelayForkLifter() {
  UIGame_Manager& m = parking::manager();
  SceneLifterC->set_active(true);
  CarDummy2->set_active(false);
  CanvesU->set_active(false);
  m.MainCarControll->set_active(false);
  m.MainCamera->set_active(false);
  // Hidden, the forklift still gets its own "fadecall" and "ForkLiftCall".
  game_object().set_active(false);
  Parkpoint1->set_active(false);
  // The overlay returns while the cut-scene is still showing, so it is already up when
  // ForkLiftCall swaps the views.
  invoke("fadecall", 15);
}

void Level8ForkSet::fadecall() {
  CanvesU->set_active(true);
  invoke("ForkLiftCall", 2);
}

void Level8ForkSet::ForkLiftCall() {
  UIGame_Manager& m = parking::manager();
  host::GameObject& fork = game_object();
  fork.set_active(true);
  SceneLifterC->set_active(false);
  m.MainCamera->set_active(true);
  fork.set_local_position(kAfterLifter);
  // The position is absolute but the turn is relative: arriving at heading 90 leaves the forklift
  // at 0.
  fork.rotate_self({0, kTurnDegrees, 0});
  m.MainCarControll->set_active(true);
  // Freed only after it is posed, so the body stays kinematic during the move.
  parking::set_kinematic(fork, false);
  parking::start_kit_controller(fork);
  CanvesU->set_active(false);
  CarDummy->set_active(true);
  Parkpoint2->set_active(true);
}
