/*
 * Queues named calls on components and withdraws them again, with the same call known in three
 * places: a slot with its data, a heap entry with its due time, and its component's list in
 * index_. Cancelling goes through that list and never searches the heap; raising the slot's
 * generation is enough to disown the heap entry.
 */
#include "platform/host/scheduler.h"

namespace host {

void Scheduler::schedule(Component* target, std::string_view operation, double due,
                         double interval) {
  std::uint32_t slot;
  if (free_slots_.empty()) {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    slot = free_slots_.back();
    free_slots_.pop_back();
  }
  // Taken only after emplace_back, which may move every slot.
  Slot& s = slots_[slot];
  s.target = target;
  s.operation.assign(operation);
  s.interval = interval;
  index_[target].push_back(slot);
  heap_.push_back({due, next_seq_++, slot, s.generation});
  std::push_heap(heap_.begin(), heap_.end(), later);
  ++live_;
  // The 64 spares small queues: with 10 live calls the sweep waits until the heap holds more than
  // 84 entries.
  if (heap_.size() > 2 * live_ + 64) drop_stale_entries();
}

void Scheduler::release(std::uint32_t slot) {
  Slot& s = slots_[slot];
  auto owner = index_.find(s.target);
  if (owner != index_.end()) {
    auto& list = owner->second;
    auto it = std::find(list.begin(), list.end(), slot);
    if (it != list.end()) {
      *it = list.back();
      list.pop_back();
    }
  }
  // The count outlives reuse of the slot, so an old heap entry cannot match the slot's next call.
  ++s.generation;
  s.target = nullptr;
  s.operation.clear();
  free_slots_.push_back(slot);
  --live_;
}

void Scheduler::drop_stale_entries() {
  // Erasing from the middle breaks the heap order, hence the rebuild below.
  std::erase_if(heap_, [this](const Entry& e) { return !live(e); });
  std::make_heap(heap_.begin(), heap_.end(), later);
}

void Scheduler::cancel(const Component* target, std::string_view operation) {
  auto owner = index_.find(target);
  if (owner == index_.end()) return;
  // From the back: release() moves the list's last slot into the one it frees, and that last one
  // has been looked at already.
  auto& list = owner->second;
  for (std::size_t i = list.size(); i-- > 0;) {
    if (slots_[list[i]].operation == operation) release(list[i]);
  }
}

void Scheduler::cancel_all(const Component* target) {
  auto owner = index_.find(target);
  if (owner == index_.end()) return;
  // The list is taken out of index_ first, so release() finds no list to edit while this loop
  // walks it.
  std::vector<std::uint32_t> slots = std::move(owner->second);
  index_.erase(owner);
  for (std::uint32_t slot : slots) release(slot);
}

bool Scheduler::pending(const Component* target, std::string_view operation) const {
  auto owner = index_.find(target);
  if (owner == index_.end()) return false;
  for (std::uint32_t slot : owner->second) {
    if (slots_[slot].operation == operation) return true;
  }
  return false;
}

bool Scheduler::pending(const Component* target) const {
  auto owner = index_.find(target);
  return owner != index_.end() && !owner->second.empty();
}

}  // namespace host
