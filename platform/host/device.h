// Facts of the device the game asks about, and the few things it asks the device to do.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

enum class Reachability { kNone = 0, kMobileData = 1, kLocalNetwork = 2 };

class Device {
 public:
  static constexpr int kNeverSleep = -1;

  int system_memory_mb() const { return memory_mb_; }
  void set_system_memory_mb(int mb) { memory_mb_ = mb; }
  Reachability reachability() const { return reachability_; }
  void set_reachability(Reachability r) { reachability_ = r; }
  bool online() const { return reachability_ != Reachability::kNone; }

  int sleep_timeout() const { return sleep_timeout_; }
  void set_sleep_timeout(int t) { sleep_timeout_ = t; }
  int quality_level() const { return quality_level_; }
  void set_quality_level(int q) { quality_level_ = q; }

  // Opens an address with whatever the platform provides; every address asked for is kept.
  void open_url(const std::string& url) {
    opened_.push_back(url);
    if (opener_) opener_(url);
  }
  void set_opener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }
  const std::vector<std::string>& opened_urls() const { return opened_; }

  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // The device's local wall clock, seconds since the epoch. It is not the frame clock: the host
  // moves it on by the real frame time, and tests and scenarios set it.
  double local_time() const { return local_time_; }
  void set_local_time(double seconds_since_epoch) { local_time_ = seconds_since_epoch; }
  void advance_local_time(double seconds) { local_time_ += seconds; }

 private:
  int memory_mb_ = 4096;
  Reachability reachability_ = Reachability::kLocalNetwork;
  int sleep_timeout_ = 0;
  int quality_level_ = 2;
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> opener_;
  bool quit_requested_ = false;
  double local_time_ = 0;
};

}  // namespace host
