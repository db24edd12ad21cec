// Delayed calls by operation name, in scaled game time. Calls due in the same frame run in due
// order, then in scheduling order.
//
// The calls wait in a binary heap kept in one array (scheduling is O(log n), and cheap on the
// cache). Each call owns a slot; cancelling releases the slot, and the heap entry that still names
// it is recognised as stale by the slot's generation and dropped when it reaches the top, or all
// at once when stale entries outnumber live ones.
#pragma once

#include <algorithm>
#include <cstdint>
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
  std::size_t size() const { return live_; }

  // Runs every call due at `now` that was scheduled before this call began; `run` is given each
  // call after it has left the queue (a repeating one is already back in it). The calls due are
  // fixed before any runs: one scheduled or rescheduled meanwhile (a repeating call faster than
  // the frame) waits for the next frame and holds back none of the others; one cancelled by an
  // earlier call is skipped.
  template <class Run>
  void run_due(double now, Run&& run) {
    due_.clear();
    while (!heap_.empty() && heap_.front().due <= now + kEpsilon) {
      std::pop_heap(heap_.begin(), heap_.end(), later);
      Entry e = heap_.back();
      heap_.pop_back();
      if (live(e)) due_.push_back(e);
    }
    for (const Entry& e : due_) {
      if (!live(e)) continue;
      Slot& s = slots_[e.slot];
      Call call{s.target, std::move(s.operation), s.interval};
      release(e.slot);
      if (call.interval >= 0) {
        schedule(call.target, call.operation, e.due + call.interval, call.interval);
      }
      run(call);
    }
  }

  static constexpr double kEpsilon = 1e-9;

 private:
  struct Entry {
    double due;
    std::uint64_t seq;
    std::uint32_t slot;
    std::uint32_t generation;
  };
  struct Slot {
    Component* target = nullptr;
    std::string operation;
    double interval = -1;
    std::uint32_t generation = 0;
  };
  // The heap's order: the earliest due, then the first scheduled, at the front.
  static bool later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
  bool live(const Entry& e) const { return slots_[e.slot].generation == e.generation; }
  // Ends the call in `slot`: out of its component's list, its heap entry made stale.
  void release(std::uint32_t slot);
  void drop_stale_entries();

  std::vector<Entry> heap_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_slots_;
  // The slots of each component's pending calls. A component's list stays (empty) once its calls
  // have run, until cancel_all, which the host calls when the component is destroyed.
  std::unordered_map<const Component*, std::vector<std::uint32_t>> index_;
  std::vector<Entry> due_;  // kept between frames to spare an allocation each frame
  std::size_t live_ = 0;
  std::uint64_t next_seq_ = 0;
};

}  // namespace host
