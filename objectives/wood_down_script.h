// The wood unloaded from the first vehicle: when the player's vehicle ("Player") enters this
// trigger, the overlay `CanvesU` covers the screen, the next vehicle (`Nextcar` of the
// PakPoint_1stVehcile that started last) is frozen, and `WoodPark` plays "Wood Anim" 3 s later;
// 3 s after that the overlay and the trigger go and the next vehicle is released.
//
// Content: on a trigger volume (its own object is hidden when done, so it fires once); `WoodPark`
// carries an Animator with the state "Wood Anim"; the level has a started PakPoint_1stVehcile
// whose `Nextcar` has a RigidBody and a VehicleController.
#pragma once

#include "platform/host/describe.h"

class WoodDownScript : public host::Component {
 public:
  HOST_COMPONENT(WoodDownScript)
  static void describe(host::Describer<WoodDownScript>& d) {
    d.field("CanvesU", &WoodDownScript::CanvesU);
    d.field("WoodPark", &WoodDownScript::WoodPark);
    d.op("animationwoodCall", &WoodDownScript::animationwoodCall);
    d.op("OfCanvesCall", &WoodDownScript::OfCanvesCall);
  }

  host::Ref<host::GameObject> CanvesU;   // overlay shown while the wood is unloaded
  host::Ref<host::GameObject> WoodPark;  // the wood load, with an Animator

  void on_trigger_enter(const host::Contact& contact) override;

  void animationwoodCall();
  void OfCanvesCall();
};
