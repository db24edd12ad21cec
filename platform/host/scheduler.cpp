#include "platform/host/scheduler.h"

namespace host {

void Scheduler::schedule(Component* target, std::string_view operation, double due,
                         double interval) {
  Key key{due, next_seq_++};
  std::string op(operation);
  index_[target].emplace(op, key);
  queue_.emplace(key, Call{target, std::move(op), interval});
}

void Scheduler::cancel(const Component* target, std::string_view operation) {
  auto owner = index_.find(target);
  if (owner == index_.end()) return;
  auto [first, last] = owner->second.equal_range(std::string(operation));
  for (auto it = first; it != last; ++it) queue_.erase(it->second);
  owner->second.erase(first, last);
  if (owner->second.empty()) index_.erase(owner);
}

void Scheduler::cancel_all(const Component* target) {
  auto owner = index_.find(target);
  if (owner == index_.end()) return;
  for (auto& [op, key] : owner->second) queue_.erase(key);
  index_.erase(owner);
}

bool Scheduler::pending(const Component* target, std::string_view operation) const {
  auto owner = index_.find(target);
  return owner != index_.end() && owner->second.count(std::string(operation)) > 0;
}

bool Scheduler::pending(const Component* target) const {
  return index_.count(target) > 0;
}

void Scheduler::unindex(const Component* target, const std::string& operation, Key key) {
  auto owner = index_.find(target);
  if (owner == index_.end()) return;
  auto [first, last] = owner->second.equal_range(operation);
  for (auto it = first; it != last; ++it) {
    if (it->second.seq == key.seq) {
      owner->second.erase(it);
      break;
    }
  }
  if (owner->second.empty()) index_.erase(owner);
}

}  // namespace host
