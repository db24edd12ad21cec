/*
 * Keeps event names in memory and appends each one as a JSON line to a file. One mutex guards the
 * path, the collection switch and the name list, so the setters can change them between events.
 * The file is opened anew for each event, which lets a changed path take effect on the next one.
 */
#include "platform/analytics_sdk/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/host/progress_store.h"
#include "platform/host/world.h"

namespace analytics_sdk {

Analytics::Analytics(host::World& world)
    : world_(world), file_(std::filesystem::path(host::default_data_dir()) / "analytics.jsonl") {}

Analytics& analytics(host::World& world) {
  return world.service<Analytics>();
}

void Analytics::set_file(std::filesystem::path file) {
  std::lock_guard lock(mutex_);
  file_ = std::move(file);
}

std::filesystem::path Analytics::file() const {
  std::lock_guard lock(mutex_);
  return file_;
}

void Analytics::set_collection_enabled(bool on) {
  std::lock_guard lock(mutex_);
  enabled_ = on;
}

std::vector<std::string> Analytics::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

void Analytics::log_event(std::string_view name) {
  nlohmann::json line{{"event", std::string(name)}, {"time", world_.device().local_time()}};
  std::lock_guard lock(mutex_);
  // With collection off, the event leaves neither a name in the list nor a folder or file on disk.
  if (!enabled_) return;
  // The name is kept before the write is tried, so events() includes an event whose write fails.
  events_.emplace_back(name);
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  // What the player did is theirs alone: the file is made readable by its owner only.
  if (const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
      fd >= 0) {
    ::close(fd);
  }
  std::ofstream out(file_, std::ios::app);
  out << line.dump() << '\n';
  out.flush();
  if (!out) {
    world_.log().error("analytics: could not write event \"" + std::string(name) + "\" to " +
                       file_.string());
  }
}

std::vector<std::string> Analytics::read_events(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions off, a malformed line parses to a discarded value, is_object() is false and
    // the line is skipped.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("event") && j["event"].is_string()) {
      out.push_back(j["event"].get<std::string>());
    }
  }
  return out;
}

}  // namespace analytics_sdk
