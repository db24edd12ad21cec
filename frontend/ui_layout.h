// The little layout the screens need: an element's anchored position is its position in its
// parent's space (x and y; z stays as placed), so world positions follow from the transforms
// once the layout is brought up to date.
#pragma once

#include "platform/host/game_object.h"
#include "platform/host/widgets.h"

namespace frontend {

// Brings every element under `root` (and `root` itself) in line with its anchored position.
void update_layout(host::GameObject& root);

// A world position in the local space of `space`.
host::Vec3 to_local(const host::GameObject& space, host::Vec3 world_position);

// Sets the anchored position and moves the element there.
void set_anchored(host::RectTransform& element, host::Vec3 anchored);

// Makes `element` a child of `parent`, sitting on it at anchored position (0, 0).
void place_on(host::RectTransform& element, host::GameObject& parent);

}  // namespace frontend
