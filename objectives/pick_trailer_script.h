// A trailer picked up behind a fade: when the player's vehicle ("Player") enters this trigger
// the screen fades in and the controls go; 2 s later ("LoadScene", which loads no scene) the
// pick-up scene `PickScene` plays for 10 s with the player's vehicle hidden and re-posed, and
// then ("Change") the player drives on. Nothing guards a second entry: it runs the fade and
// both steps again.
//
// Content: on a trigger volume; `GamePlayer` is the player's vehicle, posed at `playertargetPos`
// (X, Y and Z) and `playertargetRos` in its parent's space; `Cubepick` is hidden when the scene
// begins. `Changefade` hides the manager's FadeIn, for the scene to call (an animation event).
#pragma once

#include "platform/host/describe.h"

class PickTrailerScript : public host::Component {
 public:
  HOST_COMPONENT(PickTrailerScript)
  static void describe(host::Describer<PickTrailerScript>& d) {
    d.field("PickScene", &PickTrailerScript::PickScene);
    d.field("GamePlayer", &PickTrailerScript::GamePlayer);
    d.field("Cubepick", &PickTrailerScript::Cubepick);
    d.field("playertargetPos", &PickTrailerScript::playertargetPos);
    d.field("playertargetRos", &PickTrailerScript::playertargetRos);
    d.op("LoadScene", &PickTrailerScript::LoadScene);
    d.op("Change", &PickTrailerScript::Change);
    d.op("Changefade", &PickTrailerScript::Changefade);
  }

  host::Ref<host::GameObject> PickScene;   // the trailer pick-up scene
  host::Ref<host::GameObject> GamePlayer;  // the player's vehicle
  host::Ref<host::GameObject> Cubepick;    // hidden when the pick-up scene begins
  host::Vec3 playertargetPos;              // GamePlayer's local position after the scene
  host::Vec3 playertargetRos;              // GamePlayer's local Euler angles after the scene

  void on_trigger_enter(const host::Contact& contact) override;

  void LoadScene();
  void Change();
  void Changefade();
};
