/*
 * Keeps two lists for components: delayed calls looked up by operation name, and coroutines that
 * sleep until their wait is over. A routine runs its first stretch inside start or startChild;
 * after that resumeDue or resumeEndOfFrame picks it and step resumes it until it suspends, ends or
 * throws. While code runs inside a routine, current_ points at its state, which is how startChild
 * finds the parent. Cancelling or finishing only marks an entry; the sweeps at the end of
 * runDueInvokes and resumeDue erase it, because component code can call back in while a list is
 * being walked.
 */
#include "platform/scene/Scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace nook {
namespace {
// Slack for clock sums that land a rounding error short of the due time, which would otherwise
// slip a whole frame.
constexpr double kEpsilon = 1e-7;

bool ownerActive(const std::weak_ptr<Component>& w) {
  auto c = w.lock();
  if (!c || c->isDestroyed()) return false;
  SceneObject* o = c->gameObject();
  return !o || o->activeInHierarchy();  // a component without an object (a helper) keeps running
}
}  // namespace

namespace routine_detail {
// On entry until holds a duration and on return an absolute clock time, so this may run only once
// per wait: 2 seconds asked for at time 10 becomes 12.
void prepareWait(RoutineWait& w) {
  const TimeState& t = Engine::current().time();
  w.frame = t.frameCount;
  if (w.kind == RoutineWait::Kind::Scaled)
    w.until = t.time + w.until;
  else if (w.kind == RoutineWait::Kind::Unscaled)
    w.until = t.unscaledTime + w.until;
}
uint64_t startChild(Routine&& child) { return Engine::current().scheduler().startChild(std::move(child)); }
}  // namespace routine_detail

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
  for (auto& s : routines_)
    if (s->handle) {
      // The state holds a bare coroutine handle, so dropping it without destroy would leak the
      // frame.
      s->handle.destroy();
      s->handle = {};
    }
  routines_.clear();
  invokes_.clear();
}

// ---------------------------------------------------------------- delayed calls

void Scheduler::invoke(Component& c, std::string_view op, double due, double rate) {
  invokes_.push_back({c.weak_from_this(), &c, std::string(op), due, rate, seq_++});
}

void Scheduler::cancelInvoke(const Component& c, std::string_view op) {
  for (auto& i : invokes_)
    if (i.ownerRaw == &c && (op.empty() || i.op == op)) i.cancelled = true;
}

bool Scheduler::isInvoking(const Component& c, std::string_view op) const {
  for (auto& i : invokes_)
    if (!i.cancelled && i.ownerRaw == &c && (op.empty() || i.op == op) && !i.owner.expired()) return true;
  return false;
}

void Scheduler::runDueInvokes(double now) {
  // Only calls scheduled before this pass run in it, so a call that reschedules itself at zero delay
  // waits for the next frame. The due list is a kept buffer (taken, so a nested pass gets its own).
  uint64_t limit = seq_;
  std::vector<std::pair<double, uint64_t>> due = std::move(dueBuffer_);
  due.clear();
  for (auto& i : invokes_)
    if (!i.cancelled && i.seq < limit && i.due <= now + kEpsilon) due.emplace_back(i.due, i.seq);
  // Orders by due time, with ties going to the call scheduled first.
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) {
    // A plain copy: clang 14 cannot capture a structured binding in a lambda.
    const uint64_t s = entry.second;
    // Looked up afresh by seq, since an earlier operation may have grown or shrunk the list. One
    // cancelled by an earlier call in this pass is skipped.
    auto it = std::find_if(invokes_.begin(), invokes_.end(), [s](const Invoke& i) { return i.seq == s; });
    if (it == invokes_.end() || it->cancelled) continue;
    auto owner = it->owner.lock();
    if (it->rate > 0.0) {
      // Steps from the old due time, not from now, so the rhythm doesn't drift. A late call runs
      // once per pass: due 1.0 at rate 0.5 and now 2.2 runs once and becomes 1.5, still due next
      // pass.
      it->due += it->rate;
    } else {
      // Marked before the call, so isInvoking is already false inside the operation and a nested
      // pass can't run it again.
      it->cancelled = true;
    }
    if (!owner || owner->isDestroyed()) continue;
    // The operation's own record names it for the call: the list may move while it runs.
    const OpInfo* info = owner->type().op(it->op, Arg{});
    if (!info) {
      log::error("Trying to Invoke method: " + owner->typeName() + "." + it->op + " couldn't be called.");
      continue;
    }
    Engine::current().guarded(*owner, info->name.c_str(), [&] { info->call(*owner, {}); });
  }
  due.clear();
  // A nested pass may have left its own buffer here; the roomier one stays.
  if (dueBuffer_.capacity() < due.capacity()) dueBuffer_ = std::move(due);
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const Invoke& i) { return i.cancelled || i.owner.expired(); }),
                 invokes_.end());
}

// ---------------------------------------------------------------- routines

RoutineRef Scheduler::start(Component& owner, std::string name, Routine routine) {
  auto h = routine.release();
  if (!h) return {};
  auto s = std::make_unique<State>();
  s->id = nextId_++;
  s->owner = owner.weak_from_this();
  s->ownerRaw = &owner;
  s->name = std::move(name);
  s->handle = h;
  // The state lives on the heap, so this pointer survives the list growing when the routine starts
  // others.
  State* raw = s.get();
  routines_.push_back(std::move(s));
  step(*raw);
  return RoutineRef{raw->id};
}

// Returns 0 when there is nothing to wait for: the owner is gone, the child is empty, or it
// finished in its first stretch. Real ids start at 1. The child has no name, so it is stopped by
// id or with all of its owner's routines.
uint64_t Scheduler::startChild(Routine&& child) {
  if (!current_) throw std::logic_error("a routine can only be awaited from inside a running routine");
  auto owner = current_->owner.lock();
  if (!owner) return 0;
  auto h = child.release();
  if (!h) return 0;
  auto s = std::make_unique<State>();
  s->id = nextId_++;
  s->owner = owner;
  s->ownerRaw = owner.get();
  s->handle = h;
  State* raw = s.get();
  routines_.push_back(std::move(s));
  step(*raw);
  return raw->done ? 0 : raw->id;
}

void Scheduler::step(State& s) {
  if (s.done || !s.handle) return;
  // Steps nest when a routine starts another, so the outer one is put back afterwards.
  State* previous = current_;
  current_ = &s;
  s.running = true;
  s.handle.promise().wait = {};
  s.handle.resume();
  s.running = false;
  current_ = previous;
  auto& promise = s.handle.promise();
  if (promise.error) {
    std::string message = "unknown exception";
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) { message = e.what(); } catch (...) {
    }
    fail(s, message);
    return;
  }
  // A stop asked for during the run takes effect here, since a coroutine's frame can't be
  // destroyed while it executes.
  if (s.handle.done() || s.stopRequested) finish(s);
}

void Scheduler::fail(State& s, const std::string& message) {
  std::string what = s.name.empty() ? std::string("routine") : s.name;
  if (auto owner = s.owner.lock())
    Engine::current().reportException(*owner, what.c_str(), message.c_str());
  else
    log::error(what + ": " + message);
  finish(s);
}

// A condition is the routine's own code run outside it: what it throws ends the routine like an
// exception inside it would.
bool Scheduler::dueGuarded(State& s, uint64_t frame, double time, double unscaledTime) {
  try {
    return due(s, frame, time, unscaledTime);
  } catch (const std::exception& e) { fail(s, e.what()); } catch (...) {
    fail(s, "unknown exception");
  }
  return false;
}

void Scheduler::finish(State& s) {
  s.done = true;
  if (s.handle) {
    auto h = s.handle;
    // Emptied before destroy, because destructors in the frame may call back in and must not find
    // the handle again.
    s.handle = {};
    h.destroy();
  }
}

bool Scheduler::running(RoutineRef r) const {
  for (auto& s : routines_)
    if (s->id == r.id) return !s->done;
  return false;
}

void Scheduler::stop(const Component& owner, std::string_view name) {
  for (auto& s : routines_) {
    if (s->done || s->ownerRaw != &owner) continue;
    if (!name.empty() && s->name != name) continue;
    // Also true for a parent whose child is running further down the stack.
    if (s->running)
      s->stopRequested = true;
    else
      finish(*s);
  }
}

void Scheduler::stop(RoutineRef r) {
  for (auto& s : routines_)
    if (s->id == r.id && !s->done) {
      if (s->running)
        s->stopRequested = true;
      else
        finish(*s);
    }
}

bool Scheduler::due(const State& s, uint64_t frame, double time, double unscaledTime) const {
  const RoutineWait& w = s.handle.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::None:
      return true;
    case RoutineWait::Kind::Scaled:
      // The frame test makes even a wait of 0 seconds begun in frame 5 last until frame 6.
      return frame > w.frame && time + kEpsilon >= w.until;
    case RoutineWait::Kind::Unscaled:
      return frame > w.frame && unscaledTime + kEpsilon >= w.until;
    case RoutineWait::Kind::NextFrame:
      return frame > w.frame;
    case RoutineWait::Kind::EndOfFrame:
      // Only resumeEndOfFrame wakes these.
      return false;
    case RoutineWait::Kind::Condition:
      return w.condition && w.condition();
    case RoutineWait::Kind::Routine: {
      for (auto& o : routines_)
        if (o->id == w.routine) return o->done;
      // An id no longer listed belongs to a routine that finished and was swept out.
      return true;
    }
  }
  return true;
}

double Scheduler::secondsToNextDue(const TimeState& now) const {
  double next = std::numeric_limits<double>::infinity();
  // Scaled time stands still at a time scale of 0: only the unscaled clock wakes then.
  auto scaled = [&](double until) {
    // Converts to unscaled seconds: 2 scaled seconds left at a time scale of 0.5 take 4.
    if (now.timeScale > 0.0) next = std::min(next, (until - now.time) / now.timeScale);
  };
  for (auto& i : invokes_)
    if (!i.cancelled && !i.owner.expired()) scaled(i.due);
  for (auto& s : routines_) {
    if (s->done || !s->handle) continue;
    const RoutineWait& w = s->handle.promise().wait;
    if (w.kind == RoutineWait::Kind::Scaled)
      scaled(w.until);
    else if (w.kind == RoutineWait::Kind::Unscaled)
      next = std::min(next, w.until - now.unscaledTime);
  }
  return std::max(next, 0.0);
}

void Scheduler::reapInactive() {
  for (auto& s : routines_) {
    if (s->done || s->running) continue;
    if (!ownerActive(s->owner)) finish(*s);
  }
}

void Scheduler::resumeDue(uint64_t frame, double time, double unscaledTime) {
  reapInactive();
  // Routines started during the pass lie beyond n and have already had their first stretch; the
  // size test covers a list that shrinks meanwhile.
  size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    State& s = *routines_[i];
    if (s.done || s.running) continue;
    // Checked again after reapInactive, as a routine resumed earlier in this pass may have
    // deactivated this owner.
    if (!ownerActive(s.owner)) {
      finish(s);
      continue;
    }
    if (dueGuarded(s, frame, time, unscaledTime)) step(s);
  }
  compact();
}

void Scheduler::resumeEndOfFrame() {
  size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    State& s = *routines_[i];
    if (s.done || s.running || !s.handle) continue;
    if (s.handle.promise().wait.kind != RoutineWait::Kind::EndOfFrame) continue;
    if (!ownerActive(s.owner)) {
      finish(s);
      continue;
    }
    step(s);
  }
}

void Scheduler::compact() {
  // A step up the stack still holds a reference to its state, which erasing could free.
  if (current_) return;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->done; }),
                  routines_.end());
}

}  // namespace nook
