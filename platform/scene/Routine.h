#pragma once
// Step-wise routines as C++20 coroutines. A routine belongs to a component; the engine resumes it on
// the main thread when what it awaits is due:
//
//   Routine Splash::Wait() {
//     co_await WaitForSeconds{3.0f};
//     ...
//   }
//
// Awaitable: WaitForSeconds (scaled time), WaitForSecondsRealtime, NextFrame, EndOfFrame,
// WaitUntil{predicate}, another Routine (runs it and waits for its end), a RoutineRef, a Pending<T>.
// Build WaitUntil predicates in their own statement, never inside the co_await expression.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/base/Pending.h"
#include "platform/scene/Component.h"

namespace nook {

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

// What a suspended routine waits for; the scheduler reads it.
struct RoutineWait {
  enum class Kind { None, Scaled, Unscaled, NextFrame, EndOfFrame, Condition, Routine } kind = Kind::None;
  double until = 0.0;
  uint64_t frame = 0;
  std::function<bool()> condition;
  uint64_t routine = 0;
};

// Hooks into the running engine's scheduler (defined with it).
namespace routine_detail {
void prepareWait(RoutineWait& w);  // fills time/frame from the current clock
uint64_t startChild(Routine&& child);
}  // namespace routine_detail

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct WaitAwaiter {
      RoutineWait w;
      bool ready = false;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<promise_type> h) { h.promise().wait = std::move(w); }
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitForSeconds s) {
      RoutineWait w;
      w.kind = RoutineWait::Kind::Scaled;
      w.until = s.seconds;
      routine_detail::prepareWait(w);
      return {std::move(w)};
    }
    WaitAwaiter await_transform(WaitForSecondsRealtime s) {
      RoutineWait w;
      w.kind = RoutineWait::Kind::Unscaled;
      w.until = s.seconds;
      routine_detail::prepareWait(w);
      return {std::move(w)};
    }
    WaitAwaiter await_transform(NextFrame) {
      RoutineWait w;
      w.kind = RoutineWait::Kind::NextFrame;
      routine_detail::prepareWait(w);
      return {std::move(w)};
    }
    WaitAwaiter await_transform(EndOfFrame) {
      RoutineWait w;
      w.kind = RoutineWait::Kind::EndOfFrame;
      return {std::move(w)};
    }
    WaitAwaiter await_transform(WaitUntil u) {
      RoutineWait w;
      w.kind = RoutineWait::Kind::Condition;
      bool now = u.condition && u.condition();
      w.condition = std::move(u.condition);
      return {std::move(w), now};
    }
    WaitAwaiter await_transform(RoutineRef r);
    WaitAwaiter await_transform(Routine&& child);
    template <class T>
    auto await_transform(const Pending<T>& p) {
      struct PendingAwaiter {
        Pending<T> pending;
        bool await_ready() const noexcept { return pending.ready(); }
        void await_suspend(std::coroutine_handle<promise_type> h) {
          RoutineWait w;
          w.kind = RoutineWait::Kind::Condition;
          Pending<T> copy = pending;
          w.condition = [copy] { return copy.ready(); };
          h.promise().wait = std::move(w);
        }
        T await_resume() const { return pending.value(); }
      };
      return PendingAwaiter{p};
    }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // The scheduler takes the coroutine over.
  std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

inline Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(RoutineRef r) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Routine;
  w.routine = r.id;
  return {std::move(w), r.id == 0};
}

inline Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Routine&& child) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Routine;
  w.routine = routine_detail::startChild(std::move(child));
  return {std::move(w), w.routine == 0};
}

}  // namespace nook
