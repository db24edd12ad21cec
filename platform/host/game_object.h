// A scene object: name, tag, its own active flag, a transform in a parent's space, ordered
// children and components. It is active in the scene when it and all its ancestors are.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/host/component.h"
#include "platform/host/math.h"

namespace host {

class World;
struct Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  // "Root/Child/Grandchild", from the scene root.
  std::string path() const;

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const;
  // Show or hide: sets this object's own flag.
  void set_active(bool active);
  bool destroyed() const { return destroyed_; }
  // Its removal, or an ancestor's, was asked for and comes at the end of the frame. A child moved
  // out from under such an ancestor before then stays.
  bool destroy_pending() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (o->destroy_pending_) return true;
    }
    return false;
  }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  std::size_t child_count() const { return children_.size(); }
  GameObject* child(std::size_t index) const;
  // A direct child by name, or a path of names separated by '/'.
  GameObject* find_child(std::string_view name_or_path) const;
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  // Moves this object under `parent` (null: the scene root). With keep_world_pose the world
  // position and rotation stay; without, the local ones do.
  void set_parent(GameObject* parent, bool keep_world_pose = true);
  bool is_descendant_of(const GameObject& ancestor) const;

  // Transform.
  Vec3 local_position() const { return local_position_; }
  Quat local_rotation() const { return local_rotation_; }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_position(Vec3 p) {
    local_position_ = p;
    pose_changed();
  }
  void set_local_rotation(Quat q) {
    local_rotation_ = q.normalized();
    pose_changed();
  }
  void set_local_scale(Vec3 s) {
    local_scale_ = s;
    pose_changed();
  }
  Vec3 local_euler() const { return local_rotation_.euler(); }
  void set_local_euler(Vec3 degrees) { set_local_rotation(Quat::from_euler(degrees)); }
  Vec3 position() const;
  Quat rotation() const;
  void set_position(Vec3 p);
  void set_rotation(Quat q);
  Vec3 euler() const { return rotation().euler(); }
  void set_euler(Vec3 degrees) { set_rotation(Quat::from_euler(degrees)); }
  // Turns by Euler angles about the object's own axes, from its current rotation.
  void rotate_self(Vec3 degrees) {
    set_local_rotation(local_rotation_ * Quat::from_euler(degrees));
  }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  // World scale, ignoring rotation: enough for the uniform scales content uses.
  Vec3 lossy_scale() const;

  // Change marks. The world pose is kept until this object or an ancestor moves or changes
  // parent. A watched object is put on its world's list of moved objects (World::take_moved)
  // the first time its world pose may have changed since the list was last taken, so a watcher
  // (the physics layer) need not visit the objects that stay put.
  bool pose_watched() const { return watched_; }
  void set_pose_watched(bool watched);

  // Components.
  template <class T, class... Args>
  T& add_component(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  // Adds a component of a class known only by its description (content loading, cloning).
  Component& add_component(const ClassInfo& info);
  template <class T>
  T* get_component() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    }
    return out;
  }
  // This object first, then its descendants depth first; inactive ones too when asked.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy()) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (auto& ch : children_) {
      if (T* t = ch->get_component_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
  }
  // A component by class name (or the name of one of its bases).
  Component* get_component(std::string_view class_name) const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  void attach(std::shared_ptr<Component> c);
  void set_scene_recursive(Scene* scene);
  // Forgets the world pose of this object and its descendants, marking the watched ones.
  void pose_changed();
  // Computes the world pose from the parent's (top down), if it was forgotten.
  void update_pose() const;

  World* world_;
  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_self_ = true;
  bool destroyed_ = false;
  bool destroy_pending_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vec3 local_position_{};
  Quat local_rotation_{};
  Vec3 local_scale_{1, 1, 1};
  // The world pose as last computed; when pose_stale_ is set, this object's and every
  // descendant's are stale, and every watched descendant is on the moved list.
  mutable Vec3 world_position_{};
  mutable Quat world_rotation_{};
  mutable Vec3 world_scale_{1, 1, 1};
  mutable bool pose_stale_ = true;
  bool watched_ = false;
  bool listed_moved_ = false;  // on the world's moved list
};

}  // namespace host
