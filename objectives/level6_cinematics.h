// The sixth level's cut-scene: the player's first entry into this trigger volume hands the view
// to an animated camera for 6 s, holding the truck still, then gives the truck a fresh pose.
//
// Content: this component on an object with a trigger BoxCollider (switched off at the first
// "Player" entry, so the scene plays once).
//   Cut_Scene_Camera  a hidden object with a Camera and an Animator that is disabled in the
//                     scene; its `default_state` is the camera's move, which starts when the
//                     animator is enabled 1 s after entry.
//   Truck             an object with a RigidBody, kinematic from entry until 6 s.
//   Truck_Transform   the pose (world position and rotation) the truck is given at 6 s.
#pragma once

#include "platform/host/describe.h"

class Level6Cinematics : public host::Component {
 public:
  HOST_COMPONENT(Level6Cinematics)
  static void describe(host::Describer<Level6Cinematics>& d) {
    d.field("Cut_Scene_Camera", &Level6Cinematics::Cut_Scene_Camera);
    d.field("Truck", &Level6Cinematics::Truck);
    d.field("Truck_Transform", &Level6Cinematics::Truck_Transform);
    d.op("CutScene_Cam_Anim", &Level6Cinematics::CutScene_Cam_Anim);
    d.op("CutScene_False", &Level6Cinematics::CutScene_False);
  }

  host::Ref<host::GameObject> Cut_Scene_Camera;
  host::Ref<host::GameObject> Truck;
  host::Ref<host::GameObject> Truck_Transform;

  void on_trigger_enter(const host::Contact& contact) override;

  void CutScene_Cam_Anim();
  void CutScene_False();
};
