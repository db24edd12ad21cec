// The base of every game class: lifecycle hooks the host calls, and the delayed calls and
// sequences a component schedules by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/sequence.h"
#include "platform/host/value.h"

namespace host {

class GameObject;
class World;
struct ClassInfo;

// What a trigger or collision entry tells each side about the other.
struct Contact {
  class Component* collider = nullptr;  // the other side's collider
  GameObject* object = nullptr;         // the object that owns that collider
  GameObject* body_object = nullptr;    // the object that owns its rigid body (may equal object)
  const std::string& tag() const;       // the other object's tag
};

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual const ClassInfo& class_info() const = 0;
  std::string_view type_name() const;
  // True when this class or one of its bases is called `name`.
  bool is_a(std::string_view name) const;

  GameObject& game_object() const { return *object_; }
  World& world() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled on an object that is active in its scene: the state between shown and hidden.
  bool is_active_and_enabled() const { return live_; }
  bool destroyed() const { return destroyed_; }
  bool started() const { return started_; }

  // Lifecycle, called by the host only; override the ones you use.
  virtual void on_created() {}
  virtual void on_shown() {}
  virtual void on_start() {}
  virtual void on_frame() {}
  virtual void on_physics_step() {}
  virtual void on_hidden() {}
  virtual void on_destroyed() {}
  virtual void on_trigger_enter(const Contact&) {}
  virtual void on_collision_enter(const Contact&) {}

  // Delayed calls of this component's named operations, in scaled seconds. They run while the
  // object is hidden too, and end when cancelled or when the component is destroyed.
  void invoke(std::string_view operation, double delay);
  void invoke_repeating(std::string_view operation, double delay, double interval);
  void cancel_invoke(std::string_view operation);
  void cancel_invoke();
  bool is_invoking(std::string_view operation) const;
  bool is_invoking() const;

  // Sequences run under a name until they end, are stopped, or the object is hidden.
  void start_sequence(std::string_view name, Sequence sequence);
  void stop_sequence(std::string_view name);
  void stop_all_sequences();
  bool is_running(std::string_view name) const;

  // Runs a named operation of this class now. Throws std::invalid_argument for a name the class
  // does not have or arguments it cannot take; callers at the host's edges log it.
  void call(std::string_view operation, const std::vector<Value>& args = {});

 private:
  friend class GameObject;
  friend class World;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroyed_ = false;
  std::uint32_t frame_slot_ = UINT32_MAX;
  std::uint32_t physics_slot_ = UINT32_MAX;
};

}  // namespace host
