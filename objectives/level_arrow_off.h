// The way is found: a "Player" entry into this trigger volume takes down the direction arrows,
// shows the main parking marker and hides the trigger object.
//
// Content: on an object with a trigger BoxCollider.
//   ArrowDirect, truckdirection  the direction arrows, hidden on entry.
//   MainPark                     the main parking marker (hidden in the scene), shown on entry.
#pragma once

#include "platform/host/describe.h"

class LevelArrowOff : public host::Component {
 public:
  HOST_COMPONENT(LevelArrowOff)
  static void describe(host::Describer<LevelArrowOff>& d) {
    d.field("ArrowDirect", &LevelArrowOff::ArrowDirect);
    d.field("truckdirection", &LevelArrowOff::truckdirection);
    d.field("MainPark", &LevelArrowOff::MainPark);
  }

  host::Ref<host::GameObject> ArrowDirect;
  host::Ref<host::GameObject> truckdirection;
  host::Ref<host::GameObject> MainPark;

  void on_trigger_enter(const host::Contact& contact) override;
};
