// Waits that own what they wait on (conditions capturing handles, shared pointers and strings, pending
// results) release it exactly once, however the wait ends.
#include <memory>
#include <string>
#include <type_traits>

#include "tests/platform/scene/Probes.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

// A condition can only be handed over from a named object: a closure built inside the co_await
// expression is what the compiler destroys twice.
[[maybe_unused]] auto lambdaType = [] { return true; };
// A named closure, const or not, is accepted; a temporary or moved one is rejected at compile
// time.
static_assert(std::is_constructible_v<WaitUntil, decltype(lambdaType)&>);
static_assert(std::is_constructible_v<WaitUntil, const decltype(lambdaType)&>);
static_assert(!std::is_constructible_v<WaitUntil, decltype(lambdaType)>);
static_assert(!std::is_constructible_v<WaitUntil, decltype(lambdaType)&&>);

class Watcher : public Component {
 public:
  ObjectRef target;
  std::shared_ptr<int> tracker;  // every wait captures a copy; its count shows leaks and double frees
  std::string word = "ready";
  std::string heard;
  bool flag = false;
  Pending<std::string> result;
  std::vector<std::string> seen;

  // Waits until the target is destroyed, when its handle tests false. The condition holds its own
  // copies of handle and tracker, so both must be released with the wait.
  Routine OnHandle() {
    ObjectRef t = target;
    auto keep = tracker;
    auto cond = [t, keep] { return !t; };
    co_await WaitUntil{cond};
    seen.push_back("handle released");
  }
  Routine OnShared() {
    auto keep = tracker;
    auto cond = [keep, this] { return flag && *keep > 0; };
    co_await WaitUntil(cond);
    seen.push_back("shared met");
  }
  // Awaits a named WaitUntil, so here the wait is itself a local of the routine rather than a
  // temporary.
  Routine OnString() {
    std::string expected = word;
    auto keep = tracker;
    auto cond = [expected, keep, this] { return heard == expected; };
    WaitUntil wait{cond};
    co_await wait;
    seen.push_back("string met");
  }
  // Two waits in a row: the flag, then the pending result. Endings that leave flag false cut it
  // off in the first wait.
  Routine OnPending() {
    auto keep = tracker;
    auto cond = [keep, this] { return flag; };
    co_await WaitUntil{cond};
    std::string text = co_await result;
    seen.push_back("got " + text);
  }
  static void describe(TypeBuilder<Watcher>& t) {
    t.routine("OnHandle", &Watcher::OnHandle)
        .routine("OnShared", &Watcher::OnShared)
        .routine("OnString", &Watcher::OnString)
        .routine("OnPending", &Watcher::OnPending);
  }
};

enum class Ending { ConditionHolds, OwnerInactive, OwnerDestroyed, Stopped, EngineShutdown };
const char* endingName(Ending e) {
  switch (e) {
    case Ending::ConditionHolds:
      return "condition holds";
    case Ending::OwnerInactive:
      return "owner inactive";
    case Ending::OwnerDestroyed:
      return "owner destroyed";
    case Ending::Stopped:
      return "stopped";
    case Ending::EngineShutdown:
      return "engine shut down";
  }
  return "?";
}

class RoutineWaits : public EngineTest {
 protected:
  void SetUp() override {
    TypeRegistry::instance().add<Watcher>("Watcher");
    EngineTest::SetUp();
  }
};

}  // namespace

TEST_F(RoutineWaits, CapturesAreReleasedOnceHoweverTheWaitEnds) {
  struct Case {
    const char* routine;
    const char* done;  // what the routine says when its wait ends because the condition held
  };
  const Case routines[] = {{"OnHandle", "handle released"},
                           {"OnShared", "shared met"},
                           {"OnString", "string met"},
                           {"OnPending", "got hello"}};
  const Ending endings[] = {Ending::ConditionHolds, Ending::OwnerInactive, Ending::OwnerDestroyed,
                            Ending::Stopped, Ending::EngineShutdown};
  for (const Case& c : routines) {
    for (Ending ending : endings) {
      SCOPED_TRACE(std::string(c.routine) + ", " + endingName(ending));
      // EngineShutdown is last in the list and leaves engine null, so the next routine's first
      // case needs a new one.
      if (!engine) restartEngine();
      auto tracker = std::make_shared<int>(1);
      SceneObject* holder = engine->createObject("Holder");
      SceneObject* target = engine->createObject("Target");
      auto* w = holder->addComponent<Watcher>();
      // Set before the start, because the routines copy target and tracker when they begin.
      w->target = ObjectRef(target);
      w->tracker = tracker;
      step();
      ASSERT_TRUE(w->startCoroutine(c.routine));
      step(2);
      EXPECT_TRUE(w->seen.empty());
      // Two counts belong to the local tracker and the component's field, so a third must come
      // from the routine or its condition.
      EXPECT_GT(tracker.use_count(), 2);  // held by the waiting condition

      switch (ending) {
        case Ending::ConditionHolds:
          // What each of the four routines waits for is set here, so one branch serves them all.
          target->destroy();  // the captured object goes
          w->flag = true;
          w->heard = "ready";
          w->result.resolve("hello");
          step(3);
          EXPECT_EQ(w->seen, (std::vector<std::string>{c.done}));
          break;
        case Ending::OwnerInactive:
          holder->setActive(false);
          step(2);
          break;
        case Ending::OwnerDestroyed:
          holder->destroy();
          // The component goes with its object; clearing the pointer keeps the clean-up below from
          // touching it.
          w = nullptr;
          step(2);
          break;
        case Ending::Stopped:
          w->stopCoroutine(c.routine);
          step(2);
          break;
        case Ending::EngineShutdown:
          engine.reset();
          w = nullptr;
          break;
      }
      if (engine) { EXPECT_EQ(engine->scheduler().routineCount(), 0u); }
      // Drops the component's own copy, so that a count above one can only be a leaked capture.
      if (w) w->tracker.reset();
      // A holder already destroyed, or gone with the engine, must not be destroyed again.
      if (engine && ending != Ending::OwnerDestroyed) {
        holder->destroy();
        step();
      }
      // Only the local copy may be left: a leaked capture would keep the count higher, and one
      // released twice would push it lower.
      EXPECT_EQ(tracker.use_count(), 1);
    }
  }
}
