/*
 * Shows the trains on entry and leaves hiding them to a delayed call.
 */
#include "objectives/train_animation.h"

#include "objectives/parking_terms.h"

void Train_Animation::on_trigger_enter(const host::Contact& contact) {
  if (contact.tag() != parking::kPlayer) return;
  Train->set_active(true);
  Train2->set_active(true);
  invoke("Train_False", 10);
  // A second entry would otherwise queue another Train_False.
  parking::disable_own_collider(*this);
}

void Train_Animation::Train_False() {
  Train->set_active(false);
  Train2->set_active(false);
}
