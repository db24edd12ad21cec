// The world: every scene object, the frame loop and the services components reach through it.
//
// One frame, in this order (timing everywhere depends on it; keep it stable):
//   1. work handed over from other threads (MainThreadQueue), in posting order;
//   2. time advances: scaled by the time scale, real time unscaled;
//   3. the fixed physics steps the scaled time owes, 0.02 s each: for each, the components'
//      physics steps, then the fixed-step systems (physics simulation and its contact and
//      trigger callbacks). At most kMaxPhysicsSteps a frame: a frame that owes more (a huge
//      frame time or time scale) drops the rest, so the loop can never fall behind for good;
//   4. starts of components that have not started (repeated until none is left);
//   5. frame steps of started, enabled components on active objects, then frame systems;
//   6. delayed calls now due;
//   7. sequences whose waits have ended;
//   8. end of frame: removals, background loads, then a requested scene change.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/host/component.h"
#include "platform/host/device.h"
#include "platform/host/game_object.h"
#include "platform/host/input.h"
#include "platform/host/log.h"
#include "platform/host/main_thread_queue.h"
#include "platform/host/progress_store.h"
#include "platform/host/scheduler.h"
#include "platform/host/settings.h"

namespace host {

class World;
using Builder = std::function<void(World&)>;

struct Scene {
  std::string name;
  int build_index = -1;
  bool live = false;  // objects of a scene that is not live are never active (templates, staging)
  std::vector<std::shared_ptr<GameObject>> roots;
  // Roots asked to survive scene changes while this scene was being built: they move to the
  // surviving objects once the scene is in, so they are created with it and not before.
  std::vector<std::weak_ptr<GameObject>> survivors;
};

struct Time {
  double delta = 0;           // scaled seconds of this frame (the fixed step inside physics steps)
  double unscaled_delta = 0;  // real seconds of this frame
  double time = 0;            // scaled seconds since the world began
  double real_time = 0;       // real seconds since the world began
  double scale = 1;
  std::uint64_t frame = 0;
  static constexpr double kFixedStep = 0.02;
  // One second of physics at the most, however long a frame was (as engines cap a frame).
  static constexpr int kMaxPhysicsSteps = 50;
};

// A scene load in the background. Progress stops at 0.9 while activation is held.
struct AsyncLoad {
  float progress = 0;
  bool allow_activation = true;
  bool done = false;
  // Set when a newer background load or a scene change replaced this one; it never completes.
  bool abandoned = false;
  std::string scene;
  int frames_left = 0;
};

// Something that runs with the frame loop without being a component: physics, tweens.
class System {
 public:
  virtual ~System() = default;
  virtual void fixed_step(double /*dt*/) {}
  virtual void frame_step(double /*dt*/) {}
};

class World {
 public:
  explicit World(std::unique_ptr<ProgressStore> store = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Scenes and the build list.
  void register_scene(std::string name, Builder builder);
  bool has_scene(std::string_view name) const;
  void set_build_list(std::vector<std::string> names);
  const std::vector<std::string>& build_list() const { return build_list_; }
  // Takes effect at the end of the frame; an unknown name or index is a logged error.
  void load_scene(std::string_view name);
  void load_scene(int build_index);
  std::shared_ptr<AsyncLoad> load_scene_async(std::string_view name);
  std::shared_ptr<AsyncLoad> load_scene_async(int build_index);
  // How many frames a background load takes to reach 0.9 (a slow load for tests).
  void set_background_load_frames(int frames) { load_frames_ = frames; }
  const Scene& active_scene() const { return *active_; }
  // Frames it takes for a requested change to happen: set when a builder fails.
  std::string last_load_error() const { return last_load_error_; }

  // Objects. A root object goes into the scene being built, else the active scene.
  GameObject& create_object(std::string name, GameObject* parent = nullptr);
  // An object made inactive, for filling before it is shown.
  GameObject& create_inactive(std::string name, GameObject* parent = nullptr);
  // Removal takes effect at the end of the frame.
  void destroy(GameObject& object);
  void keep_across_scenes(GameObject& root);
  // A full copy of `original` and its subtree; references inside the subtree point into the
  // copy. It is created (and shown, when active) before this returns.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);

  // Resources: templates built once on first use, never active themselves.
  void register_resource(std::string path, Builder builder);
  bool has_resource(std::string_view path) const;
  GameObject* load_resource(std::string_view path);

  // Look-ups.
  GameObject* find(std::string_view name) const;
  // "Root/Child" from a root of the loaded scenes; inactive objects too.
  GameObject* find_path(std::string_view path) const;
  template <class T>
  T* find_component() const {
    T* found = nullptr;
    visit([&](GameObject& o) {
      if (found || !o.active_in_hierarchy()) return;
      for (auto& c : o.components()) {
        // Enabled on an active object, shown yet or not: a component created early in a scene
        // finds one further down the same scene.
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled() && !c->destroyed()) {
          found = t;
          return;
        }
      }
    });
    return found;
  }
  // Every object of the active scene and the surviving ones, depth first.
  void visit(const std::function<void(GameObject&)>& fn) const;

  // The frame loop.
  void step(double real_dt);
  void run_frames(int frames, double real_dt = 1.0 / 60.0);
  void run_seconds(double seconds, double real_dt = 1.0 / 60.0);
  const Time& time() const { return time_; }
  void set_time_scale(double scale);

  // Services.
  Log& log() { return log_; }
  ProgressStore& store() { return *store_; }
  void set_store(std::unique_ptr<ProgressStore> store) { store_ = std::move(store); }
  Input& input() { return input_; }
  Settings& settings() { return settings_; }
  Device& device() { return device_; }
  MainThreadQueue& main_thread() { return main_thread_; }
  std::mt19937& random() { return random_; }
  // A float in [min, max) or an int in [min, max), as the game asks for them.
  float random_range(float min, float max);
  int random_range(int min, int max);
  // One line the front ends show the player above everything else (the store that cannot be
  // written); empty for none.
  const std::string& notice() const { return notice_; }
  void set_notice(std::string text) { notice_ = std::move(text); }
  float listener_volume() const { return listener_volume_; }
  void set_listener_volume(float v) { listener_volume_ = v; }
  // Lookup-or-create of a world-wide service (physics, tweens, the kit's shared state).
  template <class S>
  S& service() {
    auto key = std::type_index(typeid(S));
    auto it = services_.find(key);
    if (it == services_.end()) {
      auto s = std::make_shared<S>(*this);
      it = services_.emplace(key, s).first;
      if constexpr (std::is_base_of_v<System, S>) systems_.push_back(s.get());
    }
    return *static_cast<S*>(it->second.get());
  }
  template <class S>
  S* find_service() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // Host edges: runs fn, and turns a MissingReference or any other exception into one error
  // line naming the component's class, the field and what was running.
  template <class F>
  void guarded(const Component* c, std::string_view what, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      report(c, what, e);
    }
  }
  void report(const Component* c, std::string_view what, const std::exception& e);

  // Components' delayed calls and sequences (Component forwards here).
  Scheduler& scheduler() { return scheduler_; }
  void start_sequence(Component& owner, std::string_view name, Sequence sequence);
  void stop_sequences(const Component& owner, std::string_view name);
  void stop_sequences(const Component& owner);
  void stop_sequences_of(const GameObject& object);
  bool sequence_running(const Component& owner, std::string_view name) const;

  // Contacts, for the physics layer: tells every live component of `receiver`.
  void send_trigger_enter(GameObject& receiver, const Contact& contact);
  void send_collision_enter(GameObject& receiver, const Contact& contact);

  // The watched objects whose world pose may have changed since the last call, in the order
  // they first changed (see GameObject::set_pose_watched); each has its world pose up to date.
  std::vector<GameObject*> take_moved();

  // Called by GameObject and Component.
  void on_component_added(Component& c);
  void on_active_changed(GameObject& object, bool was_active);
  void on_enabled_changed(Component& c);
  void detach_from_owner(GameObject& object);

 private:
  struct RunningSequence;
  Scene* find_scene_slot(std::string_view name);
  void activate(GameObject& object);
  void deactivate(GameObject& object);
  void show(Component& c);
  void hide(Component& c);
  void physics_step();
  void run_starts();
  void run_frame_steps();
  void run_sequences();
  void resume(RunningSequence& s);
  void end_frame();
  void remove_now(GameObject& object);
  void tear_down(const std::vector<GameObject*>& objects);
  std::shared_ptr<Scene> build_scene(const std::string& name);
  void swap_in(std::shared_ptr<Scene> scene);
  void abandon_background_loads(const AsyncLoad* keep);
  std::string scene_for_index(int index);

  Log log_;
  std::unique_ptr<ProgressStore> store_;
  Input input_;
  Settings settings_;
  Device device_;
  MainThreadQueue main_thread_;
  std::mt19937 random_{12345};
  float listener_volume_ = 1;
  std::string notice_;
  Time time_;
  double physics_debt_ = 0;
  Scheduler scheduler_;

  std::unordered_map<std::string, Builder> scene_builders_;
  std::vector<std::string> build_list_;
  std::shared_ptr<Scene> active_;
  std::shared_ptr<Scene> surviving_;
  std::shared_ptr<Scene> templates_;
  Scene* building_ = nullptr;
  std::string pending_scene_;
  bool scene_change_pending_ = false;
  std::vector<std::shared_ptr<AsyncLoad>> async_loads_;
  std::shared_ptr<Scene> staged_;  // a background load's scene, built and waiting
  std::shared_ptr<AsyncLoad> staged_load_;
  int load_frames_ = 1;
  std::string last_load_error_;

  std::unordered_map<std::string, Builder> resource_builders_;
  std::unordered_map<std::string, std::shared_ptr<GameObject>> resources_;

  std::vector<std::weak_ptr<Component>> pending_starts_;
  std::vector<Component*> frame_list_;
  std::vector<Component*> physics_list_;
  std::size_t frame_holes_ = 0;
  std::size_t physics_holes_ = 0;
  std::vector<std::unique_ptr<RunningSequence>> sequences_;
  std::vector<std::weak_ptr<GameObject>> pending_removals_;
  friend class GameObject;
  std::vector<GameObject*> moved_;  // watched objects moved since take_moved

  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<System*> systems_;
};

}  // namespace host
