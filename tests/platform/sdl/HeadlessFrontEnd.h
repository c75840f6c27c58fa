#pragma once
// A test engine drawn by the headless front end (software renderer, no window, no sound).
#include <memory>

#include "platform/scene/Types.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/services/Screen.h"
#include "tests/support/TestEngine.h"

namespace nook::test {

class HeadlessFrontEndTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frontEnd = std::make_unique<FrontEnd>(*engine, FrontEndOptions{});
    ASSERT_TRUE(frontEnd->ok()) << frontEnd->error();
  }
  void TearDown() override {
    frontEnd.reset();
    EngineTest::TearDown();
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) frontEnd->frame(engine->options().frameTime);
  }
  Picture lastFrame() {
    Picture image;
    std::string error;
    EXPECT_TRUE(frontEnd->lastFrame(image, error)) << error;
    return image;
  }

  std::unique_ptr<FrontEnd> frontEnd;
};

// Every pixel of a rectangle (screen pixels, top-left origin) within `tolerance` of a colour, as a
// share of the rectangle (1 = all of it).
inline double shareNear(const Picture& image, int x0, int y0, int x1, int y1, Color want,
                        float tolerance = 0.08f) {
  int near = 0, all = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Color c = image.pixel(x, y);
      ++all;
      if (std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
          std::abs(c.b - want.b) <= tolerance)
        ++near;
    }
  return all ? static_cast<double>(near) / all : 0.0;
}

}  // namespace nook::test
