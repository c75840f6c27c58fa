/*
 * Drives CheckInternetConnectivity_KQ through a real engine and checks which ping outcomes count
 * as connected, how long a check lasts, and when its busy flag and callback are released. In the
 * staged tests a replaceable ping function hands requests to an engine system, which resolves each
 * answer in a later frame once its engine time has come, so timing depends on stepped frames and
 * not on the wall clock. A test sets the next answer first, then starts the check, then runs
 * frames and reads the recorded callbacks. The last two tests leave the ping function alone and
 * use the device's pinger.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "ads/CheckInternetConnectivity_KQ.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

// Stands in for the network: each ping is answered after a chosen engine-time delay with a chosen
// result, or never.
class StagedPings : public EngineSystem {
 public:
  struct Stage {
    std::optional<double> delay;  // none: no answer
    bool ok = true;
    int time = 0;
  };

  // Read at the moment a ping is sent, so changing it later affects following pings but not one
  // already under way.
  Stage next;
  // Holds the address of each ping sent, including those that get no answer, so tests can tell a
  // refused request from an unanswered one.
  std::vector<std::string> addresses;

  Pending<PingResult> ping(const std::string& address) {
    addresses.push_back(address);
    Pending<PingResult> p;
    // With no delay nothing is queued, so no one holds the pending result to resolve it and the
    // caller has to give up by itself.
    if (next.delay) {
      PingResult r;
      r.ok = next.ok;
      // A failed ping carries time -1 whatever the stage says. That is below any upper limit, so
      // the check has to look at ok as well as the time.
      r.time = next.ok ? next.time : -1;
      r.rttMs = r.time;
      r.address = address;
      if (!next.ok) r.error = "ping " + address + ": ICMP sockets are not permitted";
      // The queue keeps a copy of the handle returned below. Resolving that copy must reach the
      // caller, so the copies have to share one result.
      due_.push_back({p, Engine::current().time().time + *next.delay, r});
    }
    return p;
  }

  void inputSnapshot() override {
    // A ping sent at 10.00 with a delay of 0.04 is due at 10.04 and resolves in the first frame
    // whose snapshot time is at or past that, so an answer can come up to a frame late.
    double now = Engine::current().time().time;
    for (auto& d : due_)
      if (now >= d.at) d.pending.resolve(d.result);
  }

 private:
  struct Due {
    Pending<PingResult> pending;
    double at;
    PingResult result;
  };
  std::vector<Due> due_;
};

struct Answer {
  bool connected;
  PingResult ping;
};

class Connectivity : public EngineTest {
 protected:
  void SetUp() override {
    // The target goes into the options before the base SetUp so that the engine starts with it.
    options.settings.set(CheckInternetConnectivity_KQ::kPingTargetSetting, "127.0.0.1");
    EngineTest::SetUp();
    staged = &engine->addSystem<StagedPings>();
    StagedPings* s = staged;
    // The hook is a static of the class, so it captures the system by pointer and is installed
    // before the component that will use it exists.
    CheckInternetConnectivity_KQ::pingFunction = [s](const std::string& a) { return s->ping(a); };
    check = engine->createObject("Connectivity")->addComponent<CheckInternetConnectivity_KQ>();
    step();
  }

  // The returned callback appends to the fixture's vector through a raw pointer, so it may run
  // many times but must not outlive the fixture.
  CheckInternetConnectivity_KQ::Callback record() {
    auto* out = &answers;
    return [out](bool connected, PingResult p) { out->push_back({connected, std::move(p)}); };
  }

  StagedPings* staged = nullptr;
  CheckInternetConnectivity_KQ* check = nullptr;
  std::vector<Answer> answers;
};

struct PingCase {
  const char* name;
  std::optional<double> delay;
  bool ok;
  int time;
  bool connected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// PingCase.
void PrintTo(const PingCase& c, std::ostream* os) { *os << c.name; }

class ConnectivityAnswer : public Connectivity, public ::testing::WithParamInterface<PingCase> {};

}  // namespace

TEST_P(ConnectivityAnswer, OnlyAQuickReplyWithinTheBudgetCountsAsConnected) {
  const PingCase& c = GetParam();
  staged->next = {c.delay, c.ok, c.time};
  check->CheckInternetConnection(record());
  EXPECT_TRUE(check->busy);
  // Long enough for the slowest case: without a reply the check ends after about 60 polls of 0.05
  // s, some 3 to 4 s of engine time.
  runFor(6.0);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].connected, c.connected);
  // NoReply expects -1 too. No PingResult was delivered in that case, so the check itself must
  // supply one that looks failed.
  EXPECT_EQ(answers[0].ping.time, c.ok ? c.time : -1);
  EXPECT_FALSE(check->busy);
  EXPECT_EQ(check->tempTime, 0.0f);
  EXPECT_EQ(staged->addresses, std::vector<std::string>{"127.0.0.1"});
}

// The 119 and 120 rows pin the limit: a reported time must be under 120 ms. Delays are in seconds
// and times in milliseconds, and they agree wherever a reply arrives.
INSTANTIATE_TEST_SUITE_P(Replies, ConnectivityAnswer,
                         ::testing::Values(PingCase{"ReplyIn40ms", 0.04, true, 40, true},
                                           PingCase{"ReplyIn119ms", 0.119, true, 119, true},
                                           PingCase{"ReplyIn120ms", 0.12, true, 120, false},
                                           PingCase{"ReplyIn150ms", 0.15, true, 150, false},
                                           PingCase{"FailsAtOnce", 0.0, false, -1, false},
                                           PingCase{"NoReply", std::nullopt, false, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Connectivity, NoReplyEndsOnceTheFrameTimeAddedPerPollReachesTheBudget) {
  staged->next = {std::nullopt};
  check->CheckInternetConnection(record());
  // One frame (1/60 s) is counted per 0.05 s poll, so a budget of 1 lasts about 60 polls.
  runFor(2.5);
  // At 2.5 s at most 50 polls have run, which is 50/60 or about 0.83 of the budget, so the check
  // is still open and tempTime is already past 0.5.
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(check->busy);
  EXPECT_GT(check->tempTime, 0.5f);
  runFor(2.5);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].connected);
  // The stage left ok at its default of true, so this false comes from the check giving up and not
  // from the staged result.
  EXPECT_FALSE(answers[0].ping.ok);
}

TEST_F(Connectivity, ARequestWhileBusyIsDroppedAndTheNextOneIsServed) {
  staged->next = {0.04, true, 40};
  check->CheckInternetConnection(record());
  bool secondCalled = false;
  check->CheckInternetConnection([&secondCalled](bool, PingResult) { secondCalled = true; });
  runFor(1.0);
  EXPECT_FALSE(secondCalled);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(staged->addresses.size(), 1u);

  staged->next = {0.15, true, 150};
  check->CheckInternetConnection(record());
  // The first poll runs inside the call itself and adds one frame, 1/60 or about 0.017, which is
  // why the value is above 0 but under 0.02 before any step.
  EXPECT_GT(check->tempTime, 0.0f);  // the second check counts from 0 again
  EXPECT_LT(check->tempTime, 0.02f);
  runFor(1.0);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[0].connected);
  EXPECT_FALSE(answers[1].connected);
  EXPECT_FALSE(secondCalled);
}

TEST_F(Connectivity, CheckPingBypassesBusy) {
  staged->next = {std::nullopt};
  check->CheckInternetConnection(record());
  // The first check has already sent its ping and stays unanswered; only the direct ping below
  // gets this reply.
  staged->next = {0.04, true, 40};
  check->CheckPing("127.0.0.2", record());
  EXPECT_TRUE(check->busy);
  runFor(0.5);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].connected);
  EXPECT_EQ(answers[0].ping.address, "127.0.0.2");
  EXPECT_FALSE(check->busy);  // PingFinished clears it for everyone
}

TEST_F(Connectivity, DeactivatingTheObjectAbandonsTheCheckWithoutItsCallback) {
  // The reply is due after the object is switched off but within the second that follows, so a
  // late answer would show up as a callback.
  staged->next = {0.5, true, 40};
  check->CheckInternetConnection(record());
  check->gameObject()->setActive(false);
  runFor(1.0);
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(check->busy);
  EXPECT_EQ(check->tempTime, 0.0f);

  // While inactive a request can't start its routine, and leaves nothing behind.
  check->CheckInternetConnection(record());
  EXPECT_FALSE(check->busy);
  runFor(0.5);
  EXPECT_TRUE(answers.empty());
  // Still the one ping from before the deactivation: the request made while inactive never reached
  // the network.
  EXPECT_EQ(staged->addresses.size(), 1u);

  check->gameObject()->setActive(true);
  staged->next = {0.04, true, 40};
  check->CheckInternetConnection(record());
  runFor(0.5);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].connected);
}

struct AbandonCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*abandon)(CheckInternetConnectivity_KQ& check);
};

TEST_F(Connectivity, HoweverACheckIsAbandonedTheNextRequestIsServed) {
  const AbandonCase cases[] = {
      {"ComponentDisabledThenObjectDeactivated",
       [](CheckInternetConnectivity_KQ& c) {
         // The order matters to this case: the component is already disabled when its object goes
         // inactive, and the cleanup still has to happen.
         c.setEnabled(false);
         c.gameObject()->setActive(false);
       }},
      {"ObjectDeactivated", [](CheckInternetConnectivity_KQ& c) { c.gameObject()->setActive(false); }},
      {"ParentDeactivated",
       [](CheckInternetConnectivity_KQ& c) { c.gameObject()->parent()->setActive(false); }},
      {"RoutineStopped", [](CheckInternetConnectivity_KQ& c) { c.stopCoroutine("StartPing"); }},
      {"AllRoutinesStopped", [](CheckInternetConnectivity_KQ& c) { c.stopAllCoroutines(); }},
  };
  // Gives the checked object a parent, so that ParentDeactivated can switch it off without
  // touching the object's own active flag.
  SceneObject* holder = engine->createObject("Holder");
  check->gameObject()->setParent(holder);
  for (const AbandonCase& c : cases) {
    SCOPED_TRACE(c.name);
    answers.clear();
    staged->next = {0.5, true, 40};
    check->CheckInternetConnection(record());
    step();
    ASSERT_TRUE(check->busy);
    c.abandon(*check);
    // Cleanup is allowed two frames, because stopping a routine need not clear the state within
    // the same call.
    step(2);
    EXPECT_FALSE(check->busy);
    EXPECT_EQ(check->tempTime, 0.0f);

    // Undoes whatever any case may have switched off, so every round starts from the same active
    // and enabled state.
    holder->setActive(true);
    check->gameObject()->setActive(true);
    check->setEnabled(true);
    runFor(1.0);
    EXPECT_TRUE(answers.empty());  // the abandoned check never calls back
    staged->next = {0.04, true, 40};
    check->CheckInternetConnection(record());
    runFor(0.5);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].connected);
  }
}

TEST_F(Connectivity, ACallbackMayStartTheNextCheckAtOnce) {
  staged->next = {0.04, true, 40};
  auto* c = check;
  auto* out = &answers;
  auto* s = staged;
  check->CheckInternetConnection([c, out, s](bool connected, PingResult p) {
    out->push_back({connected, std::move(p)});
    s->next = {0.5, true, 40};
    // A request made while busy is dropped, so this one is served only because the flag is cleared
    // before the callback runs. Clearing it afterwards would also wipe the second check's claim.
    c->CheckInternetConnection([out](bool again, PingResult q) { out->push_back({again, std::move(q)}); });
  });
  runFor(0.2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(check->busy);  // the second check holds it; the first one's end does not clear it
  runFor(1.0);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FALSE(check->busy);
}

TEST_F(Connectivity, TheEarliestLiveComponentIsTheSharedOne) {
  EXPECT_EQ(CheckInternetConnectivity_KQ::_instance->get(), check);
  auto* later = engine->createObject("Later")->addComponent<CheckInternetConnectivity_KQ>();
  EXPECT_EQ(CheckInternetConnectivity_KQ::_instance->get(), check);
  check->gameObject()->destroy();
  step();
  // The surviving later component is not promoted. The shared handle stays null until another
  // component is added, which then takes the place.
  EXPECT_EQ(CheckInternetConnectivity_KQ::_instance->get(), nullptr);
  auto* newest = engine->createObject("Newest")->addComponent<CheckInternetConnectivity_KQ>();
  EXPECT_EQ(CheckInternetConnectivity_KQ::_instance->get(), newest);
  (void)later;
}

// The device's own pinger against loopback: an answer is quick, or the machine forbids ICMP sockets.
class RealPing : public EngineTest {
 protected:
  void SetUp() override {
    options.settings.set(CheckInternetConnectivity_KQ::kPingTargetSetting, "127.0.0.1");
    options.settings.set("net.pingTimeoutMs", 1000);
    EngineTest::SetUp();
  }
};

TEST_F(RealPing, LoopbackAnswersOrTheFailureCountsAsNotConnected) {
  auto* check = engine->createObject("Connectivity")->addComponent<CheckInternetConnectivity_KQ>();
  check->timeOut = 4.0f;  // outlasts the pinger's own timeout even at a few real ms per frame
  std::optional<Answer> answer;
  check->CheckInternetConnection([&answer](bool connected, PingResult p) {
    answer = Answer{connected, std::move(p)};
  });
  for (int i = 0; i < 20000 && !answer; ++i) {
    step();
    // Stepping advances engine time without waiting, while a real ping needs real time; the sleep
    // gives it some. The loop bound keeps a lost answer from hanging the test.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(answer.has_value());
  // Records in the test report which of the two accepted outcomes this machine produced.
  RecordProperty("outcome", answer->ping.ok ? "echo" : answer->ping.error);
  EXPECT_EQ(answer->ping.address, "127.0.0.1");
  if (answer->ping.ok) {
    EXPECT_TRUE(answer->connected);
    EXPECT_LE(answer->ping.time, 119);
  } else {
    EXPECT_FALSE(answer->connected);
    // Only the permission failure is accepted. A timeout or another error against loopback fails
    // the test.
    EXPECT_NE(answer->ping.error.find("not permitted"), std::string::npos) << answer->ping.error;
  }
}

TEST_F(RealPing, WithoutAPingTargetNothingIsSentAndTheAnswerIsNo) {
  options.settings.set(CheckInternetConnectivity_KQ::kPingTargetSetting, "");
  // The engine already started with the target from SetUp, so the changed option needs a restart,
  // and the component is created only after it.
  restartEngine();
  auto* check = engine->createObject("Connectivity")->addComponent<CheckInternetConnectivity_KQ>();
  std::optional<Answer> answer;
  check->CheckInternetConnection([&answer](bool connected, PingResult p) {
    answer = Answer{connected, std::move(p)};
  });
  step();
  ASSERT_TRUE(answer.has_value());  // answered at once, without a worker
  EXPECT_FALSE(answer->connected);
  EXPECT_FALSE(answer->ping.ok);
  EXPECT_NE(answer->ping.error.find("no ping target set"), std::string::npos) << answer->ping.error;
}
