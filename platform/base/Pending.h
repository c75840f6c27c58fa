#pragma once
// A result that another thread delivers to the main thread. A routine can `co_await` it; the engine
// polls readiness on the main thread, so the routine always resumes there.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace nook {

template <class T>
class Pending {
 public:
  Pending() : state_(std::make_shared<State>()) {}

  // Any thread. The first value wins; later ones are ignored.
  void resolve(T value) const {
    std::lock_guard lock(state_->mutex);
    if (state_->ready.load()) return;
    state_->value = std::move(value);
    state_->ready.store(true, std::memory_order_release);
  }
  bool ready() const { return state_->ready.load(std::memory_order_acquire); }
  // Main thread, once ready.
  const T& value() const {
    if (!ready()) throw std::logic_error("Pending value read before it arrived");
    std::lock_guard lock(state_->mutex);
    return *state_->value;
  }

 private:
  struct State {
    std::mutex mutex;
    std::optional<T> value;
    std::atomic<bool> ready{false};
  };
  std::shared_ptr<State> state_;
};

}  // namespace nook
