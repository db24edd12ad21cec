// A material as state: the main texture and the colour its renderers draw with. Content keeps a
// material shared by several objects as a resource ({"resource": "Materials/Car Body"}), so a
// change to it shows on every object that uses it, as a shared material asset does.
#pragma once

#include <optional>
#include <string>

#include "platform/host/describe.h"

namespace host {

// A colour, each channel 0..1; content writes [r, g, b] (opaque) or [r, g, b, a].
struct Colour {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Colour&, const Colour&) = default;
};

template <>
struct Codec<Colour> {
  static constexpr const char* kType = "colour";
  static Value to(const Colour& c) {
    return Value::List{Value(c.r), Value(c.g), Value(c.b), Value(c.a)};
  }
  static std::optional<std::string> from(Colour& out, const Value& v);
};

class Material : public Component {
 public:
  HOST_COMPONENT(Material)
  static void describe(Describer<Material>& d) {
    d.field("main_texture", &Material::main_texture);
    d.field("colour", &Material::colour);
  }
  std::string main_texture;
  Colour colour;  // white unless content says otherwise
};

// What an object is drawn with: its materials, the first one the body's. Game code may replace
// the whole list (a boat knocked away turns black).
class Renderer : public Component {
 public:
  HOST_COMPONENT(Renderer)
  static void describe(Describer<Renderer>& d) { d.field("materials", &Renderer::materials); }
  RefList<Material> materials;
  // The first material, or null when the list is empty or its entry is gone.
  Material* material() const { return materials.try_at(0); }
};

}  // namespace host
