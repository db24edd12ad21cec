// The analytics SDK as the game uses it: log an event by name, without parameters.
//
// Ours writes each event as one JSON line to a file in the player's data folder
// (analytics.jsonl); call it from the main thread. It is configurable like the other simulated
// services: the file it writes to, collection switched off, and a file that cannot be written (the
// event is then dropped with one error line, as a real SDK drops what it cannot send).
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class World;
}

namespace analytics_sdk {

class Analytics {
 public:
  explicit Analytics(host::World& world);
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  void log_event(std::string_view name);

  // Where events go; host::default_data_dir()/analytics.jsonl unless pointed elsewhere. The
  // file and its folder are made on the first event.
  void set_file(std::filesystem::path file);
  std::filesystem::path file() const;
  // Collection off: events are neither written nor kept.
  void set_collection_enabled(bool on);

  // Every name logged in this run, in order (for checks).
  std::vector<std::string> events() const;
  // The lines of a file written by this SDK, each event's name in order.
  static std::vector<std::string> read_events(const std::filesystem::path& file);

 private:
  host::World& world_;
  mutable std::mutex mutex_;
  std::filesystem::path file_;
  bool enabled_ = true;
  std::vector<std::string> events_;
};

// The world's analytics SDK.
Analytics& analytics(host::World& world);

}  // namespace analytics_sdk
