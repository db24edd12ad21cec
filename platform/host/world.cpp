/*
 * Runs a world of object trees: it builds scenes, copies and destroys objects, and calls component
 * hooks in a fixed order. `step` is one frame: main-thread work, physics in fixed steps, pending
 * starts, frame steps, scheduled calls, sequences and last `end_frame`, where queued removals and
 * scene changes take effect. `destroy` and `load_scene` therefore just record a wish, so objects
 * are not torn down in the middle of those loops. Hooks may add, hide or destroy things while a
 * list is being walked, which is why lists are copied, walked by index or left with null holes.
 * Shared pointers in scenes and parents own the objects; the raw pointers passed around here do
 * not.
 */
#include "platform/host/world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "platform/host/describe.h"
#include "platform/host/ref.h"

namespace host {

// One coroutine in flight. An entry that ends is marked `stopped` and stays in `sequences_` until
// `run_sequences` erases it, so other code can walk the list meanwhile.
struct World::RunningSequence {
  Component* owner;
  std::string name;
  Sequence::Handle handle;
  WaitKind wait = WaitKind::kNone;
  // Compared with scaled or real time according to `wait`; unused for a wait of one frame.
  double due = 0;
  // The frame of the last suspension; the sequence is not resumed again until a later one.
  std::uint64_t since_frame = 0;
  bool stopped = false;
  // True while the coroutine's own code is on the stack. Destroying its handle then would free the
  // frame being executed, so a stop in that state sets just `stopped`.
  bool running = false;
};

namespace {
std::shared_ptr<Scene> make_scene(std::string name, bool live) {
  auto s = std::make_shared<Scene>();
  s->name = std::move(name);
  s->live = live;
  return s;
}

// Parents come before their children, and `tear_down` calls its hooks in that order.
void collect_subtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (auto& c : o.children()) collect_subtree(*c, out);
}
}  // namespace

// A null store is replaced by one in memory. Templates sit in a scene that is not live, and
// `visit`, `find` and `find_path` do not look there.
World::World(std::unique_ptr<ProgressStore> store)
    : store_(store ? std::move(store) : std::make_unique<MemoryStore>()),
      active_(make_scene("", true)),
      surviving_(make_scene("DontDestroyOnLoad", true)),
      templates_(make_scene("templates", false)) {}

// The list is swapped out before the loop, so an object listed again during `update_pose` goes
// into the next batch instead of changing this one.
std::vector<GameObject*> World::take_moved() {
  std::vector<GameObject*> out;
  out.swap(moved_);
  for (GameObject* o : out) {
    o->listed_moved_ = false;
    o->update_pose();
  }
  return out;
}

// The hooks run first, while scenes, systems and services still exist for them to use. Leftover
// coroutine frames go next, then the objects, and systems and services last.
World::~World() {
  std::vector<GameObject*> all;
  for (auto* scene : {active_.get(), surviving_.get(), templates_.get()}) {
    for (auto& r : scene->roots) collect_subtree(*r, all);
  }
  if (staged_) {
    for (auto& r : staged_->roots) collect_subtree(*r, all);
  }
  tear_down(all);
  for (auto& s : sequences_) {
    if (s->handle) s->handle.destroy();
  }
  sequences_.clear();
  active_.reset();
  surviving_.reset();
  templates_.reset();
  staged_.reset();
  resources_.clear();
  systems_.clear();
  services_.clear();
}

// ---- scenes ------------------------------------------------------------------------------

void World::register_scene(std::string name, Builder builder) {
  // Registering a name again replaces its earlier builder.
  scene_builders_[std::move(name)] = std::move(builder);
}

bool World::has_scene(std::string_view name) const {
  return scene_builders_.count(std::string(name)) > 0;
}

void World::set_build_list(std::vector<std::string> names) {
  build_list_ = std::move(names);
}

// A bad index gives an empty name after logging: with three scenes listed, -1 and 3 both fail.
std::string World::scene_for_index(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= build_list_.size()) {
    log_.error("no scene at build index " + std::to_string(index));
    return {};
  }
  return build_list_[static_cast<std::size_t>(index)];
}

// Takes effect in `end_frame`. A second valid request in the same frame replaces the first; an
// unknown name leaves an earlier request in place.
void World::load_scene(std::string_view name) {
  if (!has_scene(name)) {
    log_.error("no scene named \"" + std::string(name) + "\"");
    return;
  }
  pending_scene_ = std::string(name);
  scene_change_pending_ = true;
}

void World::load_scene(int build_index) {
  std::string name = scene_for_index(build_index);
  // An empty name was already logged, so it is not passed on for a second error.
  if (!name.empty()) load_scene(name);
}

std::shared_ptr<AsyncLoad> World::load_scene_async(std::string_view name) {
  auto load = std::make_shared<AsyncLoad>();
  load->scene = std::string(name);
  // At least 1, because `end_frame` builds the scene when the count drops to 0 and never counts
  // down from 0.
  load->frames_left = std::max(1, load_frames_);
  if (!has_scene(name)) {
    log_.error("no scene named \"" + std::string(name) + "\"");
    return load;  // never progresses, as a load of nothing would not
  }
  // A newer request supersedes one that is still waiting: a held load must never block the
  // loads after it.
  abandon_background_loads(nullptr);
  // Added after the others were abandoned, or it would be marked abandoned itself.
  async_loads_.push_back(load);
  return load;
}

std::shared_ptr<AsyncLoad> World::load_scene_async(int build_index) {
  std::string name = scene_for_index(build_index);
  // A bad index still goes through with its empty name, so the caller gets a load object to hold
  // rather than null.
  return load_scene_async(name);
}

// Runs the builder with `building_` pointing at the new scene, so parentless objects land there
// and not in the active scene. Returns null when the builder throws; the half-built objects are
// torn down and the active scene is untouched.
std::shared_ptr<Scene> World::build_scene(const std::string& name) {
  auto scene = make_scene(name, false);
  auto it = std::find(build_list_.begin(), build_list_.end(), name);
  // -1 marks a scene that is registered but not in the build list.
  scene->build_index = it == build_list_.end() ? -1 : static_cast<int>(it - build_list_.begin());
  // Saved rather than assumed null, so a build started inside another one gives the outer one its
  // target back.
  Scene* outer = building_;
  building_ = scene.get();
  try {
    scene_builders_.at(name)(*this);
  } catch (const std::exception& e) {
    building_ = outer;
    last_load_error_ = e.what();
    log_.error("scene \"" + name + "\" was not loaded: " + e.what());
    std::vector<GameObject*> objects;
    for (auto& r : scene->roots) collect_subtree(*r, objects);
    tear_down(objects);
    return nullptr;
  }
  building_ = outer;
  return scene;
}

// Passing null abandons them all. Loads are marked here and erased in `end_frame`. A scene already
// built for another load is torn down before its pointer is dropped, so its components get their
// last hooks.
void World::abandon_background_loads(const AsyncLoad* keep) {
  for (auto& l : async_loads_) {
    if (l.get() != keep && !l->done) l->abandoned = true;
  }
  if (staged_ && staged_load_.get() != keep) {
    std::vector<GameObject*> objects;
    for (auto& r : staged_->roots) collect_subtree(*r, objects);
    tear_down(objects);
    staged_.reset();
    staged_load_.reset();
  }
}

// The old scene is torn down while it is still the active one; the new one goes live and gets its
// first callbacks after that.
void World::swap_in(std::shared_ptr<Scene> scene) {
  std::vector<GameObject*> old;
  for (auto& r : active_->roots) collect_subtree(*r, old);
  tear_down(old);
  // Keeps the old objects in memory until this function returns, past the new scene's first
  // callbacks.
  auto previous = std::move(active_);
  active_ = std::move(scene);
  for (auto& r : active_->roots) r->set_scene_recursive(active_.get());
  active_->live = true;
  // A copy, since callbacks may add roots or move them to another scene.
  auto roots = active_->roots;
  for (auto& r : roots) {
    if (r->active_in_hierarchy()) activate(*r);
  }
  // Carries out the `keep_across_scenes` calls made during the build. Objects that have since been
  // destroyed, given a parent or moved to another scene are passed over.
  for (auto& w : std::exchange(active_->survivors, {})) {
    auto o = w.lock();
    if (o && !o->destroyed_ && !o->parent_ && o->scene_ == active_.get()) keep_across_scenes(*o);
  }
}

// ---- objects -----------------------------------------------------------------------------

GameObject& World::create_object(std::string name, GameObject* parent) {
  auto o = std::make_shared<GameObject>(*this, std::move(name));
  if (parent) {
    o->parent_ = parent;
    o->scene_ = parent->scene_;
    parent->children_.push_back(o);
  } else {
    // During a build new roots belong to the scene or template being built, otherwise to the
    // active scene.
    Scene* s = building_ ? building_ : active_.get();
    o->scene_ = s;
    s->roots.push_back(o);
  }
  return *o;
}

GameObject& World::create_inactive(std::string name, GameObject* parent) {
  GameObject& o = create_object(std::move(name), parent);
  // Set directly, without a change callback: the object has no components yet that could be
  // hidden.
  o.active_self_ = false;
  return o;
}

// Repeated calls in a frame queue one removal. The queue holds weak pointers, so an object that is
// gone by the end of the frame is simply skipped.
void World::destroy(GameObject& object) {
  if (object.destroyed_ || object.destroy_pending_) return;
  object.destroy_pending_ = true;  // its subtree as it is at the end of the frame goes with it
  pending_removals_.push_back(object.weak_from_this());
}

void World::keep_across_scenes(GameObject& root) {
  if (root.parent_) {
    log_.error("only a root object can survive scene changes: " + root.path());
    return;
  }
  if (root.scene_ == surviving_.get()) return;
  // A scene still being built must stay whole in case its builder fails, so the wish is noted and
  // `swap_in` acts on it.
  if (root.scene_ && !root.scene_->live) {
    root.scene_->survivors.push_back(root.weak_from_this());
    return;
  }
  // Detaching erases the owning pointer from the root list; without this one the object could be
  // freed before it is added to the surviving scene.
  auto self = root.shared_from_this();
  detach_from_owner(root);
  surviving_->roots.push_back(self);
  root.set_scene_recursive(surviving_.get());
}

// Erases the owning pointer but leaves `scene_` as it was. The caller must hold a shared pointer
// of its own, because `parent_` is written after the erase.
void World::detach_from_owner(GameObject& object) {
  auto drop = [&](std::vector<std::shared_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    if (it != list.end()) list.erase(it);
  };
  if (object.parent_) {
    drop(object.parent_->children_);
  } else if (object.scene_) {
    drop(object.scene_->roots);
  }
  object.parent_ = nullptr;
}

namespace {
// Points references into the copied subtree at the matching copies, going down into nested lists.
// A reference to an object outside the subtree has no entry in the map and stays as it is.
void remap(Value& v, const std::unordered_map<const GameObject*, GameObject*>& map) {
  if (auto* o = std::get_if<GameObject*>(&v.v)) {
    auto it = map.find(*o);
    if (it != map.end()) *o = it->second;
  } else if (auto* l = std::get_if<Value::List>(&v.v)) {
    for (auto& x : *l) remap(x, map);
  }
}
}  // namespace

// Copies in three passes: the object tree, then the components, then their fields. The copy joins
// its parent or scene after that, and its components wake up last.
GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
  std::unordered_map<const GameObject*, GameObject*> map;
  std::vector<std::pair<const GameObject*, GameObject*>> order;
  // Build the copy outside any scene, so nothing in it is created before it is complete.
  std::function<std::shared_ptr<GameObject>(const GameObject&)> copy = [&](const GameObject& src) {
    auto dst = std::make_shared<GameObject>(*this, src.name_);
    dst->tag_ = src.tag_;
    dst->active_self_ = src.active_self_;
    dst->local_position_ = src.local_position_;
    dst->local_rotation_ = src.local_rotation_;
    dst->local_scale_ = src.local_scale_;
    map[&src] = dst.get();
    order.emplace_back(&src, dst.get());
    for (auto& c : src.children_) {
      auto child = copy(*c);
      child->parent_ = dst.get();
      dst->children_.push_back(child);
    }
    return dst;
  };
  auto root = copy(original);
  // Every component first, then the fields: a reference to a component further down the copy
  // must find that component already there.
  std::vector<std::pair<const Component*, Component*>> components;
  for (auto& [src, dst] : order) {
    for (auto& sc : src->components_) {
      // Skips components already destroyed and classes without a factory to make a new one.
      if (sc->destroyed_ || !sc->class_info().make) continue;
      Component& dc = dst->add_component(sc->class_info());
      dc.enabled_ = sc->enabled_;
      components.emplace_back(sc.get(), &dc);
    }
  }
  for (auto& [sc, dc] : components) {
    // Just the fields listed in the class info travel; any other state of a component starts at
    // its default in the copy.
    for (auto& f : sc->class_info().fields) {
      Value v = f.get(*sc);
      remap(v, map);
      // A field that refuses its value is logged and keeps what it had; the remaining fields are
      // still copied.
      if (auto err = f.set(*dc, v)) {
        log_.error("copy of " + sc->object_->path() + ": " + sc->class_info().name + "." + f.name +
                   ": " + *err);
      }
    }
  }
  GameObject& ref = *root;
  // The detached copy counts as inactive before, so `on_active_changed` activates it if its new
  // place is active.
  bool was = false;
  if (parent) {
    root->parent_ = parent;
    parent->children_.push_back(root);
    root->pose_changed();
    root->set_scene_recursive(parent->scene_);
  } else {
    Scene* s = building_ ? building_ : active_.get();
    s->roots.push_back(root);
    root->set_scene_recursive(s);
  }
  on_active_changed(ref, was);
  return ref;
}

// ---- resources ---------------------------------------------------------------------------

void World::register_resource(std::string path, Builder builder) {
  resource_builders_[std::move(path)] = std::move(builder);
}

bool World::has_resource(std::string_view path) const {
  return resource_builders_.count(std::string(path)) > 0;
}

// The builder runs once per path; later calls return the same template object. Failures are not
// cached, so the next call tries again.
GameObject* World::load_resource(std::string_view path) {
  std::string key(path);
  if (auto it = resources_.find(key); it != resources_.end()) return it->second.get();
  auto b = resource_builders_.find(key);
  if (b == resource_builders_.end()) {
    log_.error("no resource at \"" + key + "\"");
    return nullptr;
  }
  // Marks where this builder's roots begin. With 4 roots before the call, the one at index 4
  // becomes the resource, and after a failure the list is cut back to 4.
  std::size_t before = templates_->roots.size();
  Scene* outer = building_;
  building_ = templates_.get();
  try {
    b->second(*this);
  } catch (const std::exception& e) {
    building_ = outer;
    log_.error("resource \"" + key + "\" was not loaded: " + e.what());
    // Drop whatever the failed builder made, so no half-built template lingers.
    std::vector<GameObject*> objects;
    for (std::size_t i = before; i < templates_->roots.size(); ++i) {
      collect_subtree(*templates_->roots[i], objects);
    }
    tear_down(objects);
    templates_->roots.resize(before);
    return nullptr;
  }
  building_ = outer;
  if (templates_->roots.size() == before) {
    log_.error("resource \"" + key + "\" made no object");
    return nullptr;
  }
  auto root = templates_->roots[before];
  resources_[key] = root;
  return root.get();
}

// ---- look-ups ----------------------------------------------------------------------------

void World::visit(const std::function<void(GameObject&)>& fn) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    fn(o);
    // By index with the size read afresh, so `fn` may add children while the walk is under way.
    for (std::size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
  };
  for (auto* scene : {active_.get(), surviving_.get()}) {
    for (std::size_t i = 0; i < scene->roots.size(); ++i) walk(*scene->roots[i]);
  }
}

// `visit` cannot stop early, so the first match is kept and the rest ignored. The active scene
// comes before the survivors, parents before children, and hidden objects do not count.
GameObject* World::find(std::string_view name) const {
  GameObject* found = nullptr;
  visit([&](GameObject& o) {
    if (!found && o.name_ == name && o.active_in_hierarchy()) found = &o;
  });
  return found;
}

// Unlike `find`, this also matches hidden objects. For "a/b/c" it takes a root named "a" and asks
// it for "b/c"; if that fails, the next root of the same name is tried.
GameObject* World::find_path(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view root_name = path.substr(0, slash);
  for (auto* scene : {active_.get(), surviving_.get()}) {
    for (auto& r : scene->roots) {
      if (r->name_ != root_name || r->destroyed_) continue;
      if (slash == std::string_view::npos) return r.get();
      if (auto* o = r->find_child(path.substr(slash + 1))) return o;
    }
  }
  return nullptr;
}

// ---- lifecycle ---------------------------------------------------------------------------

void World::on_component_added(Component& c) {
  // The slot is the component's index in the step list, which lets `tear_down` clear its entry
  // without a search.
  const ClassInfo& info = c.class_info();
  if (info.has_frame_step) {
    c.frame_slot_ = static_cast<std::uint32_t>(frame_list_.size());
    frame_list_.push_back(&c);
  }
  if (info.has_physics_step) {
    c.physics_slot_ = static_cast<std::uint32_t>(physics_list_.size());
    physics_list_.push_back(&c);
  }
  if (c.object_->active_in_hierarchy()) show(c);
}

// `was_active` is the state before the change. Switching an object on under a hidden parent gives
// false both times, so no hooks run.
void World::on_active_changed(GameObject& object, bool was_active) {
  bool now = object.active_in_hierarchy();
  if (was_active == now) return;
  if (now) {
    activate(object);
  } else {
    deactivate(object);
  }
}

void World::on_enabled_changed(Component& c) {
  if (c.enabled_) {
    if (c.object_->active_in_hierarchy()) show(c);
  } else {
    hide(c);
  }
}

// Creation happens once, even for a disabled component; being shown also needs it enabled. The
// second test repeats the conditions because `on_created` may have disabled, hidden or destroyed
// the component.
void World::show(Component& c) {
  if (c.destroyed_) return;
  if (!c.created_) {
    c.created_ = true;
    guarded(&c, "created", [&] { c.on_created(); });
  }
  if (c.enabled_ && !c.live_ && !c.destroyed_ && c.object_->active_in_hierarchy()) {
    c.live_ = true;
    guarded(&c, "shown", [&] { c.on_shown(); });
    // The start waits for `run_starts`. A component hidden and shown again before that is queued
    // twice, and `started_` stops the second run.
    if (!c.started_) pending_starts_.push_back(c.weak_from_this());
  }
}

void World::hide(Component& c) {
  if (!c.live_) return;
  // Cleared before the hook, so a nested `hide` from inside it does nothing.
  c.live_ = false;
  guarded(&c, "hidden", [&] { c.on_hidden(); });
}

void World::activate(GameObject& object) {
  auto components = object.components_;  // callbacks may add components
  for (auto& c : components) {
    // Checked before each component, since a hook may hide the object halfway through.
    if (!object.active_in_hierarchy()) return;
    show(*c);
  }
  auto children = object.children_;
  for (auto& child : children) {
    if (!object.active_in_hierarchy()) return;
    // The children are a copy, so one that was moved elsewhere or switched off in the meantime
    // must be left out.
    if (child->parent_ == &object && child->active_self_) activate(*child);
  }
}

void World::deactivate(GameObject& object) {
  // Hiding an object ends its sequences for good; disabling a single component goes through `hide`
  // alone and leaves them running.
  stop_sequences_of(object);
  auto components = object.components_;
  for (auto& c : components) hide(*c);
  auto children = object.children_;
  for (auto& child : children) {
    if (child->parent_ == &object && child->active_self_) deactivate(*child);
  }
}

void World::tear_down(const std::vector<GameObject*>& objects) {
  // Hide everything first, then destroy: a component's hidden hook may still reach a sibling.
  for (auto* o : objects) {
    stop_sequences_of(*o);
    auto components = o->components_;
    for (auto& c : components) hide(*c);
  }
  for (auto* o : objects) {
    auto components = o->components_;
    for (auto& c : components) {
      if (c->destroyed_) continue;
      hide(*c);  // shown again by another's hidden hook: hidden is still the last before destroyed
      // A component that was never created gets no destroyed hook either.
      if (c->created_) guarded(c.get(), "destroyed", [&] { c->on_destroyed(); });
      c->destroyed_ = true;
      c->live_ = false;
      scheduler_.cancel_all(c.get());
      // Again, because the hooks above may have started new sequences.
      stop_sequences(*c);
      if (c->frame_slot_ != UINT32_MAX) {
        // A null hole instead of an erase: a step loop may be walking this list, and other
        // components' slots must stay right. `end_frame` closes the holes.
        frame_list_[c->frame_slot_] = nullptr;
        ++frame_holes_;
      }
      if (c->physics_slot_ != UINT32_MAX) {
        physics_list_[c->physics_slot_] = nullptr;
        ++physics_holes_;
      }
    }
  }
  for (auto* o : objects) {
    o->destroyed_ = true;
    o->set_pose_watched(false);
  }
}

void World::remove_now(GameObject& object) {
  std::vector<GameObject*> subtree;
  collect_subtree(object, subtree);
  // Holds the root, and through it the children it owns, while the raw pointers in `subtree` are
  // in use and until it is detached.
  auto keep = object.shared_from_this();
  tear_down(subtree);
  detach_from_owner(object);
}

// ---- sequences ---------------------------------------------------------------------------

void World::start_sequence(Component& owner, std::string_view name, Sequence sequence) {
  // Ownership of the coroutine passes to this function, so a refused start must destroy the handle
  // itself.
  Sequence::Handle h = sequence.release();
  if (!h) return;
  if (owner.destroyed_ || !owner.object_->active_in_hierarchy()) {
    h.destroy();
    log_.error(std::string(owner.type_name()) + ": sequence \"" + std::string(name) +
               "\" not started, its object is hidden");
    return;
  }
  auto s = std::make_unique<RunningSequence>();
  s->owner = &owner;
  s->name = std::string(name);
  s->handle = h;
  RunningSequence& ref = *s;
  sequences_.push_back(std::move(s));
  // Runs at once up to the first wait. The entry is already in the list, so the body can stop
  // itself by name, and `ref` stays valid if the list grows because entries live on the heap.
  resume(ref);
}

// Runs the coroutine to its next wait or its end. If it finished, threw, or was stopped from
// inside its own run, the handle is destroyed here, now that its code is off the stack.
void World::resume(RunningSequence& s) {
  auto& promise = s.handle.promise();
  promise.wait = WaitKind::kNone;
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      report(s.owner, s.name, e);
    } catch (...) {
      log_.error(std::string(s.owner->type_name()) + ": sequence \"" + s.name + "\" failed");
    }
    s.stopped = true;
  } else if (s.handle.done()) {
    s.stopped = true;
  }
  if (s.stopped) {
    s.handle.destroy();
    s.handle = {};
    return;
  }
  s.wait = promise.wait;
  s.since_frame = time_.frame;
  switch (s.wait) {
    case WaitKind::kScaled:
      // A wait of 0.5 begun at time 2.0 is due at 2.5.
      s.due = time_.time + promise.seconds;
      break;
    case WaitKind::kReal:
      s.due = time_.real_time + promise.seconds;
      break;
    default:
      // Any other kind of wait, including none named, means the next frame.
      s.wait = WaitKind::kFrame;
      s.due = 0;
  }
}

// Stops all of the owner's sequences of this name, since several may run under one.
void World::stop_sequences(const Component& owner, std::string_view name) {
  for (auto& s : sequences_) {
    if (s->owner != &owner || s->stopped || s->name != name) continue;
    s->stopped = true;
    if (!s->running && s->handle) {
      s->handle.destroy();
      s->handle = {};
    }
  }
}

void World::stop_sequences(const Component& owner) {
  for (auto& s : sequences_) {
    if (s->owner != &owner || s->stopped) continue;
    s->stopped = true;
    if (!s->running && s->handle) {
      s->handle.destroy();
      s->handle = {};
    }
  }
}

// Covers this object's components but not its children; `deactivate` and `tear_down` visit those
// themselves.
void World::stop_sequences_of(const GameObject& object) {
  for (auto& s : sequences_) {
    if (s->stopped || s->owner->object_ != &object) continue;
    s->stopped = true;
    if (!s->running && s->handle) {
      s->handle.destroy();
      s->handle = {};
    }
  }
}

bool World::sequence_running(const Component& owner, std::string_view name) const {
  for (auto& s : sequences_) {
    if (s->owner == &owner && !s->stopped && s->name == name) return true;
  }
  return false;
}

void World::run_sequences() {
  // Sequences started during the loop have already run to their first wait, so they are left for
  // the next frame.
  const std::size_t n = sequences_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RunningSequence& s = *sequences_[i];
    if (s.stopped || s.running || time_.frame <= s.since_frame) continue;
    bool due = s.wait == WaitKind::kFrame ||
               (s.wait == WaitKind::kScaled && time_.time + Scheduler::kEpsilon >= s.due) ||
               (s.wait == WaitKind::kReal && time_.real_time + Scheduler::kEpsilon >= s.due);
    if (due) resume(s);
  }
  // The one place where entries are erased outside the destructor, after the loop, so the indices
  // above hold.
  std::erase_if(sequences_, [](auto& s) { return s->stopped && !s->running; });
}

// ---- the frame ---------------------------------------------------------------------------

void World::set_time_scale(double scale) {
  // At 0 scaled time and physics stand still, while frame steps still run with a delta of 0 and
  // real-time waits go on.
  time_.scale = std::max(0.0, scale);
}

float World::random_range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(random_);
}

int World::random_range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends, so `max - 1` keeps `max` out: (0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, max - 1)(random_);
}

// An unset reference is reported by owner and field; when the exception names no owner, the
// component's class stands in.
void World::report(const Component* c, std::string_view what, const std::exception& e) {
  std::string cls = c ? std::string(c->type_name()) : "host";
  if (auto* m = dynamic_cast<const MissingReference*>(&e)) {
    const std::string& owner = m->owner().empty() ? cls : m->owner();
    log_.error(owner + "." + m->field() + " is not set or was destroyed (in " + std::string(what) +
               ")");
  } else {
    log_.error(cls + ": " + e.what() + " (in " + std::string(what) + ")");
  }
}

void World::send_trigger_enter(GameObject& receiver, const Contact& contact) {
  if (!receiver.active_in_hierarchy()) return;
  auto components = receiver.components_;
  for (auto& c : components) {
    // Being created is enough, so a disabled component on an active object is told of contacts
    // too.
    if (c->created_ && !c->destroyed_) {
      guarded(c.get(), "trigger entry", [&] { c->on_trigger_enter(contact); });
    }
  }
}

void World::send_collision_enter(GameObject& receiver, const Contact& contact) {
  if (!receiver.active_in_hierarchy()) return;
  auto components = receiver.components_;
  for (auto& c : components) {
    if (c->created_ && !c->destroyed_) {
      guarded(c.get(), "collision entry", [&] { c->on_collision_enter(contact); });
    }
  }
}

void World::physics_step() {
  double saved = time_.delta;
  // Hooks that read the delta during a physics step see the fixed step; the frame's own value is
  // put back afterwards.
  time_.delta = Time::kFixedStep;
  for (std::size_t i = 0; i < physics_list_.size(); ++i) {
    Component* c = physics_list_[i];
    // Starts run after physics within a frame, so a newly shown component takes its first physics
    // step in a later frame.
    if (c && c->live_ && c->started_) guarded(c, "physics step", [&] { c->on_physics_step(); });
  }
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixed_step(Time::kFixedStep);
  time_.delta = saved;
}

void World::run_starts() {
  // A start may show further components; looping until the queue is empty starts those in the same
  // frame.
  while (!pending_starts_.empty()) {
    auto batch = std::move(pending_starts_);
    pending_starts_.clear();
    for (auto& w : batch) {
      auto c = w.lock();
      // A component hidden before its start is dropped here, and `show` queues it again because
      // `started_` is still false.
      if (!c || c->destroyed_ || c->started_ || !c->live_ || c->object_->destroy_pending()) {
        continue;
      }
      c->started_ = true;
      guarded(c.get(), "start", [&] { c->on_start(); });
    }
  }
}

void World::run_frame_steps() {
  // The list may grow during the loop. Components added then have not started and are passed over
  // until the next frame.
  for (std::size_t i = 0; i < frame_list_.size(); ++i) {
    Component* c = frame_list_[i];
    if (c && c->live_ && c->started_) guarded(c, "frame step", [&] { c->on_frame(); });
  }
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->frame_step(time_.delta);
}

void World::end_frame() {
  // Taken out first, so a `destroy` called from a teardown hook waits for the next frame.
  auto removals = std::move(pending_removals_);
  pending_removals_.clear();
  for (auto& w : removals) {
    if (auto o = w.lock(); o && !o->destroyed_) remove_now(*o);
  }

  // A copy: the scene a load brings in may start the next load from its first callbacks; that
  // one begins counting in the next frame.
  const auto loads = async_loads_;
  for (const auto& load : loads) {
    if (load->done || load->abandoned) continue;
    // The countdown pauses while a built scene is waiting to be let in.
    if (load->frames_left > 0 && !staged_) {
      --load->frames_left;
      // With 3 load frames the progress reads 0.3, 0.6 and 0.9; it stays at 0.9 until the scene is
      // swapped in.
      load->progress = 0.9f * (1.0f - static_cast<float>(load->frames_left) /
                                          static_cast<float>(std::max(1, load_frames_)));
      if (load->frames_left == 0) {
        staged_ = build_scene(load->scene);
        staged_load_ = load;
        if (!staged_) {
          load->done = true;  // the failure is in the log; the old scene stays
          staged_load_.reset();
        }
      }
    }
    // A load held back by `allow_activation` keeps its built scene staged and is asked again each
    // frame.
    if (staged_ && staged_load_ == load && load->allow_activation) {
      abandon_background_loads(load.get());
      // Moved out before the swap, because the new scene's first callbacks may request a load,
      // which tears down whatever is still staged.
      auto scene = std::move(staged_);
      staged_.reset();
      staged_load_.reset();
      load->progress = 1;
      load->done = true;
      swap_in(std::move(scene));
    }
  }
  std::erase_if(async_loads_, [](auto& l) { return l->done || l->abandoned; });

  if (scene_change_pending_) {
    // Cleared before the build, so a `load_scene` from the new scene's callbacks is kept for the
    // next frame.
    scene_change_pending_ = false;
    // The new scene is built before the old one is touched, so a failed build leaves the game
    // where it was.
    if (auto scene = build_scene(pending_scene_)) {
      // Loads the old scene asked for end with it.
      abandon_background_loads(nullptr);
      swap_in(std::move(scene));
    }
  }

  input_.end_frame();

  auto compact = [](std::vector<Component*>& list, std::size_t& holes, bool frame) {
    // Compacts once there are at least 64 holes and they fill half the list: 64 holes in 100
    // entries qualify, 64 in 200 do not. The order of the steps is kept, and each survivor's slot
    // is renumbered.
    if (holes < 64 || holes * 2 < list.size()) return;
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) {
      (frame ? list[i]->frame_slot_ : list[i]->physics_slot_) = static_cast<std::uint32_t>(i);
    }
    holes = 0;
  };
  compact(frame_list_, frame_holes_, true);
  compact(physics_list_, physics_holes_, false);
}

void World::step(double real_dt) {
  // Counted first, so sequences that suspended in the previous frame may resume in this one.
  ++time_.frame;
  for (auto& work : main_thread_.take()) guarded(nullptr, "main-thread work", work);
  double scaled = real_dt * time_.scale;
  time_.unscaled_delta = real_dt;
  time_.delta = scaled;
  time_.time += scaled;
  time_.real_time += real_dt;
  device_.advance_local_time(real_dt);
  if (scaled > 0) {
    physics_debt_ += scaled;
    // Unspent time carries over: a debt of 2.5 steps runs two and leaves half a step for the next
    // frame.
    for (int steps = 0; physics_debt_ + Scheduler::kEpsilon >= Time::kFixedStep; ++steps) {
      if (steps == Time::kMaxPhysicsSteps) {
        // At the limit the remaining debt is dropped, so a long frame does not pile up physics for
        // the frames after it.
        physics_debt_ = 0;
        break;
      }
      physics_debt_ -= Time::kFixedStep;
      physics_step();
    }
  }
  // Before the frame steps, so a component that starts now also gets its first `on_frame` in this
  // frame.
  run_starts();
  run_frame_steps();
  scheduler_.run_due(time_.time, [&](const Scheduler::Call& call) {
    Component* c = call.target;
    guarded(c, call.operation, [&] { c->call(call.operation); });
  });
  run_sequences();
  end_frame();
}

void World::run_frames(int frames, double real_dt) {
  for (int i = 0; i < frames; ++i) step(real_dt);
}

void World::run_seconds(double seconds, double real_dt) {
  // Rounded to the nearest whole frame: 1 second in steps of 0.3 is 3.33, so 3 frames run.
  int frames = static_cast<int>(std::lround(seconds / real_dt));
  run_frames(frames, real_dt);
}

}  // namespace host
