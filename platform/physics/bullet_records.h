// What the simulation keeps per body, collider and wheel, next to the Bullet objects standing
// for them. Internal to platform/physics: nothing outside includes Bullet.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/host/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

namespace physics::detail {

inline btVector3 to_bt(host::Vec3 v) {
  return {v.x, v.y, v.z};
}
inline host::Vec3 from_bt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion to_bt(host::Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline host::Quat from_bt(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

// Tells whether an object's transform, or any ancestor's up to `stop`, changed since it was
// captured: comparing the local values is far cheaper than recomputing world poses each step.
class PoseWatch {
 public:
  enum Result { kSame, kMoved, kReparented };
  Result compare(const host::GameObject& from, const host::GameObject* stop) const {
    std::size_t i = 0;
    for (const host::GameObject* o = &from; o && o != stop; o = o->parent(), ++i) {
      if (i >= links_.size() || links_[i].object != o) return kReparented;
    }
    if (i != links_.size()) return kReparented;
    i = 0;
    for (const host::GameObject* o = &from; o && o != stop; o = o->parent(), ++i) {
      const Link& l = links_[i];
      if (!(l.position == o->local_position()) || !(l.rotation == o->local_rotation()) ||
          !(l.scale == o->local_scale())) {
        return kMoved;
      }
    }
    return kSame;
  }
  void capture(const host::GameObject& from, const host::GameObject* stop) {
    links_.clear();
    for (const host::GameObject* o = &from; o && o != stop; o = o->parent()) {
      links_.push_back({o, o->local_position(), o->local_rotation(), o->local_scale()});
    }
  }
  void reset() { links_.clear(); }

 private:
  struct Link {
    const host::GameObject* object;
    host::Vec3 position;
    host::Quat rotation;
    host::Vec3 scale;
  };
  std::vector<Link> links_;
};

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kStaticCollider = 1, kBodyObject = 2, kAttachedTrigger = 3 };

struct BodyRec;

struct ColliderRec {
  BoxCollider* component = nullptr;  // null once it has left the simulation
  std::uint64_t serial = 0;
  BodyRec* body = nullptr;  // the owning body; null for static scenery
  bool placed = false;      // owner resolved and Bullet side built
  bool listed = false;      // on a list of colliders to take in at the next step
  // As last applied.
  host::Vec3 size{}, centre{}, scale{};
  bool trigger = false;
  PoseWatch watch;  // from the collider's object up to its body's object (or the root)
  // Static colliders and triggers moving with a body have a Bullet object of their own; solid
  // parts of a body are children of the body's compound shape.
  std::unique_ptr<btBoxShape> shape;
  std::unique_ptr<btCollisionObject> object;
  bool in_world = false;
  btTransform relative = btTransform::getIdentity();  // pose in the body object's frame
};

struct WheelRec {
  WheelCollider* component = nullptr;
  std::uint64_t serial = 0;
  BodyRec* body = nullptr;
  bool placed = false;
  // The last step's contact.
  bool grounded = false;
  WheelHit hit;
  float extension = 0;  // how far the wheel hangs below its mount, 0 .. suspension distance
  float omega = 0;      // spin, radians per second
  float spin = 0;       // roll angle, degrees
};

struct BodyRec {
  RigidBody* component = nullptr;
  std::uint64_t serial = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool in_world = false;
  bool dirty = true;  // shape, mass or kind to rebuild before the next step
  bool placed = false;
  // As last applied.
  float mass = 0;
  bool kinematic = false;
  bool gravity = true;
  int constraints = 0;
  float drag = 0, angular_drag = 0;
  CentreOfMass com_setting;
  host::Vec3 com{};  // effective centre of mass in the object's frame
  btVector3 linear_factor{1, 1, 1};
  std::vector<ColliderRec*> solids;  // by child index of the compound
  std::vector<ColliderRec*> triggers;
  std::vector<WheelRec*> wheels;
  PoseWatch watch;
};

}  // namespace physics::detail

namespace physics::detail {

// The simulation's way into the components' own records and pending requests.
struct Access {
  static BodyRec*& rec(RigidBody& b) { return b.rec_; }
  static ColliderRec*& rec(BoxCollider& c) { return c.rec_; }
  static WheelRec*& rec(WheelCollider& w) { return w.rec_; }
  static const CentreOfMass& centre_of_mass(const RigidBody& b) { return b.centre_of_mass_; }
  static host::Vec3 take_force(RigidBody& b) { return std::exchange(b.pending_force_, {}); }
  static host::Vec3 take_torque(RigidBody& b) { return std::exchange(b.pending_torque_, {}); }
  static bool take_velocity(RigidBody& b, host::Vec3& v) {
    v = b.pending_velocity_;
    return std::exchange(b.has_pending_velocity_, false);
  }
  static bool take_angular(RigidBody& b, host::Vec3& w) {
    w = b.pending_angular_;
    return std::exchange(b.has_pending_angular_, false);
  }
};

}  // namespace physics::detail
