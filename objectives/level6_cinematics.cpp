/*
 * Entry starts the shared cut-scene and queues both later steps at once, so the camera's move has
 * 5 s, from 1 s to 6 s.
 */
#include "objectives/level6_cinematics.h"

#include "objectives/cut_scene.h"
#include "objectives/parking_terms.h"
#include "platform/host/animator.h"

void Level6Cinematics::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kPlayer) return;
  parking::begin_cut_scene(*this, Cut_Scene_Camera, Truck);
  invoke("CutScene_Cam_Anim", 1);
  invoke("CutScene_False", 6);
}

void Level6Cinematics::CutScene_Cam_Anim() {
  parking::component_on<host::Animator>(Cut_Scene_Camera).set_enabled(true);
}

void Level6Cinematics::CutScene_False() {
  parking::end_cut_scene(Cut_Scene_Camera, Truck);
  // Posed last, so the truck resumes from here and not from where it was held.
  parking::place_at(*Truck, *Truck_Transform);
}
