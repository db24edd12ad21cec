/*
 * Turns controller states into driving input and into button focus and presses on the screen.
 * Driving reads one state by itself, while the focus compares two, so a button held down acts
 * once. The focus is stored as a path and looked up again on the view passed in. Numbers are
 * 1-based in the order of the pressable list, with 0 for no focus.
 */
#include "app/front_end/gamepad.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/front_end/screen_view.h"

namespace app::front_end {

namespace {

// Subtracting the zone before scaling makes the output start at 0 at its edge instead of jumping.
// With a zone of 0.15, 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and 1 still gives 1.
float dead_zone(float v, float zone) {
  v = std::clamp(v, -1.0f, 1.0f);
  float size = std::abs(v);
  if (size <= zone) return 0;
  return std::copysign((size - zone) / (1 - zone), v);
}

bool is_back(const ButtonView& b) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  return lower(b.name) == "back" || lower(b.caption) == "back";
}

}  // namespace

float further(float a, float b) {
  return std::abs(b) > std::abs(a) ? b : a;
}

DriveInput pad_drive(const PadState& pad) {
  DriveInput d;
  d.steer = dead_zone(pad.left_x, kStickDeadZone);
  // Both triggers pulled fully cancel out to 0.
  d.throttle = dead_zone(pad.right_trigger, kTriggerDeadZone) -
               dead_zone(pad.left_trigger, kTriggerDeadZone);
  d.handbrake = pad.x;
  return d;
}

DriveInput merge_drive(const DriveInput& keys, const DriveInput& pad) {
  return {further(keys.throttle, pad.throttle), further(keys.steer, pad.steer),
          keys.handbrake || pad.handbrake};
}

int PadFocus::number(const ScreenView& view) const {
  if (path_.empty()) return 0;
  auto list = view.pressable();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i]->path == path_) return static_cast<int>(i) + 1;
  }
  return 0;
}

const ButtonView* PadFocus::focused(const ScreenView& view) const {
  int n = number(view);
  return n ? view.pressable()[static_cast<std::size_t>(n - 1)] : nullptr;
}

void PadFocus::focus(const ScreenView& view, int n) {
  auto list = view.pressable();
  // A number outside the list clears the focus, which is also what an empty screen gives.
  path_ = n >= 1 && n <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(n - 1)]->path
                                                       : std::string();
}

void PadFocus::update(const PadState& before, const PadState& now, const ScreenView& view) {
  auto went_down = [](bool was, bool is) { return is && !was; };
  const int count = static_cast<int>(view.pressable().size());
  const int at = number(view);
  if (count > 0) {
    // From no focus, the next is the first and the one before is the last; both wrap around.
    if (went_down(before.down, now.down) || went_down(before.right, now.right)) {
      // With 3 buttons, 0 gives 1, 2 gives 3, and 3 gives 3 % 3 + 1 = 1.
      focus(view, at % count + 1);
    } else if (went_down(before.up, now.up) || went_down(before.left, now.left)) {
      focus(view, at <= 1 ? count : at - 1);
    }
  }
  if (went_down(before.a, now.a)) {
    if (at) {
      view.press(at);
    } else {
      focus(view, 1);
    }
  }
  if (went_down(before.b, now.b)) {
    auto list = view.pressable();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (is_back(*list[i])) {
        view.press(static_cast<int>(i) + 1);
        break;
      }
    }
  }
}

}  // namespace app::front_end
