/*
 * Fills a slider at a fixed rate while a scene loads in the background, and lets the scene
 * activate only when slider and load are both ready.
 */
#include "frontend/progress_bar.h"

#include <cmath>

#include "platform/host/world.h"

namespace frontend {

std::string percent_label(float bar_value) {
  // Rounded half away from zero, as the fixed-point "F0" format does.
  const float percent = bar_value * 100.0f;
  return std::to_string(std::lround(percent)) + "%";
}

host::Sequence load_behind_bar(host::Component& owner, const host::Ref<host::Slider>& bar,
                               const host::Ref<host::Text>& label, std::string scene_name) {
  host::World& world = owner.world();
  co_await host::next_frame();
  std::shared_ptr<host::AsyncLoad> load = world.load_scene_async(scene_name);
  load->allow_activation = false;
  while (!load->done) {
    host::Slider& slider = bar.get();
    // The step follows elapsed time, not the frame count: a frame of 0.05 s adds 0.05 × 0.2 =
    // 0.01, one percent of the bar.
    slider.set_value(slider.value() + static_cast<float>(world.time().delta) * kBarSpeed);
    label->text = percent_label(slider.value());
    if (load->progress >= 0.9f && slider.value() == 1.0f) load->allow_activation = true;
    co_await host::next_frame();
  }
}

}  // namespace frontend
