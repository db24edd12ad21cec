// A forklift's fork and telescoping mast: while Page Up is held the fork rises towards `maxY`,
// while Page Down is held it sinks towards `minY`, both at `speedTranslate` units per second in
// its parent's space. Over the upper part of the travel (fork strictly between `maxYmast`.Y and
// `maxY`.Y, read once at the start of the step) the mast moves with it, towards `maxYmast` or
// `minYmast`. Moves are straight lines in all three coordinates that stop exactly at the end
// position. Both keys held: up, then down, in the same step.
//
// Content: the forklift's object (a kit vehicle) carries this component; `fork` is the fork
// carriage and `mast` the inner mast, each a child object of the forklift (or of its outer mast)
// placed at its bottom position. The four end positions are local positions in those parents;
// give `maxYmast`.Y between `minY`.Y and `maxY`.Y. Nothing has a default: set every field but
// `mastMoveTrue`, which the step computes. On a touch screen, ForkButtons holds the keys.
#pragma once

#include "platform/host/describe.h"

class ForkController : public host::Component {
 public:
  HOST_COMPONENT(ForkController)
  static void describe(host::Describer<ForkController>& d) {
    d.field("fork", &ForkController::fork);
    d.field("mast", &ForkController::mast);
    d.field("speedTranslate", &ForkController::speedTranslate);
    d.field("maxY", &ForkController::maxY);
    d.field("minY", &ForkController::minY);
    d.field("maxYmast", &ForkController::maxYmast);
    d.field("minYmast", &ForkController::minYmast);
    d.field("mastMoveTrue", &ForkController::mastMoveTrue);
  }

  host::Ref<host::GameObject> fork;
  host::Ref<host::GameObject> mast;
  float speedTranslate = 0;
  host::Vec3 maxY{};
  host::Vec3 minY{};
  host::Vec3 maxYmast{};
  host::Vec3 minYmast{};
  bool mastMoveTrue = false;

  void on_physics_step() override;
};
