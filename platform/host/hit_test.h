// What a press at a point of the canvas reaches, as on a touch screen: the top-most pointer
// target under the point, in drawing order (canvas.h). Pointer targets are shown objects with a
// rectangle that carry an enabled Button, or an enabled Image or Text marked as a pointer target
// (images are by default, texts are not). A press reaches a button only when the button's own
// object is that top-most target: a lock cover over a level card, a loading cover over a menu, a
// dialog over a screen all keep what is under them from being pressed.
//
// The window's click, the terminal's presses and the scenario step `press` all come here.
#pragma once

#include <optional>
#include <string>

#include "platform/host/canvas.h"

namespace host {

class World;
class Button;

// The top-most pointer target under (x, y), canvas units; null for none.
GameObject* target_at(const World& world, float x, float y);

// Where a player would press `button` to reach it: the centre of its rectangle, else the first
// of a few points across it (quarters) where it is the top-most target. Nothing when it is
// covered at every one of them (`cover` then names the path of what covers its centre), lies
// off the canvas, or is not shown. A button without a rectangle has no point and no cover.
struct PressPoint {
  bool placed = false;  // the button has a rectangle
  std::optional<std::pair<float, float>> point;
  std::string cover;  // path of the top-most target over its centre, when covered
};
PressPoint press_point(const Button& button);

// A press as a player makes it. kCovered: something lies over the button (`cover` names it);
// kOffScreen: no point of it lies on the canvas; kRefused: the button is hidden, disabled or not
// interactable.
struct PressResult {
  enum class Kind { kPressed, kCovered, kOffScreen, kRefused };
  Kind kind = Kind::kRefused;
  std::string cover;
  bool pressed() const { return kind == Kind::kPressed; }
};
PressResult press_as_player(Button& button);

// A press at (x, y): the button the top-most target is, pressed; false when it is no button or
// the button refuses.
bool press_at(World& world, float x, float y);

}  // namespace host
