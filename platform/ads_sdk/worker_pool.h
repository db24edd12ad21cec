// The threads a simulated service answers on: tasks run after a delay, on whichever worker is
// free, so answers given close together really do arrive from several threads at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace ads_sdk {

class WorkerPool {
 public:
  explicit WorkerPool(int threads);
  ~WorkerPool();  // drops what has not started, waits for what runs
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void post_after(std::chrono::milliseconds delay, std::function<void()> task);
  // Blocks until nothing is waiting or running (tasks posted by running tasks included).
  void wait_idle();
  int threads() const { return static_cast<int>(threads_.size()); }
  // How many tasks have run so far, and the ids of the threads that ran them.
  std::size_t tasks_run() const;
  std::size_t distinct_threads_used() const;

 private:
  using Clock = std::chrono::steady_clock;
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::multimap<Clock::time_point, std::function<void()>> queue_;
  int running_ = 0;
  bool stopping_ = false;
  std::size_t tasks_run_ = 0;
  std::vector<std::thread::id> used_;
  std::vector<std::thread> threads_;
};

}  // namespace ads_sdk
