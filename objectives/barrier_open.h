// A barrier that opens in a cut-scene: the player's first entry into its trigger volume hands
// the view to a scene camera for 6 s, holding the vehicle still; the barrier's own animation
// starts 3 s after entry.
//
// Content: this component on the barrier object, which carries a trigger BoxCollider (switched
// off at the first "Player" entry) and an Animator disabled in the scene whose `default_state`
// is the barrier opening (it starts when "Barrier_Anim" enables it).
//   Cut_Scene_Camera  a hidden camera object, shown from entry until 6 s (its animator, if any,
//                     is not touched).
//   Car               an object with a RigidBody, kinematic from entry until 6 s; not re-posed.
#pragma once

#include "platform/host/describe.h"

class BarrierOpen : public host::Component {
 public:
  HOST_COMPONENT(BarrierOpen)
  static void describe(host::Describer<BarrierOpen>& d) {
    d.field("Cut_Scene_Camera", &BarrierOpen::Cut_Scene_Camera);
    d.field("Car", &BarrierOpen::Car);
    d.op("CutScene_Cam_Anim", &BarrierOpen::CutScene_Cam_Anim);
    d.op("CutScene_False", &BarrierOpen::CutScene_False);
    d.op("Barrier_Anim", &BarrierOpen::Barrier_Anim);
  }

  host::Ref<host::GameObject> Cut_Scene_Camera;
  host::Ref<host::GameObject> Car;

  void on_trigger_enter(const host::Contact& contact) override;

  void CutScene_Cam_Anim();
  void CutScene_False();
  void Barrier_Anim();
};
