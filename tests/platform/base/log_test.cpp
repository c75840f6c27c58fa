/*
 * Checks that captured log lines are found by their whole text, optionally by level, and counted,
 * after clearing what was captured before.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"

using namespace nook;

TEST(Log, CapturesExactLinesByLevel) {
  log::clearCaptured();
  log::info("Show Ad : False");
  log::error("boom");
  EXPECT_TRUE(log::contains("Show Ad : False"));
  EXPECT_TRUE(log::contains(LogLevel::Error, "boom"));
  EXPECT_FALSE(log::contains(LogLevel::Info, "boom"));
  EXPECT_FALSE(log::contains("Show Ad :"));
  EXPECT_EQ(log::count("boom"), 1u);
}
