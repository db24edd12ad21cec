// Code-built scenes for the front-end tests: small helpers to make objects with widgets, and a
// world that steps at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ads/testing/fake_mediation.h"
#include "common/progress_keys.h"
#include "platform/host/audio.h"
#include "platform/host/widgets.h"
#include "platform/host/world.h"

namespace fixture {

inline constexpr double kFrame = 1.0 / 60.0;

inline host::GameObject& object(host::World& w, const std::string& name,
                                host::GameObject* parent = nullptr, bool active = true) {
  host::GameObject& o = w.create_object(name, parent);
  if (!active) o.set_active(false);
  return o;
}

inline host::Text& text(host::World& w, const std::string& name,
                        host::GameObject* parent = nullptr) {
  return object(w, name, parent).add_component<host::Text>();
}

inline host::RectTransform& element(host::World& w, const std::string& name,
                                    host::GameObject* parent = nullptr, bool active = true) {
  return object(w, name, parent, active).add_component<host::RectTransform>();
}

// The "Click Sound" and "Click" objects the screens click with.
inline void click_sounds(host::World& w) {
  object(w, named::kClickSound).add_component<host::AudioSource>().clip = "click";
  object(w, named::kClick).add_component<host::AudioSource>().clip = "small click";
}

// A surviving object with the ad service stand-in, as the first scene would leave it.
inline FakeMediation& fake_mediation(host::World& w) {
  host::GameObject& o = w.create_object("Ads");
  w.keep_across_scenes(o);
  return o.add_component<FakeMediation>();
}

// An empty scene to leave to; its name is what the tests check.
inline void empty_scene(host::World& w, const std::string& name) {
  w.register_scene(name, [name](host::World& world) { world.create_object(name + " root"); });
}

inline std::string scene(const host::World& w) {
  return w.active_scene().name;
}

inline void seconds(host::World& w, double s) {
  w.run_seconds(s, kFrame);
}

// Loads the scene (end of this frame) and runs the next frame, in which its components start.
inline void load(host::World& w, const std::string& name) {
  w.load_scene(name);
  w.step(kFrame);
  w.step(kFrame);
}

inline bool shown(const host::GameObject& o) {
  return o.active_in_hierarchy();
}
template <class C>
bool shown(const C& c) {
  return c.game_object().active_in_hierarchy();
}

}  // namespace fixture
