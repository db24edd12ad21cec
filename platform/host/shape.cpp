/*
 * Converts shape kinds and patterns to their content names and back, using each enum value as an
 * index into its name table. The order of the names must therefore match the order of the enum.
 */
#include "platform/host/shape.h"

namespace host {

namespace {

// Returns nothing on success, else the error text, with `out` unchanged. For patterns "stripes" is
// found at index 2, which is kStripes.
template <class E, std::size_t N>
std::optional<std::string> choose(E& out, const Value& v,
                                  const std::array<std::string_view, N>& names) {
  if (const auto* s = std::get_if<std::string>(&v.v)) {
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == *s) {
        out = static_cast<E>(i);
        return std::nullopt;
      }
    }
  }
  std::string known;
  for (std::string_view n : names) {
    // The empty name is accepted as input (it is Pattern::kNone) but would be unreadable in this
    // list.
    if (n.empty()) continue;
    known += known.empty() ? "" : ", ";
    known += '"' + std::string(n) + '"';
  }
  return "expected one of " + known + ", got " + v.to_string();
}

}  // namespace

Value Codec<ShapeKind>::to(ShapeKind k) {
  return std::string(kShapeKindNames[static_cast<std::size_t>(k)]);
}
std::optional<std::string> Codec<ShapeKind>::from(ShapeKind& out, const Value& v) {
  return choose(out, v, kShapeKindNames);
}
Value Codec<Pattern>::to(Pattern p) {
  return std::string(kPatternNames[static_cast<std::size_t>(p)]);
}
std::optional<std::string> Codec<Pattern>::from(Pattern& out, const Value& v) {
  return choose(out, v, kPatternNames);
}

}  // namespace host
