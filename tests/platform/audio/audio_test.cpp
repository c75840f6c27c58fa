/*
 * Follows how a source's playing state changes with time, stop, deactivation, a missing clip and
 * the global pause. Each test loads the same scene, where Tap holds a half-second clip that does
 * not loop and Music is already running. The tests advance time with runFor and then read the
 * source, so the spans are chosen to land just before or just after the 0.5 s end.
 */
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {
class Audio : public EngineTest {
 protected:
  void SetUp() override {
    options.contentDir = fixturePath("content");
    EngineTest::SetUp();
    loadFixture("audio/Sounds");
  }
  AudioSource& src(const std::string& name) { return *obj(name).getComponent<AudioSource>(); }
};
}  // namespace

TEST_F(Audio, ClipsKnowTheirLength) {
  auto clip = engine->assets().clip("Beep");
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length, 0.5f);
  EXPECT_EQ(src("Tap").clip, clip);  // loaded once, shared
}

TEST_F(Audio, PlayingEndsAfterTheClipsLengthUnlessItLoops) {
  auto& tap = src("Tap");
  EXPECT_FALSE(tap.isPlaying());  // no play on start
  EXPECT_TRUE(src("Music").isPlaying());
  tap.play();
  uint64_t serial = tap.playSerial();
  runFor(0.45);
  EXPECT_TRUE(tap.isPlaying());
  runFor(0.1);
  EXPECT_FALSE(tap.isPlaying());
  EXPECT_TRUE(src("Music").isPlaying());
  runFor(2.0);
  EXPECT_TRUE(src("Music").isPlaying());

  tap.play();
  EXPECT_EQ(tap.playSerial(), serial + 1);  // the front end restarts its channel
  runFor(0.3);
  tap.play();  // from the start again
  // 0.3 + 0.45 = 0.75 s since the earlier play, so the source can still be playing only if the
  // second play restarted it.
  runFor(0.45);
  EXPECT_TRUE(tap.isPlaying());
  tap.stop();
  EXPECT_FALSE(tap.isPlaying());

  tap.play();
  SceneObject& tapObject = obj("Tap");
  tapObject.setActive(false);  // an inactive object is silent
  EXPECT_FALSE(tap.isPlaying());
  tap.play();  // and stays so: it would never reach its end
  EXPECT_FALSE(tap.isPlaying());
  tapObject.setActive(true);
  tap.setEnabled(false);
  tap.play();
  EXPECT_FALSE(tap.isPlaying());
  tap.setEnabled(true);
  tap.clip = nullptr;
  tap.play();
  EXPECT_FALSE(tap.isPlaying());
}

TEST_F(Audio, TheGlobalPauseHoldsEverySource) {
  auto& tap = src("Tap");
  auto& audio = AudioSystem::current();
  tap.play();
  runFor(0.2);
  audio.setPaused(true);
  runFor(2.0);
  EXPECT_TRUE(tap.isPlaying());
  EXPECT_NEAR(tap.time(), 0.2f, 0.02f);
  audio.setPaused(false);
  // Only unpaused time counts: 0.2 + 0.25 = 0.45 s leaves the clip running, and the next 0.1 s
  // takes it past 0.5 s.
  runFor(0.25);
  EXPECT_TRUE(tap.isPlaying());
  runFor(0.1);
  EXPECT_FALSE(tap.isPlaying());
  EXPECT_EQ(audio.sources().size(), 2u);
}
