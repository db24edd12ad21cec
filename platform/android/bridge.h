// The game's way into Android classes and objects: read static fields, make objects, call
// static and object methods, reach the host's current activity, release what it was handed.
// Every handle the bridge hands out is a reference the caller owns until it releases it.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host {
class World;
}

namespace android {

// A reference to a class or an object on the Android side; id 0 is none.
struct Handle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(Handle, Handle) = default;
};

// What a call takes and gives: nothing, a string, a string array, or a reference.
using Arg = std::variant<std::monostate, std::string, std::vector<std::string>, Handle>;

// A refusal on the Android side (a missing class, method or field, or an activity that cannot
// be started); the text is the platform's.
class BridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The class through which the host hands out the activity it runs in, and that field.
inline constexpr const char* kHostActivityClass = "velmora.host.HostActivity";
inline constexpr const char* kCurrentActivityField = "currentActivity";

class Bridge {
 public:
  virtual ~Bridge() = default;
  virtual Handle find_class(std::string_view name) = 0;
  virtual std::string get_static_string(Handle cls, std::string_view field) = 0;
  virtual Handle get_static_object(Handle cls, std::string_view field) = 0;
  virtual Handle new_object(Handle cls, const std::vector<Arg>& args) = 0;
  virtual Arg call_static(Handle cls, std::string_view method, const std::vector<Arg>& args) = 0;
  virtual Arg call(Handle object, std::string_view method, const std::vector<Arg>& args) = 0;
  // Never fails: releasing an unknown or empty handle does nothing.
  virtual void release(Handle handle) noexcept = 0;
};

// Owns one handle and releases it when it goes out of scope, on every path out.
class LocalRef {
 public:
  LocalRef(Bridge& bridge, Handle handle) : bridge_(&bridge), handle_(handle) {}
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  ~LocalRef() {
    if (handle_) bridge_->release(handle_);
  }
  Handle get() const { return handle_; }
  operator Handle() const { return handle_; }  // NOLINT: passed straight to bridge calls

 private:
  Bridge* bridge_;
  Handle handle_;
};

// The world's bridge. Until something else is installed it is a recording one, so nothing
// leaves the process (tests, headless runs); the desktop app installs the desktop bridge.
class BridgeService {
 public:
  explicit BridgeService(host::World& world);
  ~BridgeService();
  Bridge& bridge() { return *bridge_; }
  void install(std::unique_ptr<Bridge> bridge);

 private:
  std::unique_ptr<Bridge> bridge_;
};

}  // namespace android
