// A material as state: the main texture its renderers draw with. Content keeps a material shared
// by several objects as a resource ({"resource": "Materials/Car Body"}), so a change to it shows
// on every object that uses it, as a shared material asset does.
#pragma once

#include <string>

#include "platform/host/describe.h"

namespace host {

class Material : public Component {
 public:
  HOST_COMPONENT(Material)
  static void describe(Describer<Material>& d) { d.field("main_texture", &Material::main_texture); }
  std::string main_texture;
};

}  // namespace host
