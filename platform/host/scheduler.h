// Delayed calls by operation name, in scaled game time. Calls due in the same frame run in due
// order, then in scheduling order. Schedule and cancel are O(log n).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace host {

class Component;

class Scheduler {
 public:
  struct Call {
    Component* target;
    std::string operation;
    double interval;  // < 0: once
  };

  void schedule(Component* target, std::string_view operation, double due, double interval);
  void cancel(const Component* target, std::string_view operation);
  void cancel_all(const Component* target);
  bool pending(const Component* target, std::string_view operation) const;
  bool pending(const Component* target) const;
  std::size_t size() const { return queue_.size(); }

  // Runs every call due at `now` that was scheduled before this call began; `run` is given each
  // call after it has left the queue (a repeating one is already back in it).
  template <class Run>
  void run_due(double now, Run&& run) {
    // The calls due now are fixed before any runs: one rescheduled or scheduled by a call (a
    // repeating call faster than the frame, say) waits for the next frame and holds back none of
    // the others. A call cancelled by an earlier one is no longer in the queue and is skipped.
    due_.clear();
    for (auto it = queue_.begin(); it != queue_.end() && it->first.due <= now + kEpsilon; ++it) {
      due_.push_back(it->first);
    }
    for (const Key& key : due_) {
      auto it = queue_.find(key);
      if (it == queue_.end()) continue;
      Call call = std::move(it->second);
      unindex(call.target, call.operation, key);
      queue_.erase(it);
      if (call.interval >= 0) {
        schedule(call.target, call.operation, key.due + call.interval, call.interval);
      }
      run(call);
    }
  }

  static constexpr double kEpsilon = 1e-9;

 private:
  struct Key {
    double due;
    std::uint64_t seq;
    bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
  };
  void unindex(const Component* target, const std::string& operation, Key key);

  std::map<Key, Call> queue_;
  std::vector<Key> due_;  // kept between frames to spare an allocation each frame
  std::unordered_map<const Component*, std::unordered_multimap<std::string, Key>> index_;
  std::uint64_t next_seq_ = 0;
};

}  // namespace host
