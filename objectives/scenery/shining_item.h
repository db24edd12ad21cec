// A shine that sweeps across an interface image without end: while the object is shown, each
// sweep writes "_Width" := `width` to the image's material, moves "_TimeController" from `Min`
// to `Max` over `shiningTime` seconds of game time, rests 0.1 s, sets "_Width" to 0 and begins
// again. Hidden or disabled, the sweep stops; shown again, it starts from the beginning.
//
// Content: on an object with an Image.
//   shiningTime  seconds of one sweep (default 1; 0 or less jumps straight to `Max`).
//   width        the band's width written to "_Width" (default 0.2).
//   Max, Min     end and start of "_TimeController" (default 0 and 0: the band stays put).
//   sr           set when shown: the Image on this object.
#pragma once

#include "platform/host/describe.h"
#include "platform/host/widgets.h"

class ShiningItem : public host::Component {
 public:
  HOST_COMPONENT(ShiningItem)
  static void describe(host::Describer<ShiningItem>& d) {
    d.field("shiningTime", &ShiningItem::shiningTime);
    d.field("width", &ShiningItem::width);
    d.field("Max", &ShiningItem::Max);
    d.field("Min", &ShiningItem::Min);
    d.field("sr", &ShiningItem::sr);
    d.sequence("Shine", &ShiningItem::Shine);
  }

  float shiningTime = 1.0f;
  float width = 0.2f;
  float Max = 0;
  float Min = 0;
  host::Ref<host::Image> sr;

  void on_shown() override;
  void on_hidden() override;

  host::Sequence Shine();
};
