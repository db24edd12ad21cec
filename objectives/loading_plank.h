// What the scripts of a vehicle driven up a carrier's plank share: the stop at the plank's foot,
// the staged arrival of the plank-lowering loads, and the release once the plank is down.
#pragma once

#include "platform/host/component.h"
#include "platform/host/game_object.h"
#include "platform/host/ref.h"
#include "platform/physics/rigid_body.h"

namespace carrier {

// The vehicle stops at the marker: the marker is hidden, the player vehicle's handbrake is on,
// the vehicle's parked part is hidden and its body (`rb`) is locked in plane.
void stop_at_plank(const host::Contact& contact, host::GameObject& vehicle,
                   const host::Ref<physics::RigidBody>& rb);

// The whole arrival of a vehicle whose carrier lowers its plank: stop_at_plank; the vehicle
// posed at X and Z of `position` and turning to `euler`; the driving controls and the main
// camera hidden, the loading scene's `camera` shown; "Cam_Change" of `self` after `view_back`
// seconds.
void arrive_at_plank(host::Component& self, const host::Contact& contact,
                     const host::Ref<physics::RigidBody>& rb, host::Vec3 position, host::Vec3 euler,
                     const host::Ref<host::GameObject>& camera, double view_back);

// The plank is down: the body's constraints are cleared and the player vehicle's handbrake,
// steer and throttle inputs let go, so the vehicle may roll.
void release_from_plank(const host::Ref<physics::RigidBody>& rb, host::World& world);

// Seconds the plank takes to move, and then to turn.
inline constexpr float kPlankSeconds = 3;

}  // namespace carrier
