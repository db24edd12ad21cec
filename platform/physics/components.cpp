// The components' side: entering and leaving the simulation with their shown state, and the
// reads and writes game code makes between steps.
#include <numbers>

#include "platform/host/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_records.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

namespace physics {

using detail::from_bt;
using detail::to_bt;

namespace {
// The constraints as the component has them now, so a write after changing them obeys the new
// ones even before the next step applies them.
btVector3 linear_factor(int bits) {
  // Frozen axes get 0 and free ones 1, so multiplying a velocity drops only the frozen parts: with
  // just Y frozen, (3, 4, 5) becomes (3, 0, 5).
  return {bits & kFreezePositionX ? 0.0f : 1.0f, bits & kFreezePositionY ? 0.0f : 1.0f,
          bits & kFreezePositionZ ? 0.0f : 1.0f};
}
btVector3 angular_factor(int bits) {
  return {bits & kFreezeRotationX ? 0.0f : 1.0f, bits & kFreezeRotationY ? 0.0f : 1.0f,
          bits & kFreezeRotationZ ? 0.0f : 1.0f};
}

template <class C>
void leave(C& c) {
  // Hidden while the world is being torn down, the service may already be gone.
  if (auto* p = c.world().template find_service<PhysicsWorld>()) p->detach(c);
}

// The body a collider or wheel moves with; before the next step has taken in a new collider,
// the same rule the simulation uses: the nearest body up the hierarchy that is in it.
template <class Rec>
RigidBody* body_of(const host::GameObject& o, const Rec* rec) {
  if (!rec) return nullptr;
  // Once placed, the record's answer stands until it is unplaced: no body here means static
  // scenery, so the hierarchy is not searched.
  if (rec->placed) return rec->body ? rec->body->component : nullptr;
  for (const host::GameObject* a = &o; a; a = a->parent()) {
    for (auto& comp : a->components()) {
      auto* rb = dynamic_cast<RigidBody*>(comp.get());
      if (rb && rb->simulation_record()) return rb;
    }
  }
  return nullptr;
}

// attach makes the record at once, but the Bullet body appears only when the next step rebuilds
// it. Until then this returns null, and the callers fall back on pending values or defaults.
btRigidBody* live_body(const detail::BodyRec* rec) {
  return rec && rec->placed && rec->body && rec->in_world ? rec->body.get() : nullptr;
}
}  // namespace

// ---- BoxCollider -------------------------------------------------------------------------

namespace {
void fields_set(BoxCollider& c) {
  if (!detail::Access::rec(c)) return;
  if (auto* p = c.world().find_service<PhysicsWorld>()) p->fields_changed(c);
}
}  // namespace

void BoxCollider::set_size(host::Vec3 s) {
  size = s;
  fields_set(*this);
}
void BoxCollider::set_centre(host::Vec3 c) {
  centre = c;
  fields_set(*this);
}
void BoxCollider::set_trigger(bool trigger) {
  is_trigger = trigger;
  fields_set(*this);
}

// ---- RigidBody ---------------------------------------------------------------------------

void RigidBody::on_shown() {
  // service creates the physics world on first use, while leave only looks it up, so hiding
  // something cannot bring a new one into being.
  world().service<PhysicsWorld>().attach(*this);
}
void RigidBody::on_hidden() {
  leave(*this);
}

host::Vec3 RigidBody::velocity() const {
  if (btRigidBody* b = live_body(rec_)) return from_bt(b->getLinearVelocity());
  return has_pending_velocity_ ? pending_velocity_ : host::Vec3{};
}

// Before the body is built, the value waits in the component and the rebuild takes it; a second
// write replaces the first. On a built body the kinematic flag tested is the one last applied, and
// a kinematic body ignores the write.
void RigidBody::set_velocity(host::Vec3 v) {
  if (btRigidBody* b = live_body(rec_)) {
    if (rec_->kinematic) return;
    b->setLinearVelocity(to_bt(v) * linear_factor(constraints));
    // Bullet does not move a sleeping body, so the new velocity would have no effect without
    // waking it.
    b->activate(true);
    return;
  }
  pending_velocity_ = v;
  has_pending_velocity_ = true;
}

host::Vec3 RigidBody::angular_velocity() const {
  if (btRigidBody* b = live_body(rec_)) return from_bt(b->getAngularVelocity());
  return has_pending_angular_ ? pending_angular_ : host::Vec3{};
}

void RigidBody::set_angular_velocity(host::Vec3 w) {
  if (btRigidBody* b = live_body(rec_)) {
    if (rec_->kinematic) return;
    b->setAngularVelocity(to_bt(w) * angular_factor(constraints));
    b->activate(true);
    return;
  }
  pending_angular_ = w;
  has_pending_angular_ = true;
}

// Linear velocity plus spin crossed with the offset from the centre of mass, in world axes: a spin
// of (0, 2, 0) at offset (1, 0, 0) adds (0, 0, -2).
host::Vec3 RigidBody::point_velocity(host::Vec3 world_point) const {
  if (btRigidBody* b = live_body(rec_)) {
    return from_bt(b->getVelocityInLocalPoint(to_bt(world_point) - b->getCenterOfMassPosition()));
  }
  return velocity();
}

// A value set by code wins; otherwise it is the centre the last rebuild worked out, or the
// object's origin before the first one.
host::Vec3 RigidBody::centre_of_mass() const {
  if (centre_of_mass_.set) return centre_of_mass_.value;
  return rec_ && rec_->placed ? rec_->com : host::Vec3{};
}

host::Vec3 RigidBody::world_centre_of_mass() const {
  const host::GameObject& o = game_object();
  return o.position() + o.rotation() * centre_of_mass();
}

void RigidBody::add_force(host::Vec3 force) {
  // Forces add up here between steps; apply_forces takes the sum and clears it, so a push lasts
  // for one step.
  pending_force_ += force;
}

void RigidBody::add_force_at_position(host::Vec3 force, host::Vec3 world_point) {
  pending_force_ += force;
  // A force off the centre is the same force at the centre plus a torque: 10 along z, applied 2
  // along x from the centre, adds a torque of (0, -20, 0).
  pending_torque_ += host::Vec3::cross(world_point - world_centre_of_mass(), force);
}

void RigidBody::add_torque(host::Vec3 torque) {
  pending_torque_ += torque;
}

bool RigidBody::is_sleeping() const {
  btRigidBody* b = live_body(rec_);
  return b && !b->isActive();
}

void RigidBody::wake_up() {
  if (btRigidBody* b = live_body(rec_)) b->activate(true);
}

// ---- BoxCollider -------------------------------------------------------------------------

void BoxCollider::on_shown() {
  world().service<PhysicsWorld>().attach(*this);
}
void BoxCollider::on_hidden() {
  leave(*this);
}

RigidBody* BoxCollider::attached_rigid_body() const {
  return body_of(game_object(), rec_);
}

// ---- WheelCollider -----------------------------------------------------------------------

void WheelCollider::on_shown() {
  world().service<PhysicsWorld>().attach(*this);
}
void WheelCollider::on_hidden() {
  leave(*this);
}

bool WheelCollider::is_grounded() const {
  return rec_ && rec_->grounded;
}

WheelHit WheelCollider::ground_hit() const {
  return rec_ ? rec_->hit : WheelHit{};
}

void WheelCollider::get_world_pose(host::Vec3& position, host::Quat& rotation) const {
  const host::GameObject& o = game_object();
  host::Quat rot = o.rotation();
  host::Vec3 up = rot * host::Vec3{0, 1, 0};
  host::Vec3 mount = o.position() + rot * host::Vec3::scale(centre, o.lossy_scale());
  float hang = rec_ ? rec_->extension : suspension_distance;
  float spin = rec_ ? rec_->spin : 0.0f;
  position = mount - up * hang;
  // Roll is applied first, in the wheel's own frame, then steering, then the object's rotation;
  // the other way round, steering would turn about an axis that rolls with the wheel.
  rotation = (rot * host::Quat::angle_axis(steer_angle, {0, 1, 0}) *
              host::Quat::angle_axis(spin, {1, 0, 0}))
                 .normalized();
}

float WheelCollider::rpm() const {
  // Radians per second to turns per minute: 10 rad/s is about 95.5.
  return rec_ ? rec_->omega * 60.0f / (2.0f * std::numbers::pi_v<float>) : 0.0f;
}

RigidBody* WheelCollider::attached_rigid_body() const {
  return body_of(game_object(), rec_);
}

}  // namespace physics
