// A direction arrow that shows the way: ten times a second of game time it turns about its
// vertical axis towards `Target`; pitch and roll stay 0, however high or low the target is. It
// pauses with the game (time scale 0) and runs until its object is destroyed.
//
// Content: the arrow object carries this component. `Target` is the object to point at (a
// marker, the next stop). `DummyArrow` is a helper object that is turned to face the target
// each time; the arrow takes its local heading, so give the helper the arrow's parent (a
// sibling of the arrow, or a root object when the arrow is one) and nothing else to do. A
// missing Target or DummyArrow stops that turn with one logged error; the next one tries again.
#pragma once

#include "platform/host/describe.h"

class LookatTarget : public host::Component {
 public:
  HOST_COMPONENT(LookatTarget)
  static void describe(host::Describer<LookatTarget>& d) {
    d.field("Target", &LookatTarget::Target);
    d.field("DummyArrow", &LookatTarget::DummyArrow);
    d.op("PointToTarget", &LookatTarget::PointToTarget);
  }

  host::Ref<host::GameObject> Target;
  host::Ref<host::GameObject> DummyArrow;

  void on_start() override;
  void PointToTarget();
};
