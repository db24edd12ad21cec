// A gamepad as the player's controls, independent of any device: the state of a controller in,
// the driving input and the screen's button focus out. The window reads the controllers through
// SDL2 (gamepad_sdl.h) and calls these; the tests call them with states of their own.
//
//   left stick, left and right   steer
//   right trigger                throttle
//   left trigger                 brake, then reverse
//   X (the left face button)     handbrake
//   d-pad                        move the focus through the pressable buttons, in reading order
//                                (down and right the next, up and left the one before)
//   A                            press the focused button (the first press only shows the focus)
//   B                            press the screen's "Back" button, when it shows one
#pragma once

#include <string>

#include "app/front_end/driving.h"

namespace app::front_end {

struct ScreenView;
struct ButtonView;

struct PadState {
  float left_x = 0;         // -1 (left) to 1 (right)
  float left_trigger = 0;   // 0 (let go) to 1 (pulled fully)
  float right_trigger = 0;  // 0 to 1
  bool a = false, b = false, x = false;
  bool up = false, down = false, left = false, right = false;
};

// A stick that rests a little off its middle, or a trigger resting a little in, drives nothing;
// past that the travel is spread over the whole range.
inline constexpr float kStickDeadZone = 0.15f;
inline constexpr float kTriggerDeadZone = 0.05f;

DriveInput pad_drive(const PadState& pad);

// Of two positions of an axis, the one pushed further from the middle.
float further(float a, float b);

// The keyboard and a gamepad together: on each axis the one pushed further wins, so neither
// cancels the other out; the handbrake is on when either holds it.
DriveInput merge_drive(const DriveInput& keys, const DriveInput& pad);

// The focus of the d-pad on the screen's pressable buttons (ScreenView::pressable()), kept by the
// button's path so it stays on the same button while the screen around it changes.
class PadFocus {
 public:
  // The pad's buttons pressed since `before`, applied to the screen shown now: the focus moves,
  // or a button is pressed through the same hit test the mouse and the number keys use.
  void update(const PadState& before, const PadState& now, const ScreenView& view);
  // The focused button's number (1-based, as the number keys count) on `view`; 0 for none.
  int number(const ScreenView& view) const;
  const ButtonView* focused(const ScreenView& view) const;

 private:
  void focus(const ScreenView& view, int number);
  std::string path_;
};

}  // namespace app::front_end
