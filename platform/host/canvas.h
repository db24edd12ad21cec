// The screens are laid out on one landscape reference canvas, 1920 x 1080 units; a window scales
// it to its size keeping the aspect (bars at the sides or the top where the shapes differ).
//
// Every root object is a canvas of that size. An element with a RectTransform takes its
// rectangle from its parent's (see RectTransform); an object without one has no rectangle of its
// own and lays its children out in the rectangle of its nearest ancestor that has one, or in the
// canvas. The content element of a shown scroll view is kept inside its view as it is drawn and
// pressed: a content narrower than its view slides only within it, a wider one never leaves a
// gap at either end. The scroll view's anchored position is the game's and is left as it is.
//
// Drawing order is hierarchy order: roots in scene order, a parent before its children, earlier
// siblings before later ones, so a later sibling is above an earlier one and a child above its
// parent. The hit test (hit_test.h), the window and the terminal read their rectangles here.
#pragma once

#include <functional>
#include <optional>

#include "platform/host/game_object.h"

namespace host {

class World;

constexpr float kCanvasWidth = 1920;
constexpr float kCanvasHeight = 1080;

// A rectangle on the reference canvas: left and top edges, y down from the canvas's top.
struct CanvasRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const {
    return w > 0 && h > 0 && px >= x && px < x + w && py >= y && py < y + h;
  }
  float centre_x() const { return x + w / 2; }
  float centre_y() const { return y + h / 2; }
  friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

// The whole canvas.
constexpr CanvasRect kCanvas{0, 0, kCanvasWidth, kCanvasHeight};

// The rectangle `o` occupies, or nothing when it has no RectTransform.
std::optional<CanvasRect> canvas_rect(const GameObject& o);
// The rectangle `o` lays its children out in: its own, else its nearest placed ancestor's, else
// the canvas.
CanvasRect layout_rect(const GameObject& o);

// Every shown object of the world in drawing order, with its own rectangle (none when it has no
// RectTransform) and the rectangle its children are laid out in. A hidden object is skipped
// with everything under it.
using CanvasVisitor = std::function<void(GameObject&, const std::optional<CanvasRect>& own,
                                         const CanvasRect& layout)>;
void visit_canvas(const World& world, const CanvasVisitor& fn);

// The rectangle of an element with the given layout in `parent` (y down, as CanvasRect).
struct RectLayout {
  float anchor_min_x = 0.5f, anchor_min_y = 0.5f, anchor_max_x = 0.5f, anchor_max_y = 0.5f;
  float pivot_x = 0.5f, pivot_y = 0.5f;
  float size_x = 100, size_y = 100;
  float pos_x = 0, pos_y = 0;  // y up
};
CanvasRect place_in(const CanvasRect& parent, const RectLayout& layout);

}  // namespace host
