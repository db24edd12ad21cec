// Doors that open as the player drives through: a "Player" entry into the trigger volume plays
// the door's opening state, and the trigger object hides itself a moment later.
//
// Content: each on a trigger volume (an object with a trigger BoxCollider) in front of the door.
//   DoorOpen  the door: an object with an enabled Animator that has the state named below
//             ("DoorAnim" for DoorOpenScript, "2ndDoorCon" for DoorOpenScript1).
// DoorOpenScript hides its object 0.5 s after entry, DoorOpenScript1 after 1 s ("AnimationDoorCall"
// both). Until then another entry plays the state again.
#pragma once

#include "platform/host/describe.h"

class DoorOpenScript : public host::Component {
 public:
  HOST_COMPONENT(DoorOpenScript)
  static void describe(host::Describer<DoorOpenScript>& d) {
    d.field("DoorOpen", &DoorOpenScript::DoorOpen);
    d.op("AnimationDoorCall", &DoorOpenScript::AnimationDoorCall);
    d.op("OfCanvesCall", &DoorOpenScript::OfCanvesCall);
  }

  host::Ref<host::GameObject> DoorOpen;

  void on_trigger_enter(const host::Contact& contact) override;

  void AnimationDoorCall();
  // Hides the trigger object too; content may bind it, nothing in the game calls it.
  void OfCanvesCall();
};

class DoorOpenScript1 : public host::Component {
 public:
  HOST_COMPONENT(DoorOpenScript1)
  static void describe(host::Describer<DoorOpenScript1>& d) {
    d.field("DoorOpen", &DoorOpenScript1::DoorOpen);
    d.op("AnimationDoorCall", &DoorOpenScript1::AnimationDoorCall);
  }

  host::Ref<host::GameObject> DoorOpen;

  void on_trigger_enter(const host::Contact& contact) override;

  void AnimationDoorCall();
};
