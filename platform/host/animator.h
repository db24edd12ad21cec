// Animators and cameras as state the game sets; nothing here renders.
//
// An Animator plays one state at a time by name. What a state does is given in content by the
// AnimatorState components on the animator's own object: each moves one object (its `target`,
// or the animator's object) through key-frames of local position and rotation. Several
// AnimatorStates with the same name are one state moving several objects together (a cut-scene
// camera and a door). The motion runs in the animator's frame step on scaled time, so a headless
// run and a scenario see the same poses a window shows. A state without key-frames only names
// what is playing. A state may also call operations by name at key times (its events): a
// cut-scene tells a script when its part is done.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/describe.h"
#include "platform/host/math.h"
#include "platform/host/ref.h"
#include "platform/host/widgets.h"

namespace host {

// One key-frame: at `time` seconds into the state, the target's local position and rotation
// (Euler degrees); either may be left out, and that part of the pose is not moved.
struct KeyFrame {
  float time = 0;
  std::optional<Vec3> position;
  std::optional<Vec3> rotation;
};

// Key-frames in content: [[time, [x, y, z] or null, [rx, ry, rz] or null], ...], times rising.
struct KeyFrames {
  std::vector<KeyFrame> frames;
};

template <>
struct Codec<KeyFrames> {
  static constexpr const char* kType = "key-frames";
  static Value to(const KeyFrames& k);
  static std::optional<std::string> from(KeyFrames& out, const Value& v);
};

// An event: at `time` seconds into the state, the operation `call.operation` of the component of
// class `call.component` on `call.target`, as a button's binding calls it.
// In content: [time, object, class, operation] (or [time, object, class, operation, arguments]).
struct AnimatorEvent {
  float time = 0;
  ButtonBinding call;
};

template <>
struct Codec<AnimatorEvent> {
  static constexpr const char* kType = "event";
  static Value to(const AnimatorEvent& e);
  static std::optional<std::string> from(AnimatorEvent& out, const Value& v);
};

class AnimatorState : public Component {
 public:
  HOST_COMPONENT(AnimatorState)
  static void describe(Describer<AnimatorState>& d) {
    d.field("name", &AnimatorState::name);
    d.field("target", &AnimatorState::target);
    d.field("loop", &AnimatorState::loop);
    d.field("keys", &AnimatorState::keys);
    d.field("events", &AnimatorState::events);
  }
  std::string name;
  Ref<GameObject> target;  // the object it moves; empty: the animator's own object
  bool loop = false;       // start again after the last key-frame, else hold it
  KeyFrames keys;
  // Called once each time the state plays, when its time passes theirs (in any order of times).
  std::vector<AnimatorEvent> events;

  float length() const { return keys.frames.empty() ? 0 : keys.frames.back().time; }
  // Sets the pose of `object` at `seconds` into the state.
  void pose(GameObject& object, double seconds) const;
  // What it moves: the target, or `own` when it was given none; null when its target is gone.
  GameObject* object(GameObject& own);

 private:
  bool had_target_ = false;
};

class Animator : public Component {
 public:
  HOST_COMPONENT(Animator)
  static void describe(Describer<Animator>& d) {
    d.field("state", &Animator::state);
    d.field("default_state", &Animator::default_state);
  }
  std::string state;          // the state playing now
  std::string default_state;  // played each time the animator is enabled, when set

  // Starts the state from its first key-frame, also when it is already playing.
  void play(const std::string& name) {
    state = name;
    state_time_ = 0;
    played_.push_back(name);
  }
  const std::vector<std::string>& played() const { return played_; }
  double state_time() const { return state_time_; }

  void on_shown() override;
  void on_frame() override;

 private:
  std::vector<std::string> played_;
  double state_time_ = 0;
};

class Camera : public Component {
 public:
  HOST_COMPONENT(Camera)
  static void describe(Describer<Camera>& d) {
    d.field("far_clip", &Camera::far_clip);
    d.field("field_of_view", &Camera::field_of_view);
  }
  float far_clip = 1000;
  float field_of_view = 60;  // vertical, degrees

  // The window looks through the shown camera that was enabled last: each enable (a camera
  // object shown, or its Camera switched on) takes the view from the one before.
  void on_shown() override { shown_order_ = ++shown_count; }
  std::uint64_t shown_order() const { return shown_order_; }

 private:
  static inline std::atomic<std::uint64_t> shown_count{0};
  std::uint64_t shown_order_ = 0;
};

}  // namespace host
