// Toasts queue one after another, each for its duration, and every one is kept for tests.
#include "platform/services/Toasts.h"
#include "tests/support/TestEngine.h"

using namespace nook;

class ToastsTest : public test::EngineTest {};

TEST_F(ToastsTest, ToastsQueueAndLastTheirDuration) {
  auto& toasts = Toasts::current();
  step();
  toasts.show("Video not available", true);
  toasts.show("Try again later", false);
  ASSERT_EQ(toasts.shown().size(), 2u);
  // The flag passed to show picks the duration: 3.5 s for true, 2.0 s for false.
  EXPECT_DOUBLE_EQ(toasts.shown()[0].duration, 3.5);
  EXPECT_DOUBLE_EQ(toasts.shown()[1].duration, 2.0);
  EXPECT_DOUBLE_EQ(toasts.shown()[1].start, toasts.shown()[0].end());
  EXPECT_TRUE(log::contains(LogLevel::Info, "toast: Video not available"));

  struct At {
    double seconds;
    const char* visible;  // nullptr: none
  };
  // The second toast runs from 3.5 s to 5.5 s, so the later samples sit 0.1 s either side of each
  // change. That margin leaves room for a clock that moves in whole frames.
  const At timeline[] = {{1.0, "Video not available"},
                         {3.4, "Video not available"},
                         {3.6, "Try again later"},
                         {5.4, "Try again later"},
                         {5.6, nullptr}};
  double start = engine->time().unscaledTime - engine->options().frameTime;  // the frame they were shown in
  // The entries must be in rising order of time, because the clock is only ever stepped forward.
  for (auto& at : timeline) {
    while (engine->time().unscaledTime < start + at.seconds) step();
    const Toast* t = toasts.visible();
    if (at.visible) {
      // Ends the test before a null toast could be dereferenced.
      ASSERT_NE(t, nullptr) << at.seconds;
      EXPECT_EQ(t->text, at.visible) << at.seconds;
    } else {
      EXPECT_EQ(t, nullptr) << at.seconds;
    }
  }
}
