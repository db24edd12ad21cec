/*
 * Looks up what a class's description holds by name, and turns loosely typed Values into typed
 * fields and arguments. The Codec functions return nothing on success and an error text on a
 * mismatch, writing the output only on success, so a refused value leaves the target as it was.
 * The registry maps class names to the descriptions through which these lookups are made.
 */
#include "platform/host/describe.h"

#include <cmath>
#include <limits>

namespace host {

const FieldInfo* ClassInfo::field(std::string_view n) const {
  for (auto& f : fields) {
    if (f.name == n) return &f;
  }
  return nullptr;
}

// Unlike fields and operations, class fields are not copied from the base when a description is
// built, so the search climbs the base chain. The nearest class wins when a name repeats.
const ClassFieldInfo* ClassInfo::class_field(std::string_view n) const {
  for (const ClassInfo* at = this; at; at = at->base) {
    for (auto& f : at->class_fields) {
      if (f.name == n) return &f;
    }
  }
  return nullptr;
}

const OperationInfo* ClassInfo::operation(std::string_view n) const {
  for (auto& o : operations) {
    if (o.name == n) return &o;
  }
  return nullptr;
}

bool ClassInfo::is_a(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base) {
    if (c->name == n) return true;
  }
  return false;
}

std::optional<std::string> Codec<bool>::from(bool& out, const Value& v) {
  if (auto* b = std::get_if<bool>(&v.v)) {
    out = *b;
    return std::nullopt;
  }
  return "expected true or false, got " + v.to_string();
}

std::optional<std::string> Codec<int>::from(int& out, const Value& v) {
  if (auto* i = std::get_if<std::int64_t>(&v.v)) {
    // The check comes before the narrowing cast: with a 32-bit int, 3000000000 is refused instead
    // of becoming a negative number.
    if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) {
      return "integer out of range: " + v.to_string();
    }
    out = static_cast<int>(*i);
    return std::nullopt;
  }
  return "expected an integer, got " + v.to_string();
}

namespace {
// Lets whole numbers fill floating-point fields, so 3 and 3.0 both work; booleans and strings give
// nullopt.
std::optional<double> number(const Value& v) {
  if (auto* i = std::get_if<std::int64_t>(&v.v)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v.v)) return *d;
  return std::nullopt;
}
}  // namespace

std::optional<std::string> Codec<float>::from(float& out, const Value& v) {
  if (auto d = number(v)) {
    out = static_cast<float>(*d);
    return std::nullopt;
  }
  return "expected a number, got " + v.to_string();
}

std::optional<std::string> Codec<double>::from(double& out, const Value& v) {
  if (auto d = number(v)) {
    out = *d;
    return std::nullopt;
  }
  return "expected a number, got " + v.to_string();
}

std::optional<std::string> Codec<std::string>::from(std::string& out, const Value& v) {
  if (auto* s = std::get_if<std::string>(&v.v)) {
    out = *s;
    return std::nullopt;
  }
  return "expected a string, got " + v.to_string();
}

std::optional<std::string> Codec<Vec3>::from(Vec3& out, const Value& v) {
  if (auto* p = std::get_if<Vec3>(&v.v)) {
    out = *p;
    return std::nullopt;
  }
  if (auto* l = v.list(); l && l->size() == 3) {
    // Entries may mix integers and doubles, as in [1, 2.5, 3]. The output is assigned only once
    // the three have converted.
    auto x = number((*l)[0]), y = number((*l)[1]), z = number((*l)[2]);
    if (x && y && z) {
      out = {static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*z)};
      return std::nullopt;
    }
  }
  return "expected [x, y, z], got " + v.to_string();
}

std::optional<std::string> object_from_value(GameObject*& out, const Value& v) {
  // Null is a valid value that clears the reference, not an error.
  if (v.is_null()) {
    out = nullptr;
    return std::nullopt;
  }
  if (auto* o = std::get_if<GameObject*>(&v.v)) {
    out = *o;
    return std::nullopt;
  }
  return "expected an object reference, got " + v.to_string();
}

ClassRegistry& ClassRegistry::global() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::add(const ClassInfo& info) {
  // Keeps a pointer, not a copy, so the description must outlive the registry; class_info_of's
  // statics do. Adding a name again replaces the earlier entry.
  classes_[info.name] = &info;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

std::vector<std::string> ClassRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [n, i] : classes_) out.push_back(n);
  return out;
}

}  // namespace host
