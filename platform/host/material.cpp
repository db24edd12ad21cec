/*
 * Reads a colour from a content value held as a vector or a list, and leaves the output untouched
 * when it returns an error.
 */
#include "platform/host/material.h"

#include <variant>

namespace host {

std::optional<std::string> Codec<Colour>::from(Colour& out, const Value& v) {
  // Alpha starts at 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1).
  float channel[4] = {1, 1, 1, 1};
  std::size_t count = 0;
  bool numbers = true;
  if (auto* p = std::get_if<Vec3>(&v.v)) {
    channel[0] = p->x;
    channel[1] = p->y;
    channel[2] = p->z;
    count = 3;
  } else if (const Value::List* l = v.list()) {
    count = l->size();
    // Stops at the array's end while count keeps the real size, so five entries are refused below.
    for (std::size_t i = 0; i < count && i < 4; ++i) {
      const Value& e = (*l)[i];
      if (auto* d = std::get_if<double>(&e.v)) {
        channel[i] = static_cast<float>(*d);
      } else if (auto* n = std::get_if<std::int64_t>(&e.v)) {
        channel[i] = static_cast<float>(*n);
      } else {
        numbers = false;
      }
    }
  }
  if (count < 3 || count > 4 || !numbers) {
    return "expected [r, g, b] or [r, g, b, a], got " + v.to_string();
  }
  for (float c : channel) {
    // Written as a negation so that NaN fails too.
    if (!(c >= 0 && c <= 1)) return "colour channels are 0 to 1, got " + v.to_string();
  }
  out = {channel[0], channel[1], channel[2], channel[3]};
  return std::nullopt;
}

}  // namespace host
