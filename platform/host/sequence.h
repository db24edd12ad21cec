// Timed sequences as C++20 coroutines. A member returning Sequence may co_await next_frame(),
// wait_seconds(t) (scaled game time) or wait_real_seconds(t) (the host's unscaled frame time).
// A wait never ends in the frame it starts, so any wait lasts at least one frame.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace host {

enum class WaitKind { kNone, kFrame, kScaled, kReal };

class Sequence {
 public:
  struct promise_type {  // NOLINT(readability-identifier-naming): the name coroutines look for
    WaitKind wait = WaitKind::kNone;
    double seconds = 0;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // The host resumes a new sequence at once, so it runs up to its first wait in the call that
    // starts it.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

struct Wait {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = kind;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

inline Wait next_frame() {
  return {WaitKind::kFrame, 0};
}
inline Wait wait_seconds(double s) {
  return {WaitKind::kScaled, s};
}
inline Wait wait_real_seconds(double s) {
  return {WaitKind::kReal, s};
}

}  // namespace host
