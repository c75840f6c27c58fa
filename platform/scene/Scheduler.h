#pragma once
// Delayed calls by name and routines, resumed on the main thread at their frame slot.
#include <coroutine>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Routine.h"

namespace nook {

class Component;
struct TimeState;

class Scheduler {
 public:
  ~Scheduler();

  // --- delayed calls
  void invoke(Component& c, std::string_view op, double due, double rate);
  void cancelInvoke(const Component& c, std::string_view op);  // empty op: all of c
  bool isInvoking(const Component& c, std::string_view op) const;
  void runDueInvokes(double now);

  // --- routines
  RoutineRef start(Component& owner, std::string name, Routine routine);
  void stop(const Component& owner, std::string_view name);  // empty name: all of owner
  void stop(RoutineRef r);
  void stopAllOf(const Component& owner) { stop(owner, {}); }
  bool running(RoutineRef r) const;
  void resumeDue(uint64_t frame, double time, double unscaledTime);
  void resumeEndOfFrame();
  // Routines of components whose object is inactive or destroyed end here.
  void reapInactive();
  size_t routineCount() const { return routines_.size(); }
  // Unscaled seconds from `now` until the earliest delayed call or routine waiting for seconds is
  // due; infinity when none waits. Routines waiting for a frame or a condition are not timers.
  double secondsToNextDue(const TimeState& now) const;
  bool inRoutine() const { return current_ != nullptr; }

  uint64_t startChild(Routine&& child);
  void clear();

 private:
  struct Invoke {
    std::weak_ptr<Component> owner;
    const Component* ownerRaw;
    std::string op;
    double due;
    double rate;  // <= 0: once
    uint64_t seq;
    bool cancelled = false;
  };
  struct State {
    uint64_t id;
    std::weak_ptr<Component> owner;
    const Component* ownerRaw;
    std::string name;
    std::coroutine_handle<Routine::promise_type> handle;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
  };
  void step(State& s);
  void finish(State& s);
  bool due(const State& s, uint64_t frame, double time, double unscaledTime) const;
  bool dueGuarded(State& s, uint64_t frame, double time, double unscaledTime);
  void fail(State& s, const std::string& message);
  void compact();

  std::vector<Invoke> invokes_;
  std::vector<std::pair<double, uint64_t>> dueBuffer_;  // (due, seq) of one pass, kept for its room
  std::vector<std::unique_ptr<State>> routines_;
  uint64_t nextId_ = 1;
  uint64_t seq_ = 0;
  State* current_ = nullptr;
};

}  // namespace nook
