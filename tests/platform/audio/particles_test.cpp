/*
 * Checks an emitter's playing state apart from the life of the particles it has already sent out.
 * Shower shows that stop ends the playing state while live particles age, fade and shrink; Sparkle
 * shows a burst ending by itself. Both tests advance the engine and then read the particle list
 * directly.
 */
#include "platform/fx/ParticleSystem.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {
class Particles : public EngineTest {
 protected:
  void SetUp() override {
    options.contentDir = fixturePath("content");
    EngineTest::SetUp();
    loadFixture("audio/Sounds");
  }
  ParticleSystem& fx(const std::string& name) { return *obj(name).getComponent<ParticleSystem>(); }
};
}  // namespace

TEST_F(Particles, StopEndsPlayingAtOnceWhileLiveParticlesFade) {
  auto& shower = fx("Shower");
  EXPECT_TRUE(shower.isPlaying());
  runFor(1.0);
  size_t live = shower.particles().size();
  EXPECT_NEAR(static_cast<double>(live), 30.0, 2.0);  // 60 a second living 0.5 s
  for (auto& p : shower.particles()) {
    // A particle born in this frame has age 0 and may not have moved yet.
    if (p.age > 0.0f) {
      EXPECT_LT(p.position.y, 0.0f);  // falling
    }
    EXPECT_LE(p.color.a, 1.0f);
  }
  shower.stop();
  EXPECT_FALSE(shower.isPlaying());
  step();
  EXPECT_GT(shower.particles().size(), live / 2);  // still there, fading
  float oldest = 0.0f;
  for (auto& p : shower.particles()) oldest = std::max(oldest, p.age);
  auto& p = shower.particles()[0];
  // Both values fall linearly over the 0.5 s life: at age 0.25 the alpha is 0.5 and the size 7.
  // This needs the first particle to be the oldest.
  EXPECT_NEAR(p.color.a, 1.0f - oldest / 0.5f, 1e-4f);
  EXPECT_NEAR(p.size, 10.0f - 6.0f * oldest / 0.5f, 1e-3f);
  runFor(0.55);
  EXPECT_TRUE(shower.particles().empty());
  shower.play();
  EXPECT_TRUE(shower.isPlaying());

  shower.stop();
  obj("Shower").setActive(false);
  shower.play();  // an inactive emitter stays stopped
  EXPECT_FALSE(shower.isPlaying());
}

TEST_F(Particles, ABurstThatDoesNotLoopEndsByItself) {
  auto& sparkle = fx("Sparkle");
  EXPECT_FALSE(sparkle.isPlaying());
  EXPECT_TRUE(sparkle.particles().empty());
  sparkle.play();
  EXPECT_EQ(sparkle.particles().size(), 12u);
  runFor(0.25);
  EXPECT_FALSE(sparkle.isPlaying());
  EXPECT_EQ(sparkle.particles().size(), 12u);
  runFor(0.2);
  EXPECT_TRUE(sparkle.particles().empty());
}
