// A box collider: a solid box that bodies rest on and push, or a trigger volume that reports
// what enters it. It belongs to the nearest rigid body on its object or an ancestor; without
// one it is static scenery. Disabled, or on a hidden object, it is out of the simulation.
#pragma once

#include "platform/host/describe.h"
#include "platform/host/math.h"

namespace physics {

class RigidBody;
namespace detail {
struct ColliderRec;
struct Access;
}  // namespace detail

class BoxCollider : public host::Component {
 public:
  HOST_COMPONENT(BoxCollider)
  static void describe(host::Describer<BoxCollider>& d) {
    d.field("size", &BoxCollider::size);
    d.field("centre", &BoxCollider::centre);
    d.field("is_trigger", &BoxCollider::is_trigger);
  }

  // In the object's space (scaled with it). Content and code set the fields before the collider
  // is shown; once it is in the simulation, change them through the setters below, which take
  // effect at the next physics step (the simulation does not look at unchanged colliders).
  host::Vec3 size{1, 1, 1};
  host::Vec3 centre{};
  bool is_trigger = false;
  void set_size(host::Vec3 size);
  void set_centre(host::Vec3 centre);
  void set_trigger(bool trigger);

  // The body this collider moves with; null for static scenery or out of the simulation.
  RigidBody* attached_rigid_body() const;

  void on_shown() override;
  void on_hidden() override;

 private:
  friend struct detail::Access;
  detail::ColliderRec* rec_ = nullptr;
};

}  // namespace physics
