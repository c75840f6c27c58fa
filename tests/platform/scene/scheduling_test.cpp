/*
 * Drives the engine frame by frame to check delayed calls, routines and messages, addressed by
 * registered name or by member pointer. Probes write what happens to them into a shared journal,
 * while Waiter and Speller keep their own lists, and the tests compare these after a known stretch
 * of simulated time. Time moves only through step and runFor, so a call or wait is due on a
 * predictable frame.
 */
#include <thread>

#include "tests/platform/scene/Probes.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {
class Scheduling : public EngineTest {
 protected:
  void SetUp() override {
    registerProbes();
    EngineTest::SetUp();
    // Cleared here and again after the first step, so a test sees neither older lines nor those
    // written while the probe was created and started.
    journal().clear();
    holder = engine->createObject("Holder");
    probe = holder->addComponent<Probe>();
    step();  // started
    journal().clear();
  }
  SceneObject* holder = nullptr;
  Probe* probe = nullptr;
};

// A routine component used to test awaiting other routines and results from other threads.
class Waiter : public Component {
 public:
  std::vector<std::string> seen;
  Pending<std::string> result;
  bool flag = false;

  // Not registered by name: it runs only because Parent awaits it.
  Routine Child() {
    seen.push_back("child begins");
    co_await WaitForSeconds{0.1f};
    seen.push_back("child ends");
  }
  // Passes through each kind of wait in turn: a child routine, a condition, a result and the end
  // of the frame. The line added after each wait shows how far it has come.
  Routine Parent() {
    seen.push_back("parent begins");
    co_await Child();
    seen.push_back("parent resumes");
    auto cond = [this] { return flag; };
    co_await WaitUntil{cond};
    seen.push_back("condition met");
    std::string text = co_await result;
    seen.push_back("got " + text);
    co_await EndOfFrame{};
    seen.push_back("end of frame");
  }
  // Waits a frame before throwing, so the error comes up while the engine steps and not inside
  // startCoroutine.
  Routine Fails() {
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
  }
  // The error comes from the condition itself, so the line after the wait must never run.
  Routine FailsWaiting() {
    auto cond = [this]() -> bool {
      if (flag) throw std::runtime_error("condition broke");
      return false;
    };
    co_await WaitUntil{cond};
    seen.push_back("resumed");
  }
  static void describe(TypeBuilder<Waiter>& t) {
    t.routine("Parent", &Waiter::Parent)
        .routine("Fails", &Waiter::Fails)
        .routine("FailsWaiting", &Waiter::FailsWaiting);
  }
};
}  // namespace

TEST_F(Scheduling, DelayedCallsRunInDueOrderAndCancelByName) {
  probe->invoke("Ping", 0.5f);
  // Listener has a Ping too; its absence from the expected journal shows that a delayed call
  // reaches only the component it was made on.
  auto* l = holder->addComponent<Listener>();
  (void)l;
  probe->invoke("Add", 0.2f);  // zero-argument call of a one-argument operation gets the default
  probe->invoke("Say", 0.3f);
  EXPECT_TRUE(probe->isInvoking("Say"));
  probe->cancelInvoke("Say");
  EXPECT_FALSE(probe->isInvoking("Say"));
  probe->setEnabled(false);  // keeps update lines out of the journal; delayed calls still fire
  runFor(1.0);
  // Add was queued after Ping but is due at 0.2 s against 0.5 s, so it comes first. Say was
  // cancelled and leaves no line.
  EXPECT_EQ(journal(), (std::vector<std::string>{"probe.disable", "probe.Add 0", "probe.Ping"}));
}

TEST_F(Scheduling, DelayedCallsKeepFiringOnInactiveObjects) {
  probe->invoke("Ping", 0.1f);
  holder->setActive(false);
  runFor(0.2);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "probe.Ping"), 1);
}

TEST_F(Scheduling, RoutineWaitingPointTwoSecondsResumesOnTheRightFrame) {
  // Frames are 1/60 s; starting in frame 1 (t = 1/60), 0.2 s later is t = 13/60: frame 13.
  probe->startCoroutine("Wait", 0.2f);
  runFor(0.5);
  EXPECT_EQ(journal()[0], "probe.Wait begins 1");
  auto ends = std::find_if(journal().begin(), journal().end(),
                           [](auto& s) { return s.rfind("probe.Wait ends", 0) == 0; });
  ASSERT_NE(ends, journal().end());
  EXPECT_EQ(*ends, "probe.Wait ends 13");
}

TEST_F(Scheduling, RoutinesStopOnDeactivationAndByName) {
  probe->startCoroutine("Forever");
  step(3);
  int seen = probe->counter;
  EXPECT_GE(seen, 3);
  // Switched off and on with no frame between, so the routine must be stopped by the deactivation
  // itself, not by a later check.
  holder->setActive(false);
  holder->setActive(true);
  step(3);
  EXPECT_EQ(probe->counter, seen);  // it did not come back

  probe->startCoroutine("Forever");
  step(2);
  probe->stopCoroutine("Forever");
  int stopped = probe->counter;
  step(2);
  EXPECT_EQ(probe->counter, stopped);
  EXPECT_EQ(engine->scheduler().routineCount(), 0u);
}

TEST_F(Scheduling, RoutinesAwaitChildrenConditionsResultsAndEndOfFrame) {
  TypeRegistry::instance().add<Waiter>("Waiter");
  auto* w = holder->addComponent<Waiter>();
  w->startCoroutine("Parent");
  // Both lines are there before any step: startCoroutine runs the routine, and the child it
  // awaits, up to the first real wait.
  EXPECT_EQ(w->seen, (std::vector<std::string>{"parent begins", "child begins"}));
  // The child waits 0.1 s, about 6 frames of 1/60 s, so 12 frames are enough for it to end and
  // Parent to resume.
  runFor(0.2);
  EXPECT_EQ(w->seen.back(), "parent resumes");
  w->flag = true;
  step();
  EXPECT_EQ(w->seen.back(), "condition met");
  // The thread resolves a copy of the Pending, which shares its result with the component's.
  // Joining before the step makes the outcome independent of thread timing.
  std::thread worker([r = w->result] { r.resolve("hello"); });
  worker.join();
  step();
  EXPECT_EQ(w->seen[w->seen.size() - 2], "got hello");
  EXPECT_EQ(w->seen.back(), "end of frame");  // same frame, after the draw slot
}

TEST_F(Scheduling, AnEscapingRoutineErrorIsLogged) {
  TypeRegistry::instance().add<Waiter>("Waiter");
  struct Case {
    const char* routine;
    const char* line;
  };
  const Case cases[] = {
      {"Fails", "Waiter on \"Holder\", Fails: routine broke"},
      {"FailsWaiting", "Waiter on \"Holder\", FailsWaiting: condition broke"},  // thrown by what it awaits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    // A new Waiter for each case, so flag and seen start fresh.
    auto* w = holder->addComponent<Waiter>();
    w->startCoroutine(c.routine);
    step();
    // Fails has already thrown in the step above; FailsWaiting throws only now, when its condition
    // next sees the flag.
    w->flag = true;
    EXPECT_NO_THROW(step(2));
    EXPECT_TRUE(log::contains(LogLevel::Error, c.line));
    EXPECT_EQ(engine->scheduler().routineCount(), 0u);
    EXPECT_TRUE(w->seen.empty());
  }
}

TEST_F(Scheduling, MessagesReachEveryComponentWithTheOperation) {
  auto* l = holder->addComponent<Listener>();
  l->label = "listener";
  auto* second = holder->addComponent<Probe>();
  second->label = "second";
  journal().clear();
  EXPECT_EQ(holder->sendMessage("Ping"), 3);
  EXPECT_EQ(journal(), (std::vector<std::string>{"probe.Ping", "listener.Ping", "second.Ping"}));
  // Listener has no Add, so only the two probes count as receivers.
  EXPECT_EQ(holder->sendMessage("Add", 4), 2);
  EXPECT_EQ(probe->counter, 4);
  EXPECT_EQ(holder->sendMessage("Nothing"), 0);
}

TEST_F(Scheduling, StartingARoutineOnAnInactiveObjectIsRefused) {
  holder->setActive(false);
  EXPECT_FALSE(probe->startCoroutine("Forever"));
  EXPECT_TRUE(log::contains(
      LogLevel::Error, "routine \"Forever\" couldn't be started because the object \"Holder\" is inactive"));
}

namespace {
// Registered under names that differ from the C++ ones, as content spellings kept as keys do.
class Speller : public Component {
 public:
  std::vector<std::string> seen;
  // Records the registered spelling, not the C++ name, to match the key the calls are stored
  // under.
  void Delay() { seen.push_back("Dealy"); }
  void Count(int n) { seen.push_back("Count " + std::to_string(n)); }
  void NotRegistered() {}
  // Never ends by itself, so it runs until it is stopped.
  Routine Tick(int n) {
    for (;;) {
      seen.push_back("tick " + std::to_string(n));
      co_await NextFrame{};
    }
  }
  static void describe(TypeBuilder<Speller>& t) {
    t.op("Dealy", &Speller::Delay).op("Count", &Speller::Count).routine("Ticking", &Speller::Tick);
  }
};
}  // namespace

TEST_F(Scheduling, CallsByMemberPointerUseTheRegisteredNames) {
  TypeRegistry::instance().add<Speller>("Speller");
  auto* s = holder->addComponent<Speller>();

  s->invoke(&Speller::Delay, 0.1f);
  EXPECT_TRUE(s->isInvoking("Dealy"));  // the same call as the string form
  EXPECT_TRUE(s->isInvoking(&Speller::Delay));
  runFor(0.2);
  EXPECT_EQ(s->seen, (std::vector<std::string>{"Dealy"}));
  EXPECT_FALSE(s->isInvoking(&Speller::Delay));

  s->seen.clear();
  // Due at about 0, 0.1 and 0.2 s within the 0.25 s run; the check below asks for only two,
  // leaving room for frame rounding.
  s->invokeRepeating(&Speller::Count, 0.0f, 0.1f);
  runFor(0.25);
  s->cancelInvoke(&Speller::Count);
  EXPECT_FALSE(s->isInvoking("Count"));
  size_t calls = s->seen.size();
  EXPECT_GE(calls, 2u);
  // Long enough for about three more calls had the cancel not worked.
  runFor(0.3);
  EXPECT_EQ(s->seen.size(), calls);

  s->seen.clear();
  EXPECT_TRUE(s->startCoroutine(&Speller::Tick, 7));
  // The first tick comes before any step and carries the argument given to startCoroutine.
  EXPECT_EQ(s->seen, (std::vector<std::string>{"tick 7"}));
  step(2);
  s->stopCoroutine(&Speller::Tick);
  size_t ticks = s->seen.size();
  step(2);
  EXPECT_EQ(s->seen.size(), ticks);
  s->startCoroutine(&Speller::Tick, 1);
  s->stopCoroutine("Ticking");  // stoppable under its registered name
  step();
  EXPECT_EQ(engine->scheduler().routineCount(), 0u);

  s->seen.clear();
  EXPECT_EQ(holder->sendMessage(&Speller::Count, 3), 1);
  EXPECT_EQ(holder->sendMessage(&Probe::Add, 2), 1);
  EXPECT_EQ(holder->sendMessage(&Probe::Ping), 1);
  EXPECT_EQ(s->seen, (std::vector<std::string>{"Count 3"}));
  EXPECT_EQ(probe->counter, 2);
}

TEST_F(Scheduling, ACallByAnUnregisteredMemberNamesTheType) {
  TypeRegistry::instance().add<Speller>("Speller");
  auto* s = holder->addComponent<Speller>();
  try {
    s->invoke(&Speller::NotRegistered, 0.1f);
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "this member of Speller is not a registered operation");
  }
  // The refused call must leave nothing queued.
  EXPECT_FALSE(s->isInvoking());
}
