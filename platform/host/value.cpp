/*
 * Renders a value as text by visiting whichever type it holds; lists call back into to_string()
 * for each element, so nesting of any depth works.
 */
#include "platform/host/value.h"

#include <cstdio>

#include "platform/host/game_object.h"

namespace host {

std::string Value::to_string() const {
  struct Show {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      char buf[64];
      // Nine significant digits at most, without trailing zeros: 2.0 shows as 2, just like the
      // integer, and 0.1f widened to double shows as 0.100000001.
      std::snprintf(buf, sizeof buf, "%.9g", d);
      return buf;
    }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(Vec3 p) const { return p.to_string(); }
    std::string operator()(GameObject* o) const { return o ? o->path() : "null"; }
    std::string operator()(const List& l) const {
      std::string out = "[";
      for (std::size_t i = 0; i < l.size(); ++i) {
        if (i) out += ", ";
        out += l[i].to_string();
      }
      return out + "]";
    }
  };
  return std::visit(Show{}, v);
}

}  // namespace host
