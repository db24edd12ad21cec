/*
 * Runs a cut-scene on delayed calls when the player enters the trigger.
 */
#include "objectives/barrier_open.h"

#include "objectives/cut_scene.h"
#include "objectives/parking_terms.h"
#include "platform/host/animator.h"

void BarrierOpen::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kPlayer) return;
  parking::begin_cut_scene(*this, Cut_Scene_Camera, Car);
  // The two timers run side by side: this chain enables the animator at 1 + 2 = 3 s, well before
  // the other ends the scene at 6 s.
  invoke("CutScene_Cam_Anim", 1);
  invoke("CutScene_False", 6);
}

void BarrierOpen::CutScene_Cam_Anim() {
  invoke("Barrier_Anim", 2);  // the barrier opens 3 s after entry
}

void BarrierOpen::CutScene_False() {
  parking::end_cut_scene(Cut_Scene_Camera, Car);
}

void BarrierOpen::Barrier_Anim() {
  parking::own<host::Animator>(*this).set_enabled(true);
}
