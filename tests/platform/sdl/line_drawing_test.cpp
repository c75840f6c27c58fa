// Line buffers: drawn at their owner's place in the drawing order, additive with a glow, and drawn
// frame after frame without allocating once their shape is set.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/fx/LineRenderer.h"
#include "platform/scene/TypeInfo.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/LineDrawing.h"
#include "tests/platform/sdl/HeadlessFrontEnd.h"

// Counts C++ allocations while `counting` is on (this test program only). GCC cannot see that the
// replaced operators pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Atomic because operator new may be called from any thread; relaxed order is enough, since only
// the total matters. Both are initialised with constants, so they are ready for allocations made
// by static constructors before main.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

namespace {
// Shared by all forms of operator new; an align of 0 means plain malloc. A request for 0 bytes
// becomes 1, as operator new must not return null for it. The size is rounded up to a multiple of
// the alignment for aligned_alloc: 100 bytes at 64 become (100 + 63) / 64 * 64 = 128.
void* counted(std::size_t n, std::size_t align = 0) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  n = n ? n : 1;
  return align ? std::aligned_alloc(align, (n + align - 1) / align * align) : std::malloc(n);
}
// The throwing forms must never return null, so failure becomes bad_alloc here. The nothrow forms
// skip this step and hand the null to the caller.
void* orThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

// Every form, so that all of them pair with free (the sanitizers check the pairs).
void* operator new(std::size_t n) { return orThrow(counted(n)); }
void* operator new[](std::size_t n) { return orThrow(counted(n)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new(std::size_t n, std::align_val_t a) { return orThrow(counted(n, static_cast<std::size_t>(a))); }
void* operator new[](std::size_t n, std::align_val_t a) { return orThrow(counted(n, static_cast<std::size_t>(a))); }
// free takes memory from both malloc and aligned_alloc, and ignores null, so every delete form can
// ignore size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

using namespace nook;
using namespace nook::test;

namespace {

const Color kBlue{0, 0, 1, 1}, kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1}, kCyan{0, 1, 1, 1}, kYellow{1, 1, 0, 1},
    kBlack{0, 0, 0, 1};

// Twenty jagged strokes of thirty points each, rewritten in place every frame, as a bolt effect does.
class Strokes : public Component {
 public:
  LineBuffer buffer;
  float phase = 0.0f;
  void fill() {
    // The shape is the same on each call, so after the first one this must not allocate; the
    // allocation test counts fill() too.
    buffer.resize(20, 30);
    for (int l = 0; l < buffer.lines(); ++l) {
      glm::vec3* p = buffer.line(l);
      // x runs from -5 to -5 + 29 / 3, about 4.67. Each stroke sits 0.1 above the one before, with
      // a sine of height 0.3 on top, so neighbouring strokes overlap.
      for (int k = 0; k < buffer.pointsPerLine(); ++k)
        p[k] = {-5.0f + k / 3.0f, std::sin(phase + l * 0.7f + k) * 0.3f + l * 0.1f, 0.0f};
    }
    // Shifts the sine, so that the next fill writes different points into the same shape.
    phase += 0.1f;
  }
  void onEnable() override {
    // Filled before it is attached, so the buffer already has its shape and points when it is
    // first drawn.
    fill();
    buffer.additive = true;
    buffer.glowColor = {0.3f, 0.3f, 1.0f, 0.5f};
    LineDrawing::current().attach(*this, buffer);
  }
  void onDisable() override { LineDrawing::current().detach(buffer); }
  void update() override { fill(); }
};

class LineDrawingTest : public HeadlessFrontEndTest {
 protected:
  void SetUp() override {
    TypeRegistry::instance().add<Strokes>("Strokes");
    options.contentDir = fixturePath("content");
    HeadlessFrontEndTest::SetUp();
  }
};

}  // namespace

TEST_F(LineDrawingTest, AdditiveGlowingLinesAreDrawnAtTheirOwnersPlaceInTheOrder) {
  loadFixture("frontend/Lines");
  frames(2);
  Picture shot = lastFrame();
  struct Region {
    const char* what;
    int x0, y0, x1, y1;
    Color colour;
  } regions[] = {
      {"the core adds red and green to the blue", 700, 238, 800, 242, kWhite},
      {"the glow adds green to the blue", 700, 223, 800, 231, kCyan},
      {"beyond the glow", 700, 200, 800, 215, kBlue},
      {"the later image covers the line", 1330, 225, 1390, 255, kYellow},
      {"a plain line covers what is under it", 1000, 835, 1100, 845, kRed},
      {"the later shade covers the plain line", 500, 835, 620, 845, kBlack},
  };
  // The share is the part of the region's pixels near the colour; 0.99 leaves room for a few stray
  // ones. Over blue (0, 0, 1), adding red and green gives white, and adding green alone gives
  // cyan.
  for (auto& r : regions) EXPECT_GE(shareNear(shot, r.x0, r.y0, r.x1, r.y1, r.colour), 0.99) << r.what;

  // Two ways to hide a line are tried: disabling the component and deactivating its object. In
  // both places the blue backdrop must come back.
  obj("Plain").getComponent<LineRenderer>()->setEnabled(false);  // a disabled line is not drawn
  obj("Glowing").setActive(false);
  frames();
  shot = lastFrame();
  EXPECT_GE(shareNear(shot, 1000, 835, 1100, 845, kBlue), 0.99);
  EXPECT_GE(shareNear(shot, 700, 223, 800, 242, kBlue), 0.99);
}

TEST_F(LineDrawingTest, TwentyPolylinesOfThirtyPointsAllocateNothingAfterTheFirstFrame) {
  SceneObject* o = engine->createObject("Bolt");
  auto* strokes = o->addComponent<Strokes>();
  frames(2);
  ASSERT_EQ(engine->system<LineDrawing>()->attached().size(), 1u);
  Picture shot = lastFrame();
  // The screen is otherwise black, so the part that is not black belongs to the strokes.
  EXPECT_GT(1.0 - shareNear(shot, 0, 300, 1920, 800, kBlack), 0.02);  // the strokes show

  SdlRenderer& renderer = frontEnd->renderer();
  const glm::mat4 m = o->localToWorld();
  strokes->fill();
  // Called directly rather than through a frame, so that only filling and drawing are counted
  // below. This call lets the buffers grow before counting starts.
  renderer.drawLineBuffer(strokes->buffer, m);  // the first frame sizes everything
  allocations = 0;
  counting = true;
  // Checks the counter itself: without a known allocation being seen, the zero at the end could
  // simply mean that nothing was counted.
  std::vector<glm::vec2> probe(static_cast<size_t>(strokes->buffer.lines()));  // the counter sees this
  // Switched off before the checks, because the test macros may allocate too.
  counting = false;
  ASSERT_GE(allocations.load(), 1);
  EXPECT_EQ(probe.size(), 20u);
  allocations = 0;
  counting = true;
  // Each round changes the points but not the shape. The count is summed over all ten, so a single
  // allocation in any of them fails the test.
  for (int frame = 0; frame < 10; ++frame) {
    strokes->fill();
    renderer.drawLineBuffer(strokes->buffer, m);
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
}
