/*
 * Runs delayed tasks on a fixed set of threads. post_after() files each task under its due time,
 * and run(), the loop of each thread, sleeps until the earliest is due and runs it with the lock
 * released. One mutex guards the queue, the counters and the stop flag.
 */
#include "platform/ads_sdk/worker_pool.h"

#include <algorithm>

namespace ads_sdk {

WorkerPool::WorkerPool(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::post_after(std::chrono::milliseconds delay, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.emplace(Clock::now() + delay, std::move(task));
  }
  wake_.notify_one();
}

void WorkerPool::wait_idle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return queue_.empty() && running_ == 0; });
}

std::size_t WorkerPool::tasks_run() const {
  std::lock_guard lock(mutex_);
  return tasks_run_;
}

std::size_t WorkerPool::distinct_threads_used() const {
  std::lock_guard lock(mutex_);
  return used_.size();
}

void WorkerPool::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopping_) return;
    if (queue_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto due = queue_.begin()->first;
    if (Clock::now() < due) {
      // A new task may wake this early, so the loop looks at the front of the queue again.
      wake_.wait_until(lock, due);
      continue;
    }
    auto task = std::move(queue_.begin()->second);
    queue_.erase(queue_.begin());
    // Counted before unlocking, so wait_idle() does not take an empty queue for idle while a task
    // runs.
    ++running_;
    auto me = std::this_thread::get_id();
    if (std::find(used_.begin(), used_.end(), me) == used_.end()) used_.push_back(me);
    // Another worker may take the next task while this one runs.
    if (!queue_.empty()) wake_.notify_one();
    lock.unlock();
    task();
    task = nullptr;  // what it captured goes before the lock is taken again
    lock.lock();
    --running_;
    ++tasks_run_;
    if (queue_.empty() && running_ == 0) idle_.notify_all();
  }
}

}  // namespace ads_sdk
