// A short cut-scene on a trigger volume: the view goes to a scene camera while a vehicle is held
// still, and comes back. The two cut-scene triggers (the sixth level's and the barrier's) share
// these steps and keep their own timelines.
#pragma once

#include "platform/host/component.h"
#include "platform/host/ref.h"

namespace parking {

// Hide the manager's MainCamera and MainCarControll; show `camera`; switch off the trigger's own
// box collider (it cannot fire again); make `held`'s rigid body kinematic. A missing piece stops
// the step where it is needed.
void begin_cut_scene(const host::Component& trigger, const host::Ref<host::GameObject>& camera,
                     const host::Ref<host::GameObject>& held);
// Show MainCamera and MainCarControll; hide `camera`; make `held`'s body non-kinematic again.
void end_cut_scene(const host::Ref<host::GameObject>& camera,
                   const host::Ref<host::GameObject>& held);

}  // namespace parking
