// Each component class describes itself once: its fields (filled from content, read by
// scenarios) and its named operations (delayed-call targets, sequences, button handlers). That
// one list serves every caller by name; there is no second table.
//
//   class Foo : public host::Component {
//    public:
//     HOST_COMPONENT(Foo)
//     static void describe(host::Describer<Foo>& d) {
//       d.field("Panel", &Foo::Panel);
//       d.op("ShowPanel", &Foo::ShowPanel);
//       d.sequence("Blink", &Foo::Blink);
//     }
//     host::Ref<host::GameObject> Panel;
//     void ShowPanel();
//     host::Sequence Blink(float seconds);
//   };
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/host/component.h"
#include "platform/host/game_object.h"
#include "platform/host/ref.h"
#include "platform/host/value.h"

namespace host {

struct FieldInfo {
  std::string name;
  std::string
      type;  // "int", "float", "bool", "string", "vec3", "object", a class name, "list of …"
  // Writes a value; returns an error text when the value does not fit the field.
  std::function<std::optional<std::string>(Component&, const Value&)> set;
  std::function<Value(const Component&)> get;
};

// A field of the class itself rather than of each component (a registered instance, a flag the
// whole game shares): read and written by class name.
struct ClassFieldInfo {
  std::string name;
  std::string type;
  std::function<std::optional<std::string>(const Value&)> set;
  std::function<Value()> get;
};

struct OperationInfo {
  std::string name;
  std::size_t arity = 0;
  bool is_sequence = false;
  std::function<void(Component&, const std::vector<Value>&)> call;
};

struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  std::function<std::shared_ptr<Component>()> make;  // null for abstract classes
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<ClassFieldInfo> class_fields;
  std::vector<std::function<void(Component&)>> name_refs;  // give checked handles their names
  bool has_frame_step = false;
  bool has_physics_step = false;

  const FieldInfo* field(std::string_view n) const;
  const ClassFieldInfo* class_field(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
  bool is_a(std::string_view n) const;
};

// Conversions between field types and Value.
template <class T, class = void>
struct Codec;

template <>
struct Codec<bool> {
  static constexpr const char* kType = "bool";
  static Value to(bool b) { return b; }
  static std::optional<std::string> from(bool& out, const Value& v);
};
template <>
struct Codec<int> {
  static constexpr const char* kType = "int";
  static Value to(int i) { return i; }
  static std::optional<std::string> from(int& out, const Value& v);
};
template <>
struct Codec<float> {
  static constexpr const char* kType = "float";
  static Value to(float f) { return f; }
  static std::optional<std::string> from(float& out, const Value& v);
};
template <>
struct Codec<double> {
  static constexpr const char* kType = "float";
  static Value to(double d) { return d; }
  static std::optional<std::string> from(double& out, const Value& v);
};
template <>
struct Codec<std::string> {
  static constexpr const char* kType = "string";
  static Value to(const std::string& s) { return s; }
  static std::optional<std::string> from(std::string& out, const Value& v);
};
template <>
struct Codec<Vec3> {
  static constexpr const char* kType = "vec3";
  static Value to(Vec3 p) { return p; }
  static std::optional<std::string> from(Vec3& out, const Value& v);
};

std::optional<std::string> object_from_value(GameObject*& out, const Value& v);

template <>
struct Codec<Ref<GameObject>> {
  static constexpr const char* kType = "object";
  static Value to(const Ref<GameObject>& r) { return r.try_get(); }
  static std::optional<std::string> from(Ref<GameObject>& out, const Value& v) {
    GameObject* o = nullptr;
    if (auto e = object_from_value(o, v)) return e;
    const char* name = out.field_name();
    out.reset(o);
    out.set_field_name(name);
    return std::nullopt;
  }
};

// A reference to a component is written as the object that carries it.
template <class C>
struct Codec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr const char* kType = "component";
  static Value to(const Ref<C>& r) {
    C* c = r.try_get();
    return c ? &c->game_object() : static_cast<GameObject*>(nullptr);
  }
  static std::optional<std::string> from(Ref<C>& out, const Value& v) {
    GameObject* o = nullptr;
    if (auto e = object_from_value(o, v)) return e;
    C* c = nullptr;
    if (o) {
      c = o->get_component<C>();
      if (!c) return "object " + o->path() + " has no component of the field's type";
    }
    const char* name = out.field_name();
    out.reset(c);
    out.set_field_name(name);
    return std::nullopt;
  }
};

template <class T>
struct Codec<RefList<T>> {
  static constexpr const char* kType = "list";
  static Value to(const RefList<T>& l) {
    Value::List out;
    for (auto& r : l.items()) out.push_back(Codec<Ref<T>>::to(r));
    return out;
  }
  static std::optional<std::string> from(RefList<T>& out, const Value& v) {
    const Value::List* l = v.list();
    if (!l) return std::string("expected a list");
    RefList<T> fresh;
    fresh.set_field_name(out.field_name());
    fresh.set_owner_name(out.owner_name());
    for (std::size_t i = 0; i < l->size(); ++i) {
      Ref<T> r;
      if (auto e = Codec<Ref<T>>::from(r, (*l)[i])) return "entry " + std::to_string(i) + ": " + *e;
      fresh.push_back(r.try_get());
    }
    out = std::move(fresh);
    return std::nullopt;
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static constexpr const char* kType = "list";
  static Value to(const std::vector<T>& l) {
    Value::List out;
    for (auto& x : l) out.push_back(Codec<T>::to(x));
    return out;
  }
  static std::optional<std::string> from(std::vector<T>& out, const Value& v) {
    const Value::List* l = v.list();
    if (!l) return std::string("expected a list");
    std::vector<T> fresh(l->size());
    for (std::size_t i = 0; i < l->size(); ++i) {
      if (auto e = Codec<T>::from(fresh[i], (*l)[i]))
        return "entry " + std::to_string(i) + ": " + *e;
    }
    out = std::move(fresh);
    return std::nullopt;
  }
};

template <class T>
std::string type_label() {
  if constexpr (requires { T::kTypeName; }) {
    return T::kTypeName;
  } else {
    return Codec<T>::kType;
  }
}

// Arguments of operations called by name, by value: an operation taking `const std::string&`
// binds to the returned temporary for the length of its call.
template <class A>
std::remove_cvref_t<A> argument_from(const Value& v, std::size_t index) {
  std::remove_cvref_t<A> out{};
  if (auto e = Codec<std::remove_cvref_t<A>>::from(out, v)) {
    throw std::invalid_argument("argument " + std::to_string(index + 1) + ": " + *e);
  }
  return out;
}

template <class C>
class Describer {
 public:
  explicit Describer(ClassInfo& info) : info_(info) {}

  template <class F, class B>
  void field(const char* name, F B::*member) {
    static_assert(std::is_base_of_v<B, C>);
    FieldInfo f;
    f.name = name;
    f.type = Codec<F>::kType;
    f.set = [member](Component& c, const Value& v) {
      return Codec<F>::from(static_cast<C&>(c).*member, v);
    };
    f.get = [member](const Component& c) { return Codec<F>::to(static_cast<const C&>(c).*member); };
    info_.fields.push_back(std::move(f));
    if constexpr (requires(F & x) { x.set_field_name(name); }) {
      info_.name_refs.push_back([member, name](Component& c) {
        auto& handle = static_cast<C&>(c).*member;
        handle.set_field_name(name);
        handle.set_owner_name(c.class_info().name.c_str());
      });
    }
  }

  // A class-wide field: `static` data of the class, such as its registered instance.
  template <class F>
  void class_field(const char* name, F* variable) {
    ClassFieldInfo f;
    f.name = name;
    f.type = Codec<F>::kType;
    f.set = [variable](const Value& v) { return Codec<F>::from(*variable, v); };
    f.get = [variable] { return Codec<F>::to(*variable); };
    info_.class_fields.push_back(std::move(f));
  }

  template <class B, class... A>
  void op(const char* name, void (B::*fn)(A...)) {
    static_assert(std::is_base_of_v<B, C>);
    OperationInfo o;
    o.name = name;
    o.arity = sizeof...(A);
    o.call = [fn](Component& c, const std::vector<Value>& args) {
      check_arity(sizeof...(A), args.size());
      call_with(static_cast<C&>(c), fn, args, std::index_sequence_for<A...>{});
    };
    add(std::move(o));
  }

  template <class B, class... A>
  void sequence(const char* name, Sequence (B::*fn)(A...)) {
    static_assert(std::is_base_of_v<B, C>);
    // A sequence outlives the call that starts it; a reference parameter would dangle.
    static_assert((!std::is_reference_v<A> && ...), "sequence parameters are taken by value");
    OperationInfo o;
    o.name = name;
    o.arity = sizeof...(A);
    o.is_sequence = true;
    std::string seq_name = name;
    o.call = [fn, seq_name](Component& c, const std::vector<Value>& args) {
      check_arity(sizeof...(A), args.size());
      c.start_sequence(seq_name,
                       call_with(static_cast<C&>(c), fn, args, std::index_sequence_for<A...>{}));
    };
    add(std::move(o));
  }

 private:
  static void check_arity(std::size_t want, std::size_t got) {
    if (want != got) {
      throw std::invalid_argument("takes " + std::to_string(want) + " argument(s), given " +
                                  std::to_string(got));
    }
  }
  template <class R, class B, class... A, std::size_t... I>
  static R call_with(C& c, R (B::*fn)(A...), const std::vector<Value>& args,
                     std::index_sequence<I...>) {
    return (c.*fn)(argument_from<A>(args[I], I)...);
  }
  void add(OperationInfo o) {
    for (auto& existing : info_.operations) {
      if (existing.name == o.name) {
        existing = std::move(o);  // a subclass redefines an operation of its base
        return;
      }
    }
    info_.operations.push_back(std::move(o));
  }

  ClassInfo& info_;
};

template <class C>
const ClassInfo& class_info_of();

namespace detail {
template <class C>
ClassInfo build_class_info(const char* name) {
  ClassInfo info;
  info.name = name;
  if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
    info.make = [] { return std::make_shared<C>(); };
  }
  if constexpr (requires { typename C::Base; }) {
    // Fields and operations of the described base come first, as declared there.
    info.base = &class_info_of<typename C::Base>();
    info.fields = info.base->fields;
    info.operations = info.base->operations;
    info.name_refs = info.base->name_refs;
  }
  info.has_frame_step = !std::is_same_v<decltype(&C::on_frame), decltype(&Component::on_frame)>;
  info.has_physics_step =
      !std::is_same_v<decltype(&C::on_physics_step), decltype(&Component::on_physics_step)>;
  Describer<C> d(info);
  C::describe(d);
  return info;
}
}  // namespace detail

template <class C>
const ClassInfo& class_info_of() {
  static const ClassInfo info = detail::build_class_info<C>(C::kClassName);
  return info;
}

// Classes that content may name. Each module registers its classes once at start-up.
class ClassRegistry {
 public:
  static ClassRegistry& global();
  template <class C>
  void add() {
    add(class_info_of<C>());
  }
  void add(const ClassInfo& info);
  const ClassInfo* find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, const ClassInfo*, std::less<>> classes_;
};

}  // namespace host

// In a component class body: its name for content and logs, and its description. A class that
// derives from another described component names it with `using Base = ...;` so its fields and
// operations are inherited.
#define HOST_COMPONENT(ClassName)                        \
  static constexpr const char* kClassName = #ClassName;  \
  const ::host::ClassInfo& class_info() const override { \
    return ::host::class_info_of<ClassName>();           \
  }
