/*
 * Maintains the object tree and a lazily computed world pose. Changes to a local pose or parent
 * mark the object and its descendants stale through pose_changed, and readers such as position()
 * go through update_pose, which refreshes ancestors first. A parent's child list or a scene's root
 * list holds the owning pointer, while parent_ is a plain back pointer. Changes that can affect
 * activity record the earlier state, apply the change, then tell the world.
 */
#include "platform/host/game_object.h"

#include <algorithm>

#include "platform/host/describe.h"
#include "platform/host/world.h"

namespace host {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool GameObject::active_in_hierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->active_self_ || o->destroyed_) return false;
    // The walk ends at the root, whose scene decides: a root with no scene, or one whose scene is
    // not live, makes the whole branch inactive.
    if (!o->parent_) return o->scene_ && o->scene_->live;
  }
  return false;
}

void GameObject::set_active(bool active) {
  if (active_self_ == active || destroyed_) return;
  // Must be read before the flag flips, since the world is handed the earlier state and it cannot
  // be recovered afterwards.
  bool was = active_in_hierarchy();
  active_self_ = active;
  world_->on_active_changed(*this, was);
}

GameObject* GameObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// Takes one name per pass: "Panel/Title" finds Panel, then looks for Title inside it. Only the
// first live sibling of a given name is entered, with no return to a later namesake if the rest of
// the path fails. An empty path gives null.
GameObject* GameObject::find_child(std::string_view name_or_path) const {
  const GameObject* at = this;
  while (!name_or_path.empty()) {
    auto slash = name_or_path.find('/');
    std::string_view part = name_or_path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : at->children_) {
      if (c->name_ == part && !c->destroyed_) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    name_or_path = slash == std::string_view::npos ? "" : name_or_path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

bool GameObject::is_descendant_of(const GameObject& ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

void GameObject::set_scene_recursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->set_scene_recursive(scene);
}

void GameObject::set_parent(GameObject* parent, bool keep_world_pose) {
  // Moving an object under itself or its own descendant would form a loop and make the upward
  // walks endless, so such requests are ignored.
  if (parent == parent_ || parent == this || (parent && parent->is_descendant_of(*this))) return;
  // World values are read while the old parent is still attached; afterwards they would be
  // computed from the new one.
  Vec3 pos = position();
  Quat rot = rotation();
  Vec3 scale = lossy_scale();
  bool was = active_in_hierarchy();
  // Detaching may drop the last owning pointer, so this one keeps the object alive until its new
  // owner takes it.
  auto self = shared_from_this();
  Scene* scene = scene_;
  world_->detach_from_owner(*this);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(self);
    set_scene_recursive(parent->scene_);
  } else {
    if (!scene) scene = const_cast<Scene*>(&world_->active_scene());
    scene->roots.push_back(self);
    set_scene_recursive(scene);
  }
  if (keep_world_pose) {
    set_position(pos);
    set_rotation(rot);
    // Scale is divided out per axis: world scale 3 under a parent of scale 2 becomes local 1.5. A
    // zero parent scale leaves the world number as the local one, avoiding a division by zero.
    Vec3 ps = parent ? parent->lossy_scale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    local_scale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
  }
  // Needed even without keep_world_pose: the local values are unchanged then, but the new parent
  // gives them a different world pose.
  pose_changed();
  world_->on_active_changed(*this, was);
}

void GameObject::update_pose() const {
  if (!pose_stale_) return;
  if (!parent_) {
    world_position_ = local_position_;
    world_rotation_ = local_rotation_;
    world_scale_ = local_scale_;
  } else {
    // The parent must be current before its pose is used. With an unrotated parent at x = 10 and
    // scale 2, local x = 1 gives world x = 12.
    parent_->update_pose();
    const GameObject& p = *parent_;
    world_position_ =
        p.world_position_ + p.world_rotation_ * Vec3::scale(p.world_scale_, local_position_);
    world_rotation_ = (p.world_rotation_ * local_rotation_).normalized();
    world_scale_ = Vec3::scale(p.world_scale_, local_scale_);
  }
  pose_stale_ = false;
}

void GameObject::pose_changed() {
  // A stale object's descendants are stale and its watched ones listed already.
  if (pose_stale_) return;
  pose_stale_ = true;
  if (watched_ && !listed_moved_) {
    listed_moved_ = true;
    world_->moved_.push_back(this);
  }
  for (auto& c : children_) c->pose_changed();
}

void GameObject::set_pose_watched(bool watched) {
  if (watched == watched_) return;
  watched_ = watched;
  if (watched) {
    // pose_changed returns early on a stale object, so one watched while stale would miss its next
    // change.
    update_pose();  // from here on, a change reaches it
  } else if (listed_moved_) {
    listed_moved_ = false;
    std::erase(world_->moved_, this);
  }
}

Vec3 GameObject::position() const {
  update_pose();
  return world_position_;
}

Quat GameObject::rotation() const {
  update_pose();
  return world_rotation_;
}

Vec3 GameObject::lossy_scale() const {
  update_pose();
  return world_scale_;
}

void GameObject::set_position(Vec3 p) {
  if (!parent_) {
    local_position_ = p;
  } else {
    // Reverses update_pose: remove the parent's position, then its rotation, then its scale. An
    // axis the parent scales to zero cannot be reversed and gets local 0.
    Vec3 d = parent_->rotation().inverse() * (p - parent_->position());
    Vec3 s = parent_->lossy_scale();
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    local_position_ = {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
  }
  pose_changed();
}

void GameObject::set_rotation(Quat q) {
  local_rotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
  pose_changed();
}

Component& GameObject::add_component(const ClassInfo& info) {
  if (!info.make) throw std::invalid_argument(info.name + " cannot be made (abstract)");
  auto c = info.make();
  Component& ref = *c;
  attach(std::move(c));
  return ref;
}

Component* GameObject::get_component(std::string_view class_name) const {
  for (auto& c : components_) {
    if (!c->destroyed() && c->is_a(class_name)) return c.get();
  }
  return nullptr;
}

void GameObject::attach(std::shared_ptr<Component> c) {
  c->object_ = this;
  // Handles get their field and owner names before the world hears of the component, so code run
  // by that notice already sees them named.
  for (auto& name_ref : c->class_info().name_refs) name_ref(*c);
  Component& added = *c;
  components_.push_back(std::move(c));
  world_->on_component_added(added);
}

}  // namespace host
