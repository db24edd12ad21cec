/*
 * Keeps the local positions of interface elements equal to their anchored positions. Code that
 * writes anchored_position directly must run update_layout before it reads world positions;
 * set_anchored and place_on move the element at once.
 */
#include "frontend/ui_layout.h"

namespace frontend {

namespace {
void follow_anchor(host::RectTransform& element) {
  host::GameObject& o = element.game_object();
  const host::Vec3 p = o.local_position();
  o.set_local_position({element.anchored_position.x, element.anchored_position.y, p.z});
}
}  // namespace

void update_layout(host::GameObject& root) {
  for (auto* element : root.get_components<host::RectTransform>()) follow_anchor(*element);
  for (auto& child : root.children()) {
    if (!child->destroyed()) update_layout(*child);
  }
}

host::Vec3 to_local(const host::GameObject& space, host::Vec3 world_position) {
  // Undoes the transform in reverse order: position, rotation, then scale. For an unrotated space
  // at x = 10 with scale 2, world x = 14 gives 2.
  const host::Vec3 offset = space.rotation().inverse() * (world_position - space.position());
  const host::Vec3 s = space.lossy_scale();
  // An axis scaled to zero yields 0 instead of infinity or NaN.
  auto divide = [](float v, float by) { return by == 0 ? 0.0f : v / by; };
  return {divide(offset.x, s.x), divide(offset.y, s.y), divide(offset.z, s.z)};
}

void set_anchored(host::RectTransform& element, host::Vec3 anchored) {
  element.anchored_position = anchored;
  follow_anchor(element);
}

void place_on(host::RectTransform& element, host::GameObject& parent) {
  element.game_object().set_parent(&parent, true);
  set_anchored(element, {0, 0, element.anchored_position.z});
}

}  // namespace frontend
