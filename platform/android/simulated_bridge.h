// The Android classes the game reaches, modelled in the process: Intent (action, data, extras),
// Uri.parse and the host's activity. What starting an activity does is left to the subclass:
// record it (tests), or hand it to the desktop (DesktopBridge).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/android/bridge.h"

namespace android {

inline constexpr const char* kIntentClass = "android.content.Intent";
inline constexpr const char* kUriClass = "android.net.Uri";
// The values of Intent's static fields, as the platform defines them.
inline constexpr const char* kActionSendTo = "android.intent.action.SENDTO";
inline constexpr const char* kActionView = "android.intent.action.VIEW";
inline constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
inline constexpr const char* kExtraEmail = "android.intent.extra.EMAIL";
inline constexpr const char* kExtraText = "android.intent.extra.TEXT";

struct Intent {
  std::string action;
  std::string data;                                 // the address given to setData
  std::vector<std::pair<std::string, Arg>> extras;  // in the order they were put

  // The extra of that name (the last one put), or null.
  const Arg* extra(const std::string& name) const;
};

class SimulatedBridge : public Bridge {
 public:
  SimulatedBridge();
  ~SimulatedBridge() override;

  Handle find_class(std::string_view name) override;
  std::string get_static_string(Handle cls, std::string_view field) override;
  Handle get_static_object(Handle cls, std::string_view field) override;
  Handle new_object(Handle cls, const std::vector<Arg>& args) override;
  Arg call_static(Handle cls, std::string_view method, const std::vector<Arg>& args) override;
  Arg call(Handle object, std::string_view method, const std::vector<Arg>& args) override;
  void release(Handle handle) noexcept override;

  // References handed out and not released yet.
  std::size_t live_handles() const { return handles_.size(); }
  // Every call, in order, one line each: "new_object android.content.Intent", "call putExtra".
  const std::vector<std::string>& calls() const { return calls_; }
  // What each released handle referred to ("class android.content.Intent", "intent",
  // "activity", "uri mailto:"), in release order.
  const std::vector<std::string>& released() const { return released_; }

 protected:
  // Starts an activity for the intent; throws BridgeError when nothing handles it.
  virtual void start_activity(const Intent& intent) = 0;

 private:
  struct Entity;
  Handle hand_out(std::shared_ptr<Entity> entity);
  Entity& resolve(Handle h, const char* what);

  std::map<std::uint64_t, std::shared_ptr<Entity>> handles_;
  std::shared_ptr<Entity> activity_;
  std::uint64_t next_id_ = 1;
  std::vector<std::string> calls_;
  std::vector<std::string> released_;
};

}  // namespace android
