/*
 * Keeps a Bullet world in step with the shown bodies, boxes and wheels and carries the results
 * back to their objects. The attach calls only make a record and ask for owners to be resolved;
 * the next fixed step builds the Bullet side, takes in changed poses and fields, applies forces
 * and wheel impulses, simulates, writes poses back and reports new contacts. Records sit behind
 * unique_ptr, so pointers to them survive list growth. detach clears a record's component at once,
 * but the record is erased only when the next step starts, because contact delivery may still hold
 * it.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_records.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

namespace physics {

using detail::Access;
using detail::BodyRec;
using detail::ColliderRec;
using detail::from_bt;
using detail::PoseWatch;
using detail::to_bt;
using detail::WheelRec;

namespace {

// A manifold point this close (or overlapping) makes a pair touch; a pair that touched stays
// entered while Bullet keeps any point for it, so resting contacts do not flicker.
constexpr float kTouchDistance = 0.005f;
// A kinematic body that jumps further than this in one step was placed, not moved: it gets no
// velocity from the jump.
constexpr float kTeleportDistance = 2.0f;
constexpr int kSolverIterations = 10;
constexpr int kGripIterations = 4;
// Share of a wheel's load that acts as a brake on the ground: 1,000 N of load gives 15 N.
constexpr float kRollingResistance = 0.015f;
// Bullet takes a mass of zero to mean a body that cannot move, so dynamic bodies are kept above
// it.
constexpr float kMinMass = 1e-4f;
// A body this slow for two seconds sleeps until something touches it (Bullet's own defaults,
// 0.8 m/s and 1 rad/s, would stop slowly sliding and turning bodies).
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;
constexpr float kMinHalfExtent = 1e-3f;
constexpr float kWheelMass = 20;  // for the spin of a wheel in the air
// Bullet keeps pools of contact manifolds and pair algorithms, 4,096 each by default (4.4 MB
// zeroed when a world is made). A level has tens of touching pairs; past the pool Bullet takes
// memory from the heap, so this bounds nothing.
constexpr int kContactPool = 256;

btDefaultCollisionConstructionInfo pool_sizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kContactPool;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPool;
  return info;
}

btTransform pose_of(const host::GameObject& o) {
  return btTransform(to_bt(o.rotation()), to_bt(o.position()));
}

// The centre is scaled before it is rotated: a centre of (1, 0, 0) on an unrotated object scaled
// by 2 lies 2 along x from the object.
btTransform collider_pose(const host::GameObject& o, host::Vec3 centre) {
  host::Quat r = o.rotation();
  return btTransform(to_bt(r),
                     to_bt(o.position() + r * host::Vec3::scale(centre, o.lossy_scale())));
}

// Negative scales mirror an object, so sizes are taken as absolute values: size (2, 0, 4) with
// scale (-1, 1, 1) gives (1, 0.001, 2).
btVector3 half_extents(host::Vec3 size, host::Vec3 scale) {
  host::Vec3 s = host::Vec3::scale(size, scale);
  return {std::max(kMinHalfExtent, std::abs(s.x) * 0.5f),
          std::max(kMinHalfExtent, std::abs(s.y) * 0.5f),
          std::max(kMinHalfExtent, std::abs(s.z) * 0.5f)};
}

std::unique_ptr<btBoxShape> make_box(const btVector3& half) {
  auto box = std::make_unique<btBoxShape>(half);
  // Bullet keeps the margin inside the box; thin boxes need a thinner one.
  box->setMargin(std::min(0.04f, 0.5f * half[half.minAxis()]));
  return box;
}

template <class Rec>
void insert_by_serial(std::vector<Rec*>& list, Rec* rec) {
  auto at = std::lower_bound(list.begin(), list.end(), rec,
                             [](const Rec* a, const Rec* b) { return a->serial < b->serial; });
  list.insert(at, rec);
}

template <class Rec>
void erase_from(std::vector<Rec*>& list, Rec* rec) {
  list.erase(std::remove(list.begin(), list.end(), rec), list.end());
}

// A body's drag: each physics step keeps 1 / (1 + drag x step) of its speed. Bullet's damping
// keeps (1 - d)^t over t seconds, so d is the share that matches our step's loss per second.
float damping_for(float drag) {
  if (drag <= 0) return 0;
  double dt = host::Time::kFixedStep;
  // With drag 1 a 0.02 s step keeps 1 / 1.02 of the speed; over the 50 steps of a second that is
  // about 0.37, so the damping is about 0.63.
  double keep = std::pow(1.0 / (1.0 + drag * dt), 1.0 / dt);
  return static_cast<float>(std::clamp(1.0 - keep, 0.0, 1.0));
}

struct SideInfo {
  const BodyRec* body = nullptr;
  bool trigger = false;
  bool dynamic = false;
  bool solid = false;  // has a shape that takes part in contacts
};

// Reads the record behind a Bullet object through the user index and pointer set when it was
// built. An object of unknown kind comes back as not solid, which makes PairFilter refuse it.
SideInfo side_of(const btCollisionObject* o) {
  switch (o->getUserIndex()) {
    case detail::kBodyObject: {
      auto* b = static_cast<const BodyRec*>(o->getUserPointer());
      return {b, false, !b->kinematic, !b->solids.empty()};
    }
    case detail::kStaticCollider: {
      auto* c = static_cast<const ColliderRec*>(o->getUserPointer());
      return {nullptr, c->trigger, false, true};
    }
    case detail::kAttachedTrigger: {
      auto* c = static_cast<const ColliderRec*>(o->getUserPointer());
      return {c->body, true, c->body && !c->body->kinematic, true};
    }
    default:
      return {};
  }
}

// Where a ray (from + dir * t, 0 <= t <= length) first meets a box; Bullet's own convex ray test
// loses precision against long boxes such as a whole ground, so boxes are cut exactly here.
bool ray_box(const btVector3& from, const btVector3& dir, float length, const btTransform& box,
             const btVector3& half, float& t_hit, btVector3& normal) {
  const btMatrix3x3& basis = box.getBasis();
  // In the box's own frame its faces line up with the axes, so each axis can be cut on its own as
  // a slab. For a ray from (0, 3, 0) straight down onto a box with half sizes (5, 1, 5), x and z
  // are parallel and inside, y enters at 2 and leaves at 4, so the hit is at 2 with normal (0, 1,
  // 0).
  btVector3 o = box.invXform(from);
  btVector3 d = basis.transpose() * dir;
  float t_near = -1e30f, t_far = 1e30f;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i];
    float t2 = (half[i] - o[i]) / d[i];
    float s = -1;  // entering through the face on the low side
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > t_near) {
      t_near = t1;
      axis = i;
      sign = s;
    }
    t_far = std::min(t_far, t2);
    if (t_near > t_far) return false;
  }
  if (t_far < 0 || t_near > length) return false;
  // A start inside gives a hit at distance 0 with the ray reversed as normal, so a wheel mount
  // buried in a box is pushed back along its ray.
  if (t_near < 0 || axis < 0) {  // starts inside the box
    t_hit = 0;
    normal = -dir;
    return true;
  }
  btVector3 local(0, 0, 0);
  local[axis] = sign;
  t_hit = t_near;
  normal = basis * local;
  return true;
}

// The ground under a wheel: the nearest solid box that is not part of the wheel's own body.
// Bullet finds the candidates; the boxes are cut by ray_box.
struct WheelRay : btCollisionWorld::RayResultCallback {
  WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : from_(from), self_(self) {
    length_ = (to - from).length();
    dir_ = (to - from) / length_;
  }
  // Bullet asks this for each object whose bounds the ray may meet. The boxes are measured here
  // and the answer is always false, so Bullet's own test does not run and its ray is not
  // shortened.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self_ || !o->hasContactResponse()) return false;
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& at = o->getWorldTransform();
    if (o->getUserIndex() == detail::kBodyObject) {
      if (static_cast<const BodyRec*>(o->getUserPointer())->solids.empty()) return false;
      auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        // rebuild puts only boxes into a compound, so the cast holds, and the child index matches
        // the body's solids list for collider_at.
        auto* box = static_cast<const btBoxShape*>(compound->getChildShape(i));
        consider(o, i, at * compound->getChildTransform(i), box->getHalfExtentsWithMargin());
      }
    } else {
      consider(o, -1, at, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
    }
    return false;  // all cut here
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }

  void consider(const btCollisionObject* o, int child, const btTransform& box,
                const btVector3& half) const {
    float t;
    btVector3 n;
    if (!ray_box(from_, dir_, length_, box, half, t, n)) return;
    if (hit && t >= t_hit) return;
    hit = o;
    part = child;
    t_hit = t;
    normal = n;
  }

  btVector3 from_, dir_;
  float length_;
  const btCollisionObject* self_;
  mutable const btCollisionObject* hit = nullptr;
  mutable int part = -1;
  mutable float t_hit = 0;
  mutable btVector3 normal{0, 1, 0};
};

}  // namespace

// The Bullet objects take pointers to one another, so their declaration order matters: dynamics
// comes after the parts it is built from and is destroyed before them.
struct PhysicsWorld::Impl {
  // Which pairs Bullet should look at: scenery never meets scenery, a body never meets its own
  // parts, and two non-dynamic solids only matter when one of them is a trigger.
  struct PairFilter : btOverlapFilterCallback {
    // Bullet asks this when two bounds begin to overlap, not on every step, so a change of kind,
    // trigger flag or box count only counts once the object has been removed and added again;
    // unplace, place and rebuild see to that.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      SideInfo a = side_of(static_cast<const btCollisionObject*>(p0->m_clientObject));
      SideInfo b = side_of(static_cast<const btCollisionObject*>(p1->m_clientObject));
      if (!a.solid || !b.solid) return false;
      if (!a.body && !b.body) return false;
      if (a.body == b.body) return false;
      return a.trigger || b.trigger || a.dynamic || b.dynamic;
    }
  };

  // The lower serial comes first. Serials are not reused, so a collider hidden and shown again has
  // a new key and enters afresh.
  struct PairKey {
    std::uint64_t a, b;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
  };

  explicit Impl(host::World& w) : world(w) {
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    dynamics.getSolverInfo().m_numIterations = kSolverIterations;
    // Bullet then refreshes the bounds of active objects only, so code that moves scenery must
    // call updateSingleAabb itself.
    dynamics.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  }
  ~Impl() {
    // Bullet holds plain pointers to these objects, and the record lists are destroyed before the
    // dynamics world, so everything is taken out first.
    for (auto& c : colliders) remove_object(*c);
    for (auto& b : bodies) {
      if (b->in_world) dynamics.removeRigidBody(b->body.get());
    }
  }

  host::World& world;
  btDefaultCollisionConfiguration config{pool_sizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  btSphereShape placeholder{0.05f};  // the shape of a body without boxes; it meets nothing

  std::uint64_t next_serial = 1;
  std::uint64_t steps = 0;
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<std::unique_ptr<ColliderRec>> colliders;
  std::vector<std::unique_ptr<WheelRec>> wheels;
  bool structure_dirty = false;
  bool has_dead = false;
  std::vector<PairKey> entered;       // pairs entered and not yet parted, sorted
  std::vector<ColliderRec*> changed;  // colliders whose fields were set since the last step

  // ---- bookkeeping -----------------------------------------------------------------------

  static BodyRec* owner_of(const host::GameObject& o) {
    // The search starts at the object itself. A body without a record, such as a hidden one, is
    // passed over, so its colliders join the next body up or become scenery.
    for (const host::GameObject* a = &o; a; a = a->parent()) {
      for (auto& comp : a->components()) {
        if (auto* rb = dynamic_cast<RigidBody*>(comp.get())) {
          if (BodyRec* r = Access::rec(*rb)) return r;
        }
      }
    }
    return nullptr;
  }

  void remove_object(ColliderRec& c) {
    if (c.in_world) dynamics.removeCollisionObject(c.object.get());
    c.in_world = false;
  }

  // The collider's object stays watched while any collider on it is placed.
  static void unwatch_if_last(const ColliderRec& c) {
    host::GameObject& o = c.component->game_object();
    for (auto& comp : o.components()) {
      auto* other = dynamic_cast<BoxCollider*>(comp.get());
      if (other && other != c.component && Access::rec(*other) && Access::rec(*other)->placed) {
        return;
      }
    }
    o.set_pose_watched(false);
  }

  void unplace(ColliderRec& c) {
    if (c.placed && c.component) unwatch_if_last(c);
    remove_object(c);
    if (c.body) {
      erase_from(c.body->solids, &c);
      erase_from(c.body->triggers, &c);
      c.body->dirty = true;
    }
    c.body = nullptr;
    c.placed = false;
    c.watch.reset();
  }

  void unplace(WheelRec& w) {
    if (w.body) {
      erase_from(w.body->wheels, &w);
      w.body->dirty = true;
    }
    w.body = nullptr;
    w.placed = false;
    w.grounded = false;
    w.hit = {};
  }

  void own_object(ColliderRec& c, int kind) {
    BoxCollider& comp = *c.component;
    host::GameObject& o = comp.game_object();
    // Replaces the old shape and object, so the caller must first take that object out of the
    // world; Bullet would otherwise keep a pointer to freed memory.
    c.shape = make_box(half_extents(c.size, c.scale));
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setUserPointer(&c);
    c.object->setUserIndex(kind);
    int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (kind == detail::kAttachedTrigger) {
      // A trigger on a body is moved by sync_bodies rather than by forces, hence kinematic, and
      // kept awake so that Bullet goes on refreshing its bounds.
      c.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      c.object->forceActivationState(DISABLE_DEACTIVATION);
      c.object->setWorldTransform(world_pose_of_attached(c));
    } else {
      c.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
      // Scenery is only looked at when something moves into it, and moved by us when its
      // transform changes.
      c.object->forceActivationState(ISLAND_SLEEPING);
      c.object->setWorldTransform(collider_pose(o, c.centre));
    }
    dynamics.addCollisionObject(c.object.get());
    c.in_world = true;
  }

  btTransform world_pose_of_attached(const ColliderRec& c) const {
    const BodyRec& b = *c.body;
    if (!b.body) return c.relative;
    // Bullet's pose of a body is at its centre of mass, so the centre is stepped back before the
    // trigger's own offset. Unrotated, with a centre of mass of (0, 1, 0), a body at height 5 and
    // an offset of (0, 0, 2) give (0, 4, 2).
    btTransform to_object(btQuaternion::getIdentity(), -to_bt(b.com));
    return b.body->getWorldTransform() * to_object * c.relative;
  }

  void read_fields(ColliderRec& c) {
    BoxCollider& comp = *c.component;
    c.size = comp.size;
    c.centre = comp.centre;
    c.trigger = comp.is_trigger;
    c.scale = comp.game_object().lossy_scale();
  }

  void place(ColliderRec& c, BodyRec* owner) {
    read_fields(c);
    c.body = owner;
    host::GameObject& o = c.component->game_object();
    if (owner) {
      const host::GameObject& bo = owner->component->game_object();
      c.relative = pose_of(bo).inverse() * collider_pose(o, c.centre);
      if (c.trigger) {
        insert_by_serial(owner->triggers, &c);  // its own object comes with the rebuild
      } else {
        c.shape = make_box(half_extents(c.size, c.scale));
        insert_by_serial(owner->solids, &c);
      }
      owner->dirty = true;
      // Watching stops below the body's object, so the body's own travel does not count as a
      // change of its colliders.
      c.watch.capture(o, &bo);
    } else {
      own_object(c, detail::kStaticCollider);
      c.watch.capture(o, nullptr);
    }
    o.set_pose_watched(true);
    c.placed = true;
  }

  void place(WheelRec& w, BodyRec* owner) {
    w.body = owner;
    w.placed = true;
    w.extension = w.component->suspension_distance;
    if (owner) {
      insert_by_serial(owner->wheels, &w);
      owner->dirty = true;
    }
  }

  void compact() {
    if (!has_dead) return;
    has_dead = false;
    std::erase_if(bodies, [](auto& b) { return !b->component; });
    std::erase_if(colliders, [](auto& c) { return !c->component; });
    std::erase_if(wheels, [](auto& w) { return !w->component; });
  }

  void resolve_all() {
    structure_dirty = false;
    for (auto& c : colliders) {
      BodyRec* owner = owner_of(c->component->game_object());
      // placed is needed besides the owner: a new scenery collider has a null body, equal to its
      // null owner, yet has still to be built.
      if (c->placed && owner == c->body) continue;
      unplace(*c);
      place(*c, owner);
    }
    for (auto& w : wheels) {
      BodyRec* owner = owner_of(w->component->game_object());
      if (w->placed && owner == w->body) continue;
      unplace(*w);
      place(*w, owner);
    }
  }

  // ---- taking in changes -----------------------------------------------------------------

  // Only colliders whose object (or an ancestor) moved or changed parent, and those whose
  // fields were set, are looked at: the rest cannot have changed. They are taken in the order
  // they entered the simulation, as Bullet's results depend on the order of updates.
  void sync_colliders() {
    std::vector<ColliderRec*> todo = std::exchange(changed, {});
    for (host::GameObject* o : world.take_moved()) {
      for (auto& comp : o->components()) {
        auto* bc = dynamic_cast<BoxCollider*>(comp.get());
        ColliderRec* c = bc ? Access::rec(*bc) : nullptr;
        if (c && !c->listed) {
          c->listed = true;
          todo.push_back(c);
        }
      }
    }
    std::sort(todo.begin(), todo.end(),
              [](const ColliderRec* a, const ColliderRec* b) { return a->serial < b->serial; });
    for (ColliderRec* c : todo) {
      c->listed = false;
      if (c->component && c->placed) sync(*c);
    }
  }

  void sync(ColliderRec& c) {
    BoxCollider& comp = *c.component;
    host::GameObject& o = comp.game_object();
    const host::GameObject* stop = c.body ? &c.body->component->game_object() : nullptr;
    PoseWatch::Result r = c.watch.compare(o, stop);
    bool fields = !(c.size == comp.size) || !(c.centre == comp.centre);
    // Colliders of a moving body can arrive here each step, because their world pose changed, and
    // leave again at this line.
    if (r == PoseWatch::kSame && !fields && c.trigger == comp.is_trigger) return;
    // A new parent may mean a new owner, and solid and trigger boxes are built differently, so
    // both cases start again from the owner search.
    if (r == PoseWatch::kReparented || c.trigger != comp.is_trigger) {
      unplace(c);
      place(c, owner_of(o));
      return;
    }
    host::Vec3 old_size = c.size, old_scale = c.scale;
    read_fields(c);
    bool resized = !(old_size == c.size) || !(old_scale == c.scale);
    if (c.body) {
      c.relative = pose_of(*stop).inverse() * collider_pose(o, c.centre);
      if (c.trigger) {
        if (resized && c.in_world) {
          remove_object(c);
          own_object(c, detail::kAttachedTrigger);
        }
      } else {
        if (resized) c.shape = make_box(half_extents(c.size, c.scale));
        c.body->dirty = true;
      }
    } else if (resized) {
      remove_object(c);
      own_object(c, detail::kStaticCollider);
    } else {
      // Moved but not resized: the object stays, and its sleeping state means its bounds have to
      // be refreshed by hand.
      c.object->setWorldTransform(collider_pose(o, c.centre));
      dynamics.updateSingleAabb(c.object.get());
    }
    c.watch.capture(o, stop);
  }

  host::Vec3 auto_centre(const BodyRec& b) const {
    double vol = 0;
    double x = 0, y = 0, z = 0;
    // Weighted by volume. The product of half sizes is an eighth of it, which cancels in the
    // division: boxes of volume 1 at x = 0 and 3 at x = 4 give 3.
    for (const ColliderRec* c : b.solids) {
      btVector3 h = c->shape->getHalfExtentsWithMargin();
      double v = double(h.x()) * h.y() * h.z();
      const btVector3& p = c->relative.getOrigin();
      x += v * p.x();
      y += v * p.y();
      z += v * p.z();
      vol += v;
    }
    if (vol <= 0) return {};
    return {float(x / vol), float(y / vol), float(z / vol)};
  }

  void rebuild(BodyRec& b) {
    RigidBody& rb = *b.component;
    host::GameObject& o = rb.game_object();
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    // Speed carries over only if the body stays of the same kind; one switched from kinematic to
    // dynamic starts at rest unless code has set a velocity.
    bool keep_motion = b.placed && b.kinematic == rb.is_kinematic && b.body;
    if (keep_motion) {
      linear = b.body->getLinearVelocity();
      angular = b.body->getAngularVelocity();
    }
    // Bullet sorts bodies by kind and forms pairs when they are added, so the body leaves before
    // its shape and mass change and is added again below.
    if (b.in_world) dynamics.removeRigidBody(b.body.get());
    b.in_world = false;
    for (ColliderRec* c : b.triggers) remove_object(*c);

    b.mass = std::max(rb.mass, kMinMass);
    b.kinematic = rb.is_kinematic;
    b.com_setting = Access::centre_of_mass(rb);
    btTransform object_pose = pose_of(o);
    btTransform inverse = object_pose.inverse();
    for (ColliderRec* c : b.solids) {
      c->relative = inverse * collider_pose(c->component->game_object(), c->centre);
    }
    b.com = b.com_setting.set ? b.com_setting.value : auto_centre(b);
    btTransform at_com(btQuaternion::getIdentity(), to_bt(b.com));
    btTransform from_com = at_com.inverse();

    b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
    // Bullet takes a shape's origin as the centre of mass, so children are shifted by it: with a
    // centre of (0, 0.5, 0), a box at (0, 1, 0) becomes a child at (0, 0.5, 0).
    for (ColliderRec* c : b.solids)
      b.compound->addChildShape(from_com * c->relative, c->shape.get());
    btCollisionShape* shape =
        b.solids.empty() ? static_cast<btCollisionShape*>(&placeholder) : b.compound.get();
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
      if (b.solids.empty()) {
        inertia = btVector3(1, 1, 1) * (b.mass / 6.0f);  // a unit cube's
      } else {
        b.compound->calculateLocalInertia(b.mass, inertia);
      }
    }
    float mass = b.kinematic ? 0.0f : b.mass;
    if (!b.body) {
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
      b.body = std::make_unique<btRigidBody>(info);
      b.body->setUserPointer(&b);
      b.body->setUserIndex(detail::kBodyObject);
    } else {
      b.body->setCollisionShape(shape);
      b.body->setMassProps(mass, inertia);
    }
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    // Bodies with wheels stay awake because drive_wheels applies its impulses without waking
    // anything; kinematic ones because their pose is set from outside.
    b.body->forceActivationState(b.kinematic || !b.wheels.empty() ? DISABLE_DEACTIVATION
                                                                  : ACTIVE_TAG);
    b.body->setDeactivationTime(0);
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    b.body->setCenterOfMassTransform(object_pose * at_com);
    // Bullet works out a kinematic body's velocity from this earlier pose, so making both equal
    // means that a rebuild adds no motion.
    b.body->setInterpolationWorldTransform(object_pose * at_com);
    b.body->updateInertiaTensor();

    host::Vec3 v;
    // A velocity set by code since the last step beats the one carried over. Both are taken even
    // for a kinematic body, which drops them, so they cannot surface later.
    if (Access::take_velocity(rb, v)) linear = to_bt(v);
    if (Access::take_angular(rb, v)) angular = to_bt(v);
    if (b.kinematic) linear = angular = btVector3(0, 0, 0);
    dynamics.addRigidBody(b.body.get());
    b.in_world = true;
    // Comes after addRigidBody, which can hand the body the world's gravity, and before the
    // velocities, which use the factors it sets.
    apply_settings(b);
    b.body->setLinearVelocity(linear * b.linear_factor);
    b.body->setAngularVelocity(angular * b.body->getAngularFactor());
    b.body->setInterpolationLinearVelocity(b.body->getLinearVelocity());
    b.body->setInterpolationAngularVelocity(b.body->getAngularVelocity());
    for (ColliderRec* c : b.triggers) own_object(*c, detail::kAttachedTrigger);
    b.watch.capture(o, nullptr);
    b.placed = true;
    b.dirty = false;
  }

  void apply_settings(BodyRec& b) {
    RigidBody& rb = *b.component;
    b.gravity = rb.use_gravity;
    b.constraints = rb.constraints;
    b.drag = rb.drag;
    b.angular_drag = rb.angular_drag;
    btRigidBody& body = *b.body;
    int bits = b.constraints;
    b.linear_factor = btVector3(bits & kFreezePositionX ? 0 : 1, bits & kFreezePositionY ? 0 : 1,
                                bits & kFreezePositionZ ? 0 : 1);
    btVector3 angular_factor(bits & kFreezeRotationX ? 0 : 1, bits & kFreezeRotationY ? 0 : 1,
                             bits & kFreezeRotationZ ? 0 : 1);
    body.setLinearFactor(b.linear_factor);
    body.setAngularFactor(angular_factor);
    // An axis frozen in mid-motion loses its speed here; the factors by themselves only hold back
    // later impulses.
    body.setLinearVelocity(body.getLinearVelocity() * b.linear_factor);
    body.setAngularVelocity(body.getAngularVelocity() * angular_factor);
    int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!b.gravity) flags |= BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(flags);
    if (!b.kinematic) body.setGravity(b.gravity ? dynamics.getGravity() : btVector3(0, 0, 0));
    body.setDamping(damping_for(b.drag), damping_for(b.angular_drag));
    body.activate(true);
  }

  void sync_bodies() {
    for (auto& bp : bodies) {
      BodyRec& b = *bp;
      RigidBody& rb = *b.component;
      // The mass is compared after the floor is applied; otherwise a mass of 0 would differ from
      // the stored 0.0001 and cause a rebuild every step.
      if (b.placed && (b.kinematic != rb.is_kinematic || b.mass != std::max(rb.mass, kMinMass) ||
                       !(b.com_setting == Access::centre_of_mass(rb)))) {
        b.dirty = true;
      }
      if (b.dirty) {
        rebuild(b);
        continue;
      }
      if (b.gravity != rb.use_gravity || b.constraints != rb.constraints || b.drag != rb.drag ||
          b.angular_drag != rb.angular_drag) {
        apply_settings(b);
      }
      host::GameObject& o = rb.game_object();
      // write_back captures the pose it writes, so a difference here comes from outside the body's
      // own simulation, such as code moving the object or an ancestor.
      if (b.watch.compare(o, nullptr) == PoseWatch::kSame) continue;
      btTransform target = pose_of(o) * btTransform(btQuaternion::getIdentity(), to_bt(b.com));
      if (b.kinematic) {
        float jump = (target.getOrigin() - b.body->getWorldTransform().getOrigin()).length();
        // Only the current pose is set, and Bullet takes the velocity from the earlier one: 0.1 m
        // in a 0.02 s step gives 5 m/s, with which it pushes things. For a 3 m jump the earlier
        // pose is overwritten too, so the velocity is 0.
        b.body->setWorldTransform(target);
        if (jump > kTeleportDistance) b.body->setInterpolationWorldTransform(target);
      } else {
        b.body->setCenterOfMassTransform(target);
        b.body->activate(true);
      }
      dynamics.updateSingleAabb(b.body.get());
      b.watch.capture(o, nullptr);
    }
    // A second loop, after each body has its pose, so the triggers go where the bodies are at the
    // start of this step.
    for (auto& bp : bodies) {
      for (ColliderRec* c : bp->triggers) {
        if (c->in_world) c->object->setWorldTransform(world_pose_of_attached(*c));
      }
    }
  }

  void apply_forces() {
    for (auto& bp : bodies) {
      BodyRec& b = *bp;
      // Taken before the kinematic test, so forces given to a kinematic body are dropped instead
      // of piling up until it becomes dynamic.
      host::Vec3 f = Access::take_force(*b.component);
      host::Vec3 t = Access::take_torque(*b.component);
      if (b.kinematic || (f == host::Vec3{} && t == host::Vec3{})) continue;
      b.body->applyCentralForce(to_bt(f));
      b.body->applyTorque(to_bt(t));
      b.body->activate();
    }
  }

  // ---- wheels ----------------------------------------------------------------------------

  struct Grip {
    WheelRec* wheel;
    btVector3 point, forward, side;
    float motor, brake_cap, max_forward, max_side;
    // along and across are totals applied so far this step; the demands are what the wheel asked
    // for before grip cut it, from which slip is worked out.
    float brake = 0, along = 0, across = 0, along_demand = 0, across_demand = 0;
  };

  ColliderRec* collider_at(const btCollisionObject* o, int index) const {
    switch (o->getUserIndex()) {
      case detail::kBodyObject: {
        auto* b = static_cast<const BodyRec*>(o->getUserPointer());
        if (index >= 0 && static_cast<std::size_t>(index) < b->solids.size()) {
          return b->solids[static_cast<std::size_t>(index)];
        }
        return b->solids.size() == 1 ? b->solids[0] : nullptr;
      }
      case detail::kStaticCollider:
      case detail::kAttachedTrigger:
        return static_cast<ColliderRec*>(o->getUserPointer());
      default:
        return nullptr;
    }
  }

  void drive_wheels(BodyRec& b, float dt) {
    btRigidBody& rb = *b.body;
    std::vector<Grip> grips;
    grips.reserve(b.wheels.size());
    for (WheelRec* w : b.wheels) {
      WheelCollider& wc = *w->component;
      host::GameObject& o = wc.game_object();
      host::Quat rot = o.rotation();
      host::Vec3 up = rot * host::Vec3{0, 1, 0};
      host::Vec3 mount = o.position() + rot * host::Vec3::scale(wc.centre, o.lossy_scale());
      float radius = std::max(wc.radius, 0.01f);
      float travel = std::max(wc.suspension_distance, 0.0f);
      float reach = travel + radius;
      btVector3 from = to_bt(mount);
      btVector3 to = from - to_bt(up) * reach;
      WheelRay ray(from, to, &rb);
      dynamics.rayTest(from, to, ray);
      float inertia = 0.5f * kWheelMass * radius * radius;
      if (!ray.hit) {
        w->grounded = false;
        w->hit = {};
        w->extension = travel;
        float spin = w->omega + wc.motor_torque / inertia * dt;
        float brake = std::abs(wc.brake_torque) / inertia * dt;
        // The brake can stop the wheel but not turn it backwards: with a brake of 5, a spin of 3
        // becomes 0 and -8 becomes -3.
        spin = std::abs(spin) <= brake ? 0.0f : spin - std::copysign(brake, spin);
        w->omega = spin * 0.99f;
        advance_spin(*w, dt);
        continue;
      }
      float dist = ray.t_hit;
      // With radius 0.3 and travel 0.2, ground at 0.45 leaves the wheel 0.15 below its mount and
      // compresses the spring by 0.05.
      w->extension = std::clamp(dist - radius, 0.0f, travel);
      btVector3 normal = ray.normal;
      btVector3 point = from + ray.dir_ * dist;
      btVector3 rel = point - rb.getCenterOfMassPosition();
      float compression = reach - dist;
      float rate = -rb.getVelocityInLocalPoint(rel).dot(to_bt(up));
      // The floor at 0 keeps a strong damper from pulling the body towards the ground.
      float force = b.kinematic ? 0.0f : std::max(0.0f, wc.spring * compression + wc.damper * rate);
      w->grounded = true;
      w->hit = {};
      w->hit.point = from_bt(point);
      w->hit.normal = from_bt(normal);
      w->hit.force = force;
      w->hit.collider = nullptr;
      if (ColliderRec* under = collider_at(ray.hit, ray.part)) {
        w->hit.collider = under->component;
      }
      if (b.kinematic) {
        w->omega = 0;
        continue;
      }
      rb.applyImpulse(normal * (force * dt), rel);
      host::Quat steer = rot * host::Quat::angle_axis(wc.steer_angle, {0, 1, 0});
      btVector3 forward = to_bt(steer * host::Vec3{0, 0, 1});
      // The heading is laid flat on the ground. A wheel facing straight along the normal has no
      // heading left and gets no grip.
      forward -= normal * forward.dot(normal);
      if (forward.length2() < 1e-8f) continue;
      forward.normalize();
      Grip g{w, point, forward, normal.cross(forward), 0, 0, 0, 0};
      // Torque over radius is force at the tyre's edge: 300 at radius 0.3 is 1,000 N, or an
      // impulse of 20 over a 0.02 s step.
      double motor = double(wc.motor_torque) / radius;
      double brake = double(std::abs(wc.brake_torque)) / radius + kRollingResistance * force;
      double limit = 1e9;  // newtons: beyond any grip, and keeps a huge brake torque finite
      g.motor = static_cast<float>(std::clamp(motor, -limit, limit) * dt);
      g.brake_cap = static_cast<float>(std::min(brake, limit) * dt);
      g.max_forward = std::max(0.0f, wc.forward_grip) * force * dt;
      g.max_side = std::max(0.0f, wc.sideways_grip) * force * dt;
      grips.push_back(g);
    }

    // Sequential impulses: each pass lets every wheel correct what the others left, with the
    // tyre's grip as an ellipse over the two directions.
    for (int pass = 0; pass < kGripIterations; ++pass) {
      for (Grip& g : grips) {
        btVector3 rel = g.point - rb.getCenterOfMassPosition();
        btVector3 v = rb.getVelocityInLocalPoint(rel);
        float den_f = rb.computeImpulseDenominator(g.point, g.forward);
        float den_s = rb.computeImpulseDenominator(g.point, g.side);
        // v.dot(g.forward) / den_f is the impulse that would stop the forward motion. The clamp is
        // on the running total, not on this pass's share, so a later pass can take back what an
        // earlier one gave too much.
        float brake = std::clamp(g.brake - v.dot(g.forward) / den_f, -g.brake_cap, g.brake_cap);
        float across = g.across - v.dot(g.side) / den_s;
        float along = g.motor + brake;
        g.along_demand = along;
        g.across_demand = across;
        float e = 0;
        if (g.max_forward > 0) e += (along / g.max_forward) * (along / g.max_forward);
        if (g.max_side > 0) e += (across / g.max_side) * (across / g.max_side);
        // A direction without grip is left out of the sum, which avoids dividing by zero, and gets
        // no impulse at all.
        if (g.max_forward <= 0 || g.max_side <= 0) {
          along = g.max_forward <= 0 ? 0 : along;
          across = g.max_side <= 0 ? 0 : across;
        }
        if (e > 1) {
          // Both parts shrink together, which keeps their direction: 3 and 4 against limits of 1
          // give e = 25 and k = 0.2, so 0.6 and 0.8 are applied.
          float k = 1.0f / std::sqrt(e);
          along *= k;
          across *= k;
        }
        // Earlier passes have already applied g.along and g.across, so only the difference is
        // added.
        rb.applyImpulse(g.forward * (along - g.along) + g.side * (across - g.across), rel);
        g.brake = brake;
        g.along = along;
        g.across = across;
      }
    }

    for (Grip& g : grips) {
      WheelRec& w = *g.wheel;
      WheelCollider& wc = *w.component;
      float lost_along = std::abs(g.along_demand) - std::abs(g.along);
      float slip = 0;
      if (lost_along > 1e-6f && std::abs(g.along_demand) > 0) {
        // Slip is the share of the demand that grip refused: 100 asked and 60 given is 0.4. It is
        // positive for a spinning wheel and negative when the brake outweighs the motor.
        slip = lost_along / std::abs(g.along_demand);
        if (std::abs(g.motor) < std::abs(g.brake)) slip = -slip;
      }
      float lost_across = std::abs(g.across_demand) - std::abs(g.across);
      float side_slip = 0;
      if (lost_across > 1e-6f && std::abs(g.across_demand) > 0) {
        side_slip = std::copysign(lost_across / std::abs(g.across_demand), g.across_demand);
      }
      w.hit.forward_slip = slip;
      w.hit.sideways_slip = side_slip;
      btVector3 rel = g.point - rb.getCenterOfMassPosition();
      float rolling = rb.getVelocityInLocalPoint(rel).dot(g.forward) / std::max(wc.radius, 0.01f);
      if (slip > 0) {
        // A spinning wheel turns faster than the ground passes: slip 0.5 doubles the rate, and the
        // floor caps the factor at 20.
        rolling /= std::max(0.05f, 1 - slip);
        // Nearly standing still there is little speed to scale up, so the spin is taken from slip
        // alone: 0.5 gives 5 rad/s in the motor's direction.
        if (std::abs(rolling) < 1) rolling = std::copysign(slip * 10, g.motor);
      } else if (slip < 0) {
        rolling *= 1 + slip;
      }
      w.omega = rolling;
      advance_spin(w, dt);
    }
  }

  static void advance_spin(WheelRec& w, float dt) {
    float degrees = w.omega * dt * 180.0f / std::numbers::pi_v<float>;
    w.spin = std::fmod(w.spin + degrees, 360.0f);
    if (w.spin < 0) w.spin += 360.0f;
  }

  // ---- after the step --------------------------------------------------------------------

  void write_back() {
    for (auto& bp : bodies) {
      BodyRec& b = *bp;
      // Kinematic poses are set from outside, and a sleeping body has not moved, so neither has
      // anything to write.
      if (b.kinematic || !b.body->isActive()) continue;
      btTransform t =
          b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -to_bt(b.com));
      host::GameObject& o = b.component->game_object();
      o.set_position(from_bt(t.getOrigin()));
      o.set_rotation(from_bt(t.getRotation()));
      // Without this capture, sync_bodies would take the simulated motion for a move made by code.
      b.watch.capture(o, nullptr);
    }
  }

  struct Touch {
    ColliderRec* a;
    ColliderRec* b;
    bool touching;
  };

  void deliver_contacts() {
    std::vector<Touch> now;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        ColliderRec* a = collider_at(m->getBody0(), pt.m_index0);
        ColliderRec* b = collider_at(m->getBody1(), pt.m_index1);
        if (!a || !b || a == b) continue;
        if (b->serial < a->serial) std::swap(a, b);
        now.push_back({a, b, pt.getDistance() <= kTouchDistance});
      }
    }
    std::sort(now.begin(), now.end(), [](const Touch& x, const Touch& y) {
      return PairKey{x.a->serial, x.b->serial} < PairKey{y.a->serial, y.b->serial};
    });
    std::vector<PairKey> still;
    std::vector<Touch> entries;
    for (std::size_t i = 0; i < now.size();) {
      Touch t = now[i];
      PairKey key{t.a->serial, t.b->serial};
      for (++i; i < now.size() && now[i].a == t.a && now[i].b == t.b; ++i) {
        t.touching = t.touching || now[i].touching;
      }
      bool was = std::binary_search(entered.begin(), entered.end(), key);
      // Entering takes a point within 0.005, staying takes any point at all: a box that enters and
      // then lifts to 0.008 stays entered while Bullet keeps the point, and gets no second
      // callback. Keys are pushed in sorted order, which the binary search of the next step relies
      // on.
      if (was || t.touching) still.push_back(key);
      if (!was && t.touching) entries.push_back(t);
    }
    entered = std::move(still);

    // Callbacks run last because they may hide or detach colliders. The records stay valid until
    // compact, and the new entered list is already in place.
    for (const Touch& t : entries) {
      bool trigger = t.a->trigger || t.b->trigger;
      send(*t.a, *t.b, trigger);
      send(*t.b, *t.a, trigger);
    }
  }

  static host::GameObject* body_object(const ColliderRec& c) {
    if (c.body && c.body->component) return &c.body->component->game_object();
    return &c.component->game_object();
  }

  void send(ColliderRec& self, ColliderRec& other, bool trigger) {
    // A callback before this one may have disabled or hidden either side.
    if (!self.component || !other.component || !self.component->is_active_and_enabled() ||
        !other.component->is_active_and_enabled()) {
      return;
    }
    host::Contact contact;
    contact.collider = other.component;
    contact.object = &other.component->game_object();
    contact.body_object = body_object(other);
    host::GameObject& own = self.component->game_object();
    host::GameObject* own_body = body_object(self);
    auto to = [&](host::GameObject& receiver) {
      if (trigger) {
        world.send_trigger_enter(receiver, contact);
      } else {
        world.send_collision_enter(receiver, contact);
      }
    };
    to(own);
    // The body's object is told as well, unless it is the same one. The first callback may have
    // detached this collider, so it is checked again.
    if (own_body != &own && self.component) to(*own_body);
  }

  // ---- one step --------------------------------------------------------------------------

  void step(float dt) {
    ++steps;
    // The order counts. Dead records go first, then owners, then colliders, which mark bodies
    // dirty, then the bodies themselves, so that forces and wheels act on built bodies.
    compact();
    if (structure_dirty) resolve_all();
    sync_colliders();
    sync_bodies();
    apply_forces();
    for (auto& bp : bodies) {
      if (!bp->wheels.empty()) drive_wheels(*bp, dt);
    }
    // With 0 substeps Bullet advances by exactly dt in one go, leaving the splitting of time to
    // the caller.
    dynamics.stepSimulation(dt, 0);
    write_back();
    deliver_contacts();
  }
};

PhysicsWorld::PhysicsWorld(host::World& world) : impl_(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixed_step(double dt) {
  impl_->step(static_cast<float>(dt));
}

host::Vec3 PhysicsWorld::gravity() const {
  return from_bt(impl_->dynamics.getGravity());
}

void PhysicsWorld::set_gravity(host::Vec3 g) {
  impl_->dynamics.setGravity(to_bt(g));
  // Bullet passes new gravity to active bodies only, so each body is refreshed here, which also
  // wakes the sleeping ones.
  for (auto& b : impl_->bodies) {
    if (b->in_world) impl_->apply_settings(*b);
  }
}

std::uint64_t PhysicsWorld::steps() const {
  return impl_->steps;
}
std::size_t PhysicsWorld::body_count() const {
  return impl_->bodies.size();
}
std::size_t PhysicsWorld::collider_count() const {
  return impl_->colliders.size();
}

void PhysicsWorld::attach(RigidBody& body) {
  if (Access::rec(body)) return;
  auto rec = std::make_unique<BodyRec>();
  rec->component = &body;
  rec->serial = impl_->next_serial++;
  Access::rec(body) = rec.get();
  impl_->bodies.push_back(std::move(rec));
  impl_->structure_dirty = true;
}

void PhysicsWorld::detach(RigidBody& body) {
  BodyRec* b = Access::rec(body);
  if (!b) return;
  if (b->in_world) impl_->dynamics.removeRigidBody(b->body.get());
  b->in_world = false;
  for (auto& c : impl_->colliders) {
    // Parts let go of the record before it dies. They are no longer placed, so the next step finds
    // them the next body up or makes them scenery.
    if (c->body == b) impl_->unplace(*c);
  }
  for (auto& w : impl_->wheels) {
    if (w->body == b) impl_->unplace(*w);
  }
  Access::rec(body) = nullptr;
  b->component = nullptr;
  impl_->has_dead = true;
  impl_->structure_dirty = true;
}

void PhysicsWorld::attach(BoxCollider& collider) {
  if (Access::rec(collider)) return;
  auto rec = std::make_unique<ColliderRec>();
  rec->component = &collider;
  rec->serial = impl_->next_serial++;
  Access::rec(collider) = rec.get();
  impl_->colliders.push_back(std::move(rec));
  impl_->structure_dirty = true;
}

void PhysicsWorld::detach(BoxCollider& collider) {
  ColliderRec* c = Access::rec(collider);
  if (!c) return;
  impl_->unplace(*c);
  // sync_colliders would otherwise meet this pointer after compact has freed the record.
  if (c->listed) std::erase(impl_->changed, c);
  c->listed = false;
  Access::rec(collider) = nullptr;
  c->component = nullptr;
  impl_->has_dead = true;
}

void PhysicsWorld::fields_changed(BoxCollider& collider) {
  ColliderRec* c = Access::rec(collider);
  // Setting several fields between steps lists the collider once; sync reads them all together.
  if (!c || c->listed) return;
  c->listed = true;
  impl_->changed.push_back(c);
}

void PhysicsWorld::attach(WheelCollider& wheel) {
  if (Access::rec(wheel)) return;
  auto rec = std::make_unique<WheelRec>();
  rec->component = &wheel;
  rec->serial = impl_->next_serial++;
  Access::rec(wheel) = rec.get();
  impl_->wheels.push_back(std::move(rec));
  impl_->structure_dirty = true;
}

void PhysicsWorld::detach(WheelCollider& wheel) {
  WheelRec* w = Access::rec(wheel);
  if (!w) return;
  impl_->unplace(*w);
  Access::rec(wheel) = nullptr;
  w->component = nullptr;
  impl_->has_dead = true;
}

}  // namespace physics
