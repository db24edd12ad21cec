// The progress bar both scene loaders run: the next scene loads in the background with its
// activation held, and only takes over once the bar is full and the load has reached 0.9, so
// the bar always runs its whole course (5 s of game time from empty).
#pragma once

#include <string>

#include "platform/host/component.h"
#include "platform/host/ref.h"
#include "platform/host/sequence.h"
#include "platform/host/widgets.h"

namespace frontend {

// 0.2 of the bar per second of scaled game time.
inline constexpr float kBarSpeed = 0.1f * 2;

// "{0}%" with the bar's value × 100 in whole percent, rounded: 0.374 gives "37%".
std::string percent_label(float bar_value);

// The LoadScene sequence. `bar` and `label` are fields of `owner`, which outlives it.
host::Sequence load_behind_bar(host::Component& owner, const host::Ref<host::Slider>& bar,
                               const host::Ref<host::Text>& label, std::string scene_name);

}  // namespace frontend
