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
// WaitUntil{condition}, another Routine (runs it and waits for its end), a RoutineRef, a Pending<T>.
//
//   auto gone = [target] { return !target; };  // its own statement: WaitUntil takes only named objects
//   co_await WaitUntil{gone};
//
// GCC 12 destroys a temporary closure or aggregate built inside a co_await expression twice. Every
// awaitable here that owns something is a class with constructors, WaitUntil refuses a temporary
// condition at compile time, and the awaiters own nothing (the wait is kept in the promise).
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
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
class WaitUntil {
 public:
  template <class F>
  requires std::is_invocable_r_v<bool, F&>
  explicit WaitUntil(F& condition) : condition_(condition) {}
  // A condition built in the co_await expression would be destroyed twice: name it first.
  template <class F>
  requires(!std::is_lvalue_reference_v<F>) WaitUntil(F&&)
  = delete;

  const std::function<bool()>& condition() const { return condition_; }

 private:
  std::function<bool()> condition_;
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

    // Owns nothing: await_transform leaves the wait in the promise.
    struct WaitAwaiter {
      bool ready = false;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<promise_type>) const noexcept {}
      void await_resume() const noexcept {}
    };
    WaitAwaiter waitFor(RoutineWait w, bool ready) {
      if (!ready) wait = std::move(w);
      return WaitAwaiter{ready};
    }
    WaitAwaiter await_transform(WaitForSeconds s) {
      RoutineWait w;
      w.kind = RoutineWait::Kind::Scaled;
      w.until = s.seconds;
      routine_detail::prepareWait(w);
      return waitFor(std::move(w), false);
    }
    WaitAwaiter await_transform(WaitForSecondsRealtime s) {
      RoutineWait w;
      w.kind = RoutineWait::Kind::Unscaled;
      w.until = s.seconds;
      routine_detail::prepareWait(w);
      return waitFor(std::move(w), false);
    }
    WaitAwaiter await_transform(NextFrame) {
      RoutineWait w;
      w.kind = RoutineWait::Kind::NextFrame;
      routine_detail::prepareWait(w);
      return waitFor(std::move(w), false);
    }
    WaitAwaiter await_transform(EndOfFrame) {
      RoutineWait w;
      w.kind = RoutineWait::Kind::EndOfFrame;
      return waitFor(std::move(w), false);
    }
    WaitAwaiter await_transform(const WaitUntil& u) {
      if (!u.condition() || u.condition()()) return WaitAwaiter{true};
      RoutineWait w;
      w.kind = RoutineWait::Kind::Condition;
      w.condition = u.condition();
      return waitFor(std::move(w), false);
    }
    WaitAwaiter await_transform(RoutineRef r);
    WaitAwaiter await_transform(Routine&& child);
    template <class T>
    class PendingAwaiter {
     public:
      explicit PendingAwaiter(const Pending<T>& p) : pending_(p) {}
      bool await_ready() const noexcept { return pending_.ready(); }
      void await_suspend(std::coroutine_handle<promise_type> h) {
        RoutineWait w;
        w.kind = RoutineWait::Kind::Condition;
        Pending<T> copy = pending_;
        w.condition = [copy] { return copy.ready(); };
        h.promise().wait = std::move(w);
      }
      T await_resume() const { return pending_.value(); }

     private:
      Pending<T> pending_;
    };
    template <class T>
    PendingAwaiter<T> await_transform(const Pending<T>& p) {
      return PendingAwaiter<T>(p);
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
  return waitFor(std::move(w), r.id == 0);
}

inline Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Routine&& child) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Routine;
  w.routine = routine_detail::startChild(std::move(child));
  bool ready = w.routine == 0;
  return waitFor(std::move(w), ready);
}

}  // namespace nook
