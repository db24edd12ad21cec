// What the per-frame scenery behaviours share: the speed that counts as slow, and a frame step
// that reports a missing piece of content once instead of once a frame.
#pragma once

#include <exception>

#include "platform/host/component.h"
#include "platform/host/world.h"

namespace scenery {

// At or below this speed of the kit's car controller, in km/h, a vehicle counts as slow: the
// truck's back part comes off and the splashes stop.
inline constexpr float kSlowSpeed = 20;

// A per-frame behaviour with a missing reference would fail in every frame. Its error is logged
// when it first happens and again only after a frame that went through, so the log shows one
// line per spell of failure and the game goes on.
class FrameGuard {
 public:
  template <class F>
  void run(host::Component& self, F&& step) {
    try {
      step();
      failing_ = false;
    } catch (const std::exception& e) {
      if (!failing_) self.world().report(&self, "frame step", e);
      failing_ = true;
    }
  }

 private:
  bool failing_ = false;
};

}  // namespace scenery
