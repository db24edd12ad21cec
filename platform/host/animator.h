// Animators and cameras as state the game sets; nothing here renders.
#pragma once

#include <string>
#include <vector>

#include "platform/host/describe.h"

namespace host {

class Animator : public Component {
 public:
  HOST_COMPONENT(Animator)
  static void describe(Describer<Animator>& d) { d.field("state", &Animator::state); }
  std::string state;  // the state playing now
  void play(const std::string& name) {
    state = name;
    played_.push_back(name);
  }
  const std::vector<std::string>& played() const { return played_; }

 private:
  std::vector<std::string> played_;
};

class Camera : public Component {
 public:
  HOST_COMPONENT(Camera)
  static void describe(Describer<Camera>& d) {
    d.field("far_clip", &Camera::far_clip);
    d.field("field_of_view", &Camera::field_of_view);
  }
  float far_clip = 1000;
  float field_of_view = 60;
};

}  // namespace host
