/*
 * Works out which object receives a pointer at a canvas point and presses buttons through that
 * answer. target_at picks the top target; press_point uses it to look for an uncovered spot on a
 * button, and press_as_player presses only if one exists or the button has no canvas rectangle.
 * press_at starts from a point instead of a button.
 */
#include "platform/host/hit_test.h"

#include <array>

#include "platform/host/widgets.h"
#include "platform/host/world.h"

namespace host {

namespace {

template <class T>
bool has_enabled(const GameObject& o) {
  for (auto* c : o.get_components<T>()) {
    if (c->enabled()) return true;
  }
  return false;
}

bool is_pointer_target(const GameObject& o) {
  if (has_enabled<Button>(o)) return true;
  for (auto* i : o.get_components<Image>()) {
    if (i->enabled() && i->pointer_target) return true;
  }
  for (auto* t : o.get_components<Text>()) {
    if (t->enabled() && t->pointer_target) return true;
  }
  return false;
}

Button* enabled_button(const GameObject& o) {
  for (auto* b : o.get_components<Button>()) {
    if (b->enabled()) return b;
  }
  return nullptr;
}

}  // namespace

GameObject* target_at(const World& world, float x, float y) {
  GameObject* top = nullptr;
  visit_canvas(world, [&](GameObject& o, const std::optional<CanvasRect>& own, const CanvasRect&) {
    // Later visits overwrite earlier ones, so the last matching object in visiting order is the
    // top one.
    if (own && own->contains(x, y) && is_pointer_target(o)) top = &o;
  });
  return top;
}

PressPoint press_point(const Button& button) {
  PressPoint out;
  const GameObject& o = button.game_object();
  std::optional<CanvasRect> r = canvas_rect(o);
  if (!r) return out;
  out.placed = true;
  if (!o.active_in_hierarchy()) return out;
  const World& w = o.world();
  // Shares of the width and height, centre first, so a partly covered button can still be reached.
  // For a button at x = 200 and 100 wide, the tried x values are 250, 225 and 275.
  constexpr std::array<std::pair<float, float>, 9> kShares{{{0.5f, 0.5f},
                                                            {0.25f, 0.5f},
                                                            {0.75f, 0.5f},
                                                            {0.5f, 0.25f},
                                                            {0.5f, 0.75f},
                                                            {0.25f, 0.25f},
                                                            {0.75f, 0.25f},
                                                            {0.25f, 0.75f},
                                                            {0.75f, 0.75f}}};
  for (auto [sx, sy] : kShares) {
    float x = r->x + r->w * sx, y = r->y + r->h * sy;
    if (!kCanvas.contains(x, y)) continue;
    GameObject* top = target_at(w, x, y);
    // Only the button's own object counts; a pointer target on a child covers it too.
    if (top == &o) {
      out.point = std::make_pair(x, y);
      return out;
    }
    // Keeps the first cover met, which is the one nearest the centre in trial order.
    if (out.cover.empty() && top) out.cover = top->path();
  }
  return out;
}

PressResult press_as_player(Button& button) {
  PressResult result;
  if (!button.is_active_and_enabled() || !button.interactable) return result;
  PressPoint p = press_point(button);
  // A button without a rectangle skips this test and is pressed directly. With one, an empty cover
  // means no tried point on the canvas met another target.
  if (p.placed && !p.point) {
    result.kind = p.cover.empty() ? PressResult::Kind::kOffScreen : PressResult::Kind::kCovered;
    result.cover = p.cover;
    return result;
  }
  result.kind = button.press() ? PressResult::Kind::kPressed : PressResult::Kind::kRefused;
  return result;
}

bool press_at(World& world, float x, float y) {
  GameObject* top = target_at(world, x, y);
  // An image or text on top stops the press; a button beneath it is not tried.
  Button* b = top ? enabled_button(*top) : nullptr;
  return b && b->press();
}

}  // namespace host
