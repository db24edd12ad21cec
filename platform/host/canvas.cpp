/*
 * Turns anchored layouts into rectangles on the reference canvas and walks the shown objects with
 * them. place_in does the arithmetic for one element, and rect_in adds the scroll clamp on top.
 * canvas_rect and layout_rect call each other up the parent chain until a root falls back to
 * kCanvas, while visit_canvas goes down from the roots and hands each layout rectangle on, so it
 * need not climb again.
 */
#include "platform/host/canvas.h"

#include <algorithm>

#include "platform/host/widgets.h"
#include "platform/host/world.h"

namespace host {

CanvasRect place_in(const CanvasRect& parent, const RectLayout& l) {
  // In y-up terms within the parent: its bottom edge is y = 0.
  const float ax0 = parent.w * l.anchor_min_x, ax1 = parent.w * l.anchor_max_x;
  const float ay0 = parent.h * l.anchor_min_y, ay1 = parent.h * l.anchor_max_y;
  // Size is added to the anchor span, so stretched anchors with a negative size give an inset; the
  // result stops at 0.
  const float w = std::max(ax1 - ax0 + l.size_x, 0.0f);
  const float h = std::max(ay1 - ay0 + l.size_y, 0.0f);
  const float pivot_x = ax0 + (ax1 - ax0) * l.pivot_x + l.pos_x;
  const float pivot_y = ay0 + (ay1 - ay0) * l.pivot_y + l.pos_y;
  const float left = pivot_x - w * l.pivot_x;
  const float bottom = pivot_y - h * l.pivot_y;
  // Flips back to y down. In the 1920 x 1080 canvas, a centred 100 x 100 element with pos_y 100
  // has bottom 590, so y is 1080 - 690 = 390.
  return {parent.x + left, parent.y + parent.h - (bottom + h), w, h};
}

namespace {

RectLayout layout_of(const RectTransform& rt) {
  RectLayout l;
  l.anchor_min_x = rt.anchor_min.x;
  l.anchor_min_y = rt.anchor_min.y;
  l.anchor_max_x = rt.anchor_max.x;
  l.anchor_max_y = rt.anchor_max.y;
  l.pivot_x = rt.pivot.x;
  l.pivot_y = rt.pivot.y;
  l.size_x = rt.size.x;
  l.size_y = rt.size.y;
  l.pos_x = rt.anchored_position.x;
  l.pos_y = rt.anchored_position.y;
  return l;
}

// The shown scroll view whose content `o` is, if any.
const ScrollRect* scrolled_by(const GameObject& o) {
  GameObject* parent = o.parent();
  if (!parent) return nullptr;
  for (auto* sr : parent->get_components<ScrollRect>()) {
    if (sr->enabled() && sr->content.try_get() == &o) return sr;
  }
  return nullptr;
}

// Keeps [at, at + length] inside [from, from + span] when it fits, else covering it.
float keep_inside(float at, float length, float from, float span) {
  float lo = from, hi = from + span - length;
  // std::clamp needs lo <= hi. A length of 3000 in a span of 1920 from 0 gives hi = -1080, so the
  // range becomes [-1080, 0].
  if (lo > hi) std::swap(lo, hi);
  return std::clamp(at, lo, hi);
}

// `o`'s rectangle, its parent's layout rectangle given.
std::optional<CanvasRect> rect_in(const GameObject& o, const CanvasRect& parent) {
  const RectTransform* rt = o.get_component<RectTransform>();
  if (!rt) return std::nullopt;
  CanvasRect r = place_in(parent, layout_of(*rt));
  if (const ScrollRect* sr = scrolled_by(o)) {
    // Only the scrolling axis is clamped; the other keeps its laid-out place.
    if (sr->horizontal) {
      r.x = keep_inside(r.x, r.w, parent.x, parent.w);
    } else {
      r.y = keep_inside(r.y, r.h, parent.y, parent.h);
    }
  }
  return r;
}

void visit_shown(GameObject& o, const CanvasRect& parent, const CanvasVisitor& fn) {
  if (!o.active_self() || o.destroyed()) return;
  const std::optional<CanvasRect> own = rect_in(o, parent);
  const CanvasRect layout = own ? *own : parent;
  fn(o, own, layout);
  for (std::size_t i = 0; i < o.child_count(); ++i) visit_shown(*o.child(i), layout, fn);
}

}  // namespace

std::optional<CanvasRect> canvas_rect(const GameObject& o) {
  return rect_in(o, o.parent() ? layout_rect(*o.parent()) : kCanvas);
}

void visit_canvas(const World& world, const CanvasVisitor& fn) {
  world.visit([&](GameObject& o) {
    // Children are reached through visit_shown, so starting at roots alone visits none twice.
    if (!o.parent()) visit_shown(o, kCanvas, fn);
  });
}

CanvasRect layout_rect(const GameObject& o) {
  for (const GameObject* at = &o; at; at = at->parent()) {
    if (std::optional<CanvasRect> r = canvas_rect(*at)) return *r;
  }
  return kCanvas;
}

}  // namespace host
