// A rigid body: the object it sits on moves under the simulation (dynamic) or drives the
// simulation by its transform (kinematic). Its box colliders are those on its object and on
// descendants that carry no rigid body of their own.
#pragma once

#include "platform/host/describe.h"
#include "platform/host/math.h"

namespace physics {

namespace detail {
struct BodyRec;
struct Access;
}  // namespace detail

// Constraint bits, as content and game code write them (10 = freeze position X and Z).
enum Constraint : int {
  kConstraintNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

// The body's centre of mass in its object's space; unset means "the centre of its boxes".
struct CentreOfMass {
  bool set = false;
  host::Vec3 value{};
  friend bool operator==(const CentreOfMass&, const CentreOfMass&) = default;
};

}  // namespace physics

namespace host {
template <>
struct Codec<physics::CentreOfMass> {
  static constexpr const char* kType = "vec3";
  static Value to(const physics::CentreOfMass& c) { return c.set ? Value(c.value) : Value(); }
  static std::optional<std::string> from(physics::CentreOfMass& out, const Value& v) {
    if (v.is_null()) {
      out = {};
      return std::nullopt;
    }
    Vec3 p;
    if (auto e = Codec<Vec3>::from(p, v)) return e;
    out = {true, p};
    return std::nullopt;
  }
};
}  // namespace host

namespace physics {

class RigidBody : public host::Component {
 public:
  HOST_COMPONENT(RigidBody)
  static void describe(host::Describer<RigidBody>& d) {
    d.field("mass", &RigidBody::mass);
    d.field("is_kinematic", &RigidBody::is_kinematic);
    d.field("use_gravity", &RigidBody::use_gravity);
    d.field("constraints", &RigidBody::constraints);
    d.field("drag", &RigidBody::drag);
    d.field("angular_drag", &RigidBody::angular_drag);
    d.field("centre_of_mass", &RigidBody::centre_of_mass_);
  }

  // Settings; changes take effect at the next physics step.
  float mass = 1;
  bool is_kinematic = false;  // kinematic: ignores forces and gravity, follows its transform
  bool use_gravity = true;
  int constraints = kConstraintNone;  // Constraint bits
  float drag = 0;
  float angular_drag = 0.05f;

  void set_kinematic(bool on) { is_kinematic = on; }
  void set_constraints(int bits) { constraints = bits; }

  // Velocity of the centre of mass, world units per second. A frozen axis reads and stays 0.
  // A kinematic body's velocity is the one its transform's moves give it; writes are ignored.
  host::Vec3 velocity() const;
  void set_velocity(host::Vec3 v);
  // Radians per second about world axes.
  host::Vec3 angular_velocity() const;
  void set_angular_velocity(host::Vec3 w);
  // Speed at a world point of the body (the centre of mass speed plus the turn).
  host::Vec3 point_velocity(host::Vec3 world_point) const;

  host::Vec3 centre_of_mass() const;  // in the object's space
  void set_centre_of_mass(host::Vec3 local) { centre_of_mass_ = {true, local}; }
  void reset_centre_of_mass() { centre_of_mass_ = {}; }
  host::Vec3 world_centre_of_mass() const;

  // A continuous force over the next physics step (its impulse is force x step).
  void add_force(host::Vec3 force);
  void add_force_at_position(host::Vec3 force, host::Vec3 world_point);
  void add_torque(host::Vec3 torque);

  bool is_sleeping() const;
  void wake_up();

  // The simulation's own record; null while the body is out of the simulation.
  detail::BodyRec* simulation_record() const { return rec_; }

  void on_shown() override;
  void on_hidden() override;

 private:
  friend struct detail::Access;
  CentreOfMass centre_of_mass_;
  detail::BodyRec* rec_ = nullptr;
  // What was asked for while the body was not yet in the simulation.
  host::Vec3 pending_velocity_{};
  host::Vec3 pending_angular_{};
  host::Vec3 pending_force_{};
  host::Vec3 pending_torque_{};
  bool has_pending_velocity_ = false;
  bool has_pending_angular_ = false;
};

}  // namespace physics
