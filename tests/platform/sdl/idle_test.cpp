// A still window sleeps until the next timer of the engine is due, so a delayed start from a still
// screen comes on time. The window's loop is played on the engine's clock: after a frame that
// showed nothing new it sleeps stillSleep() and runs a frame of that length.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/anim/Tween.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Image.h"
#include "tests/platform/sdl/HeadlessFrontEnd.h"

using namespace nook;
using namespace nook::test;

namespace {

class Waiter : public Component {
 public:
  double firedAt = -1.0;  // unscaled clock
  void Go() { firedAt = Engine::current().time().unscaledTime; }
  Routine Scaled(float seconds) {
    co_await WaitForSeconds{seconds};
    Go();
  }
  Routine Realtime(float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    Go();
  }
  static void describe(TypeBuilder<Waiter>& t) { t.op("Go", &Waiter::Go); }
};

class Idle : public HeadlessFrontEndTest {
 protected:
  void SetUp() override {
    TypeRegistry::instance().add<Waiter>("IdleWaiter");
    HeadlessFrontEndTest::SetUp();
    patch = engine->createObject("Patch");
    patch->setSize({2.0f, 2.0f});
    patch->addComponent<Image>()->color = {1, 0, 0, 1};
    waiter = patch->addComponent<Waiter>();
    frames(3);
    ASSERT_FALSE(frontEnd->renderer().lastPresentDrew()) << "the screen should be still";
  }
  // Sleeps and frames as the window does until `fired`, at most `limit` seconds; the longest sleep.
  double sleepUntil(const std::function<bool()>& fired, double limit = 2.0) {
    double longest = 0.0, start = engine->time().unscaledTime;
    while (!fired() && engine->time().unscaledTime - start < limit) {
      double sleep = frontEnd->stillSleep();
      longest = std::max(longest, sleep);
      frontEnd->frame(std::max(sleep, 0.001));  // the window's shortest frame
    }
    return longest;
  }

  SceneObject* patch = nullptr;
  Waiter* waiter = nullptr;
};

}  // namespace

TEST_F(Idle, AStillScreenWakesWhenTheNextTimerIsDueNotLater) {
  struct Case {
    const char* what;
    double timeScale;
    double due;  // unscaled seconds after arming
    std::function<void(Waiter&)> arm;
    bool afterFirst = false;  // the time is that of the second call
  } cases[] = {
      {"a delayed call", 1.0, 0.25, [](Waiter& w) { w.invoke("Go", 0.25f); }},
      {"a delayed call at half speed", 0.5, 0.5, [](Waiter& w) { w.invoke("Go", 0.25f); }},
      {"a routine waiting for seconds", 1.0, 0.37, [](Waiter& w) { w.startCoroutine(w.Scaled(0.37f), "Scaled"); }},
      {"a routine waiting for real seconds, time stopped", 0.0, 0.3,
       [](Waiter& w) { w.startCoroutine(w.Realtime(0.3f), "Realtime"); }},
      {"a repeating call", 1.0, 0.18, [](Waiter& w) { w.invokeRepeating("Go", 0.05f, 0.13f); }, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine->setTimeScale(c.timeScale);
    waiter->firedAt = -1.0;
    double armed = engine->time().unscaledTime;
    c.arm(*waiter);
    if (c.afterFirst) {
      sleepUntil([&] { return waiter->firedAt >= 0.0; });
      waiter->firedAt = -1.0;
    }
    double longest = sleepUntil([&] { return waiter->firedAt >= 0.0; });
    ASSERT_GE(waiter->firedAt, 0.0);
    EXPECT_NEAR(waiter->firedAt - armed, c.due, 1e-6);
    EXPECT_LE(longest, 0.1 + 1e-9);  // still looking in now and then
    waiter->cancelInvoke();
    waiter->stopAllCoroutines();
    engine->setTimeScale(1.0);
    frames(2);
  }
}

TEST_F(Idle, ATweenBeginsWhenItsDelayIsOverAndRunsWithoutSleeps) {
  TweenOptions options;
  options.delay = 0.35f;
  double armed = engine->time().unscaledTime, done = -1.0;
  options.then = [&] { done = engine->time().unscaledTime; };
  TweenSystem::current().alpha(*patch, 0.5f, 0.2f, options);
  sleepUntil([&] { return done >= 0.0; });
  // Woken at the end of the delay, then a frame at a time (the shortest here) until it ends.
  EXPECT_NEAR(done - armed, 0.55, 0.0015);
  EXPECT_FLOAT_EQ(patch->getComponent<Image>()->color.a, 0.5f);
}

TEST_F(Idle, WithNothingWaitingTheScreenLooksInEveryTenthOfASecond) {
  EXPECT_DOUBLE_EQ(frontEnd->stillSleep(), 0.1);
  waiter->invoke("Go", 5.0f);
  EXPECT_DOUBLE_EQ(frontEnd->stillSleep(), 0.1);
  waiter->cancelInvoke();
  engine->setTimeScale(0.0);  // scaled waits never come while time stands still
  waiter->startCoroutine(waiter->Scaled(0.01f), "Scaled");
  EXPECT_DOUBLE_EQ(frontEnd->stillSleep(), 0.1);
  engine->setTimeScale(1.0);
  EXPECT_NEAR(frontEnd->stillSleep(), 0.01, 1e-6);
}
