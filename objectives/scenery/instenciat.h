// Places one copy of a piece of scenery: when this object starts, a copy of `env` is made at
// this object's world position and rotation, at the scene's root. The copy is not kept.
//
// Content: on any object, at the pose the copy should have.
//   env  a scene object or a resource ({"resource": "Props/Crate"}) to copy.
// `ins` is the instenciat whose object started last.
#pragma once

#include "platform/host/describe.h"

class instenciat : public host::Component {
 public:
  HOST_COMPONENT(instenciat)
  static void describe(host::Describer<instenciat>& d) {
    d.field("env", &instenciat::env);
    d.class_field("ins", &instenciat::ins);
  }

  static host::Ref<instenciat> ins;

  host::Ref<host::GameObject> env;

  void on_start() override;
};
