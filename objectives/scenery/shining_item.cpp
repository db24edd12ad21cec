#include "objectives/scenery/shining_item.h"

#include <algorithm>

#include "platform/host/world.h"

namespace {
constexpr const char* kWidth = "_Width";
constexpr const char* kTimeController = "_TimeController";
constexpr double kRestSeconds = 0.1;
}  // namespace

void ShiningItem::on_shown() {
  sr = game_object().get_component<host::Image>();  // empty when the object has none
  start_sequence("Shine", Shine());
}

void ShiningItem::on_hidden() {
  // A hidden object's sequences end anyway; a component switched off must stop its own.
  stop_sequence("Shine");
}

host::Sequence ShiningItem::Shine() {
  for (;;) {
    double elapsed = 0;
    sr->set_material_float(kWidth, width);
    while (elapsed <= shiningTime) {
      elapsed += world().time().delta;
      // A sweep of no length is over at once (rather than dividing by zero).
      float t = shiningTime > 0 ? std::clamp(static_cast<float>(elapsed / shiningTime), 0.0f, 1.0f)
                                : 1.0f;
      sr->set_material_float(kTimeController, Min + (Max - Min) * t);
      co_await host::next_frame();
    }
    co_await host::wait_seconds(kRestSeconds);
    sr->set_material_float(kWidth, 0);
  }
}
