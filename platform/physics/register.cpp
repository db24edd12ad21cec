/*
 * Hands the three physics component classes to the registry passed in; it keeps no state of its
 * own.
 */
#include "platform/physics/register.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

void register_physics_components(host::ClassRegistry& registry) {
  registry.add<physics::RigidBody>();
  registry.add<physics::BoxCollider>();
  registry.add<physics::WheelCollider>();
}
