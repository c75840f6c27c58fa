// The mixer follows the engine's audio sources: a channel per playing source, loops keep sounding
// past the clip's length, stop and destroy free the channel, the game's pause and the background
// pause both hold every channel. Runs on SDL's dummy audio driver (no sound card needed).
#include <cstdlib>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

class MixerSync : public EngineTest {
 protected:
  void SetUp() override {
    options.contentDir = fixturePath("content");
    EngineTest::SetUp();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    audio = SdlAudio::open(error);
    ASSERT_TRUE(audio) << error;
  }
  void TearDown() override {
    audio.reset();
    EngineTest::TearDown();
  }
  AudioSource* source(const std::string& name, bool loop) {
    auto* s = engine->createObject(name)->addComponent<AudioSource>();
    s->clip = engine->assets().clip("Beep");
    s->loop = loop;
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      step();
      audio->sync(*engine);
    }
  }
  std::unique_ptr<SdlAudio> audio;
};

}  // namespace

TEST_F(MixerSync, EachSourceHasItsChannelAndLoopsKeepPlaying) {
  auto* once = source("Once", false);
  auto* music = source("Music", true);
  once->play();
  music->play();
  frames(1);
  EXPECT_EQ(audio->channelsInUse(), 2);
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_EQ(audio->chunksLoaded(), 1u);  // one clip, decoded once
  frames(60);                            // one second: the half-second clip is over, the loop goes on
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(audio->channelsInUse(), 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  music->stop();
  frames(1);
  EXPECT_EQ(audio->channelsInUse(), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerSync, DestroyedAndDisabledSourcesFallSilent) {
  auto* a = source("A", true);
  auto* b = source("B", true);
  a->play();
  b->play();
  frames(1);
  ASSERT_EQ(Mix_Playing(-1), 2);
  a->gameObject()->destroy();
  b->gameObject()->setActive(false);
  frames(1);
  EXPECT_EQ(audio->channelsInUse(), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerSync, TheGamesPauseAndTheBackgroundPauseHoldEveryChannel) {
  auto* music = source("Music", true);
  music->play();
  frames(1);
  AudioSystem::current().setPaused(true);
  frames(1);
  EXPECT_EQ(Mix_Paused(-1), 1);
  AudioSystem::current().setPaused(false);
  frames(1);
  EXPECT_EQ(Mix_Paused(-1), 0);
  audio->setSuspended(true);
  EXPECT_EQ(Mix_Paused(-1), 1);
  // A sound started while in the background waits too.
  auto* click = source("Click", false);
  click->play();
  frames(1);
  EXPECT_EQ(Mix_Paused(-1), 2);
  audio->setSuspended(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(Mix_Playing(-1), 2);
}
