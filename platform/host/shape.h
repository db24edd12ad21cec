// What an object looks like: a solid of one kind, its size, its colour and an optional surface
// pattern. A model of several parts (a truck: cab, load box, wheels) is an object whose children
// each carry a Shape. Shapes are state only: nothing here draws, and the game's logic never reads
// them; the window's renderer does. See docs/content.md, "Shapes".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/describe.h"
#include "platform/host/math.h"

namespace host {

enum class ShapeKind { kBox, kCylinder, kRamp, kPlane, kSphere };
// Patterns laid over a shape's colour, drawn in the shape's own metres.
enum class Pattern { kNone, kChecker, kStripes, kGrid, kAsphalt, kGrass, kWater, kBrick, kWood };

inline constexpr std::array<std::string_view, 5> kShapeKindNames{"box", "cylinder", "ramp", "plane",
                                                                 "sphere"};
inline constexpr std::array<std::string_view, 9> kPatternNames{
    "", "checker", "stripes", "grid", "asphalt", "grass", "water", "brick", "wood"};

template <>
struct Codec<ShapeKind> {
  static constexpr const char* kType = "shape kind";
  static Value to(ShapeKind k);
  static std::optional<std::string> from(ShapeKind& out, const Value& v);
};
template <>
struct Codec<Pattern> {
  static constexpr const char* kType = "pattern";
  static Value to(Pattern p);
  static std::optional<std::string> from(Pattern& out, const Value& v);
};

class Shape : public Component {
 public:
  HOST_COMPONENT(Shape)
  static void describe(Describer<Shape>& d) {
    d.field("kind", &Shape::kind);
    d.field("size", &Shape::size);
    d.field("centre", &Shape::centre);
    d.field("colour", &Shape::colour);
    d.field("texture", &Shape::texture);
    d.field("glow", &Shape::glow);
  }

  // box; cylinder (round in x and z, its axis along y); ramp (a wedge rising from nothing at its
  // -z edge to its full height at +z); plane (flat, x by z, facing up); sphere.
  ShapeKind kind = ShapeKind::kBox;
  Vec3 size{1, 1, 1};             // extents along the object's own axes, before its scale
  Vec3 centre{0, 0, 0};           // where the middle of the shape sits, in the object's own axes
  Vec3 colour{0.7f, 0.7f, 0.7f};  // red, green, blue in 0..1
  Pattern texture = Pattern::kNone;
  bool glow = false;  // lit by itself, not by the sun: lamps, screens, signs
};

}  // namespace host
