// Work handed to the main thread from any other thread; the frame loop runs it at the start of
// the next frame, in the order it was posted.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace host {

class MainThreadQueue {
 public:
  void post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
  }
  // Main thread only: takes everything posted so far.
  std::vector<std::function<void()>> take() {
    std::lock_guard lock(mutex_);
    std::vector<std::function<void()>> out;
    out.swap(pending_);
    return out;
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace host
