/*
 * Hides the player's vehicle behind a fade, moves it while it is out of sight and brings it back.
 * Each step queues the next, so Change runs 2 + 10 = 12 s after the entry.
 */
#include "objectives/pick_trailer_script.h"

#include "objectives/parking_terms.h"

void PickTrailerScript::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kPlayer) return;
  parking::manager().FadeIn->set_active(true);
  parking::manager().MainCarControll->set_active(false);
  invoke("LoadScene", 2);
}

void PickTrailerScript::LoadScene() {
  UIGame_Manager& m = parking::manager();
  m.FadeIn->set_active(false);
  m.FadeOut->set_active(true);
  Cubepick->set_active(false);
  GamePlayer->set_active(false);
  PickScene->set_active(true);
  m.MainCamera->set_active(false);
  // The 0.5 s turn started here has ample time before Change shows the vehicle 10 s later.
  parking::pose(*GamePlayer, playertargetPos, playertargetRos, false);
  invoke("Change", 10);
}

void PickTrailerScript::Change() {
  UIGame_Manager& m = parking::manager();
  PickScene->set_active(false);
  m.FadeOut->set_active(false);
  GamePlayer->set_active(true);
  m.MainCamera->set_active(true);
  m.MainCarControll->set_active(true);
}

void PickTrailerScript::Changefade() {
  parking::manager().FadeIn->set_active(false);
}
