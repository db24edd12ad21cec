// Trains that pass: the player's first entry into this trigger volume shows both trains for
// 10 s ("Train_False" hides them) and switches the trigger off.
//
// Content: on an object with a trigger BoxCollider.
//   Train, Train2  hidden objects; each moves on its own once shown (an Animator with a
//                  `default_state` starts its motion when the object is shown).
#pragma once

#include "platform/host/describe.h"

class Train_Animation : public host::Component {
 public:
  HOST_COMPONENT(Train_Animation)
  static void describe(host::Describer<Train_Animation>& d) {
    d.field("Train", &Train_Animation::Train);
    d.field("Train2", &Train_Animation::Train2);
    d.op("Train_False", &Train_Animation::Train_False);
  }

  host::Ref<host::GameObject> Train;
  host::Ref<host::GameObject> Train2;

  void on_trigger_enter(const host::Contact& contact) override;

  void Train_False();
};
