// A loosely typed value: what content files, scenario steps and operation arguments carry.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/host/math.h"

namespace host {

class GameObject;

struct Value {
  using List = std::vector<Value>;
  // GameObject* is a resolved object reference (null for an empty one); it is only ever held
  // for the length of one call.
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Vec3, GameObject*, List> v;

  Value() = default;
  Value(bool b) : v(b) {}
  Value(int i) : v(std::int64_t{i}) {}
  Value(std::int64_t i) : v(i) {}
  Value(double d) : v(d) {}
  Value(float f) : v(double{f}) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(Vec3 p) : v(p) {}
  Value(GameObject* o) : v(o) {}
  Value(List l) : v(std::move(l)) {}

  bool is_null() const { return std::holds_alternative<std::monostate>(v); }
  bool is_number() const {
    return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v);
  }
  const List* list() const { return std::get_if<List>(&v); }
  // Shown in scenario output and messages: numbers as written, objects by path, lists in [].
  std::string to_string() const;
};

}  // namespace host
