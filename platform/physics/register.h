// Makes the physics components known to content: "RigidBody", "BoxCollider", "WheelCollider".
#pragma once

#include "platform/host/describe.h"

void register_physics_components(host::ClassRegistry& registry);
