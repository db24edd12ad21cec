// The physics simulation of one world, on Bullet. It is a world service: the first rigid body
// or collider to be shown creates it, and the host steps it after the components' physics
// steps, every fixed step (0.02 s of scaled time; none run while the time scale is 0).
//
// One step, in this order:
//   1. take in what changed: bodies, colliders and wheels shown or hidden, their settings, and
//      transforms moved by game code (a kinematic body follows its transform; a dynamic body
//      whose transform was set is placed there, keeping its velocity);
//   2. the forces added since the last step, then the wheels (suspension, then grip);
//   3. one Bullet step of exactly 0.02 s;
//   4. dynamic bodies write their pose back to their transforms;
//   5. contact entries: each collider pair that started touching in this step, in the order the
//      colliders entered the simulation, is delivered to the components of the object owning
//      each collider and, where different, of the object owning its rigid body. A trigger entry
//      needs a rigid body on at least one side; a collision entry needs a dynamic one. A pair
//      stays entered until its colliders part, so entries come once per entry.
// Fixed settings, no wall clock and that stable order make two runs give the same poses bit for
// bit.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/host/math.h"
#include "platform/host/world.h"

namespace physics {

class RigidBody;
class BoxCollider;
class WheelCollider;

class PhysicsWorld : public host::System {
 public:
  explicit PhysicsWorld(host::World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void fixed_step(double dt) override;

  host::Vec3 gravity() const;
  void set_gravity(host::Vec3 g);
  std::uint64_t steps() const;
  std::size_t body_count() const;
  std::size_t collider_count() const;

  // Called by the components as they enter and leave the simulation.
  void attach(RigidBody& body);
  void detach(RigidBody& body);
  void attach(BoxCollider& collider);
  void detach(BoxCollider& collider);
  // A collider's size, centre or trigger flag was set: taken in at the next step.
  void fields_changed(BoxCollider& collider);
  void attach(WheelCollider& wheel);
  void detach(WheelCollider& wheel);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace physics
