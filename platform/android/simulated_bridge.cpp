/*
 * Models a few Android classes with entities reached through numbered handles. A caller finds a
 * class, makes an intent or a Uri from it, fills the intent through call() and passes it to the
 * activity's startActivity, which ends in the subclass's start_activity. Each step resolves its
 * handles in one shared table, so a handle must stay unreleased until its last use. Unsupported
 * requests throw BridgeError with a Java-style message.
 */
#include "platform/android/simulated_bridge.h"

namespace android {

// One struct serves all four kinds: name is used by classes and Uris, intent by intents alone, and
// the activity needs neither.
struct SimulatedBridge::Entity {
  enum class Kind { kClass, kIntent, kUri, kActivity };
  Kind kind;
  std::string name;  // the class name, or the address of a Uri
  Intent intent;

  std::string describe() const {
    switch (kind) {
      case Kind::kClass:
        return "class " + name;
      case Kind::kIntent:
        return "intent";
      case Kind::kUri:
        return "uri " + name;
      case Kind::kActivity:
        return "activity";
    }
    return {};
  }
};

namespace {

// Null means either too few arguments or one of another type, so callers test both at once.
const std::string* as_string(const std::vector<Arg>& args, std::size_t i) {
  return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

// Lists argument types for error messages: a string and a handle give "(String, Object)", no
// arguments "()".
std::string args_text(const std::vector<Arg>& args) {
  std::string out;
  for (const Arg& a : args) {
    out += out.empty() ? "(" : ", ";
    if (std::holds_alternative<std::string>(a)) {
      out += "String";
    } else if (std::holds_alternative<std::vector<std::string>>(a)) {
      out += "String[]";
    } else if (std::holds_alternative<Handle>(a)) {
      out += "Object";
    } else {
      out += "null";
    }
  }
  return out.empty() ? "()" : out + ")";
}

}  // namespace

const Arg* Intent::extra(const std::string& name) const {
  // The scan runs to the end because putExtra appends without replacing: after two puts of one
  // name, the later value wins. The pointer is into extras, so adding another extra may invalidate
  // it.
  const Arg* found = nullptr;
  for (auto& [key, value] : extras) {
    if (key == name) found = &value;
  }
  return found;
}

// The activity is made once and held here, so it outlives the release of handles to it.
SimulatedBridge::SimulatedBridge() : activity_(std::make_shared<Entity>()) {
  activity_->kind = Entity::Kind::kActivity;
}

SimulatedBridge::~SimulatedBridge() = default;

// Ids count up from 1 and aren't reused, so 0 stays the empty handle and a released id doesn't
// come to mean another entity. Handing out the activity twice gives two ids, each needing its own
// release.
Handle SimulatedBridge::hand_out(std::shared_ptr<Entity> entity) {
  Handle h{next_id_++};
  handles_[h.id] = std::move(entity);
  return h;
}

// An empty, unknown or released handle ends in the same error, with `what` naming the role it was
// passed in. The reference returned doesn't keep the entity alive.
SimulatedBridge::Entity& SimulatedBridge::resolve(Handle h, const char* what) {
  auto it = handles_.find(h.id);
  if (it == handles_.end()) {
    throw BridgeError(std::string("java.lang.NullPointerException: ") + what +
                      " is not a live reference");
  }
  return *it->second;
}

Handle SimulatedBridge::find_class(std::string_view name) {
  // Recorded before the name is checked, so a refused lookup appears in calls() too.
  calls_.push_back("find_class " + std::string(name));
  if (name != kIntentClass && name != kUriClass && name != kHostActivityClass) {
    throw BridgeError("java.lang.ClassNotFoundException: " + std::string(name));
  }
  auto e = std::make_shared<Entity>();
  e->kind = Entity::Kind::kClass;
  e->name = std::string(name);
  return hand_out(std::move(e));
}

std::string SimulatedBridge::get_static_string(Handle cls, std::string_view field) {
  calls_.push_back("get_static_string " + std::string(field));
  Entity& c = resolve(cls, "class");
  if (c.kind == Entity::Kind::kClass && c.name == kIntentClass) {
    if (field == "ACTION_SENDTO") return kActionSendTo;
    if (field == "ACTION_VIEW") return kActionView;
    if (field == "EXTRA_SUBJECT") return kExtraSubject;
    if (field == "EXTRA_EMAIL") return kExtraEmail;
    if (field == "EXTRA_TEXT") return kExtraText;
  }
  throw BridgeError("java.lang.NoSuchFieldError: " + c.name + "." + std::string(field));
}

Handle SimulatedBridge::get_static_object(Handle cls, std::string_view field) {
  calls_.push_back("get_static_object " + std::string(field));
  Entity& c = resolve(cls, "class");
  if (c.kind == Entity::Kind::kClass && c.name == kHostActivityClass &&
      field == kCurrentActivityField) {
    return hand_out(activity_);
  }
  throw BridgeError("java.lang.NoSuchFieldError: " + c.name + "." + std::string(field));
}

Handle SimulatedBridge::new_object(Handle cls, const std::vector<Arg>& args) {
  Entity& c = resolve(cls, "class");
  // The record carries the class name, so the handle has to be resolved first.
  calls_.push_back("new_object " + c.name);
  if (c.kind == Entity::Kind::kClass && c.name == kIntentClass) {
    auto e = std::make_shared<Entity>();
    e->kind = Entity::Kind::kIntent;
    // An intent can be made empty, with its action set later by setAction, or from one string, its
    // action. Other argument lists fall through to the error.
    if (args.empty()) return hand_out(std::move(e));
    if (args.size() == 1) {
      if (auto* action = as_string(args, 0)) {
        e->intent.action = *action;
        return hand_out(std::move(e));
      }
    }
  }
  throw BridgeError("java.lang.NoSuchMethodError: " + c.name + ".<init>" + args_text(args));
}

Arg SimulatedBridge::call_static(Handle cls, std::string_view method,
                                 const std::vector<Arg>& args) {
  calls_.push_back("call_static " + std::string(method));
  Entity& c = resolve(cls, "class");
  if (c.kind == Entity::Kind::kClass && c.name == kUriClass && method == "parse" &&
      args.size() == 1) {
    if (auto* address = as_string(args, 0)) {
      auto e = std::make_shared<Entity>();
      e->kind = Entity::Kind::kUri;
      e->name = *address;
      return hand_out(std::move(e));
    }
  }
  throw BridgeError("java.lang.NoSuchMethodError: " + c.name + "." + std::string(method) +
                    args_text(args));
}

Arg SimulatedBridge::call(Handle object, std::string_view method, const std::vector<Arg>& args) {
  calls_.push_back("call " + std::string(method));
  Entity& o = resolve(object, "object");
  // Builds the error without throwing it, so each refusal below can report the receiver, method
  // and argument types, for example "intent.putExtra(String, Object)".
  auto no_method = [&]() -> BridgeError {
    return BridgeError("java.lang.NoSuchMethodError: " + o.describe() + "." + std::string(method) +
                       args_text(args));
  };
  switch (o.kind) {
    case Entity::Kind::kIntent:
      if (method == "setData" && args.size() == 1 && std::holds_alternative<Handle>(args[0])) {
        Entity& uri = resolve(std::get<Handle>(args[0]), "uri");
        // A live handle of the wrong kind is reported as a missing method, while a dead one has
        // already thrown in resolve().
        if (uri.kind != Entity::Kind::kUri) throw no_method();
        // The address is copied, so the Uri's handle may be released before the activity starts.
        o.intent.data = uri.name;
        return {};
      }
      if (method == "setAction" && args.size() == 1 && as_string(args, 0)) {
        o.intent.action = *as_string(args, 0);
        return {};
      }
      // Null and handle values are refused, so an extra put here holds a string or a string array.
      if (method == "putExtra" && args.size() == 2 && as_string(args, 0) &&
          !std::holds_alternative<std::monostate>(args[1]) &&
          !std::holds_alternative<Handle>(args[1])) {
        o.intent.extras.emplace_back(*as_string(args, 0), args[1]);
        return {};
      }
      throw no_method();
    case Entity::Kind::kUri:
      if (method == "toString" && args.empty()) return o.name;
      throw no_method();
    case Entity::Kind::kActivity:
      if (method == "startActivity" && args.size() == 1 &&
          std::holds_alternative<Handle>(args[0])) {
        Entity& intent = resolve(std::get<Handle>(args[0]), "intent");
        if (intent.kind != Entity::Kind::kIntent) throw no_method();
        // A BridgeError from the subclass passes straight to the caller. Either way the intent's
        // handle stays live and still has to be released.
        start_activity(intent.intent);
        return {};
      }
      throw no_method();
    case Entity::Kind::kClass:
      throw no_method();
  }
  throw no_method();
}

void SimulatedBridge::release(Handle handle) noexcept {
  auto it = handles_.find(handle.id);
  if (it == handles_.end()) return;
  // Building or storing the description can throw when memory runs out, and an exception leaving
  // this noexcept function would end the program.
  try {
    released_.push_back(it->second->describe());
  } catch (...) {
    // Only the record is lost; the reference is released all the same.
  }
  // Drops this handle's share only; the entity lives on while another handle, or activity_, still
  // holds it.
  handles_.erase(it);
}

}  // namespace android
