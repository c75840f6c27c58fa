// The window's frames are paced by measured time: however fast a frame is drawn and presented (a
// renderer that claims vsync and does not wait presents at once), no more frames begin in a second
// than the display shows, and waking late does not slow the cadence down. Played on a clock of the
// test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/FramePacer.h"

using namespace nook;

namespace {

struct PacedRun {
  int drawnInBusiestSecond = 0;
  int drawn = 0;
};

// Plays `seconds` of the window's loop: wait for the pacer (waking `late` seconds after the time
// asked, by a pattern), begin, spend `cost`, end (drawing every `drawEvery`-th frame).
PacedRun play(double cost, std::vector<double> late, int drawEvery, double seconds = 10.0) {
  FramePacer pacer;
  double now = 0.0;
  std::vector<double> drawnAt;
  for (size_t i = 0; now < seconds; ++i) {
    if (pacer.earliest() > now) now = pacer.earliest() + late[i % late.size()];
    pacer.began(now);
    now += cost;
    const bool drew = i % static_cast<size_t>(drawEvery) == 0;
    pacer.ended(drew);
    if (drew) drawnAt.push_back(pacer.lastBegan());
  }
  PacedRun r;
  r.drawn = static_cast<int>(drawnAt.size());
  for (size_t a = 0, b = 0; a < drawnAt.size(); ++a) {
    while (b < drawnAt.size() && drawnAt[b] < drawnAt[a] + 1.0) ++b;
    r.drawnInBusiestSecond = std::max(r.drawnInBusiestSecond, static_cast<int>(b - a));
  }
  return r;
}

}  // namespace

TEST(FramePacer, NoSecondHoldsMoreFramesThanTheDisplayShowsAndLateWakingKeepsTheRate) {
  struct Case {
    const char* what;
    double cost;  // seconds a frame takes, present included
    std::vector<double> late;
    int drawEvery;
    int fewest;  // drawn frames over the 10 s
  } cases[] = {
      {"a present that returns at once", 0.0, {0.0}, 1, 599},
      {"a cheap frame", 0.0015, {0.0}, 1, 599},
      {"waking up to 2 ms late", 0.002, {0.0, 0.002, 0.0005, 0.0015}, 1, 595},
      {"undrawn frames between", 0.001, {0.0}, 3, 199},
      {"a frame longer than a period", 0.025, {0.0}, 1, 390},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    PacedRun r = play(c.cost, c.late, c.drawEvery);
    EXPECT_LE(r.drawnInBusiestSecond, 61);
    EXPECT_GE(r.drawn, c.fewest);
  }
}

TEST(FramePacer, AFrameThatDrewNothingHoldsNoOneBack) {
  FramePacer pacer;
  EXPECT_LT(pacer.earliest(), 0.0) << "before any frame drew, the next may begin at once";
  pacer.began(1.0);
  pacer.ended(true);
  EXPECT_DOUBLE_EQ(pacer.earliest(), 1.0 + pacer.period());
  pacer.began(1.5);  // a still screen woken by input
  pacer.ended(false);
  EXPECT_DOUBLE_EQ(pacer.earliest(), 1.0 + pacer.period()) << "long past: the next frame begins at once";
  pacer.began(1.5);
  pacer.ended(true);
  EXPECT_DOUBLE_EQ(pacer.earliest(), 1.5 + pacer.period()) << "the cadence starts afresh after a pause";
}
