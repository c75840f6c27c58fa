// The mixer follows the engine's audio sources: a channel per playing source, loops keep sounding
// past the clip's length, stop and destroy free the channel, the game's pause and the background
// pause both hold every channel. Runs on SDL's dummy audio driver (no sound card needed).
#include <SDL.h>

#include <cstdlib>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Settings.h"
#include "platform/services/FamilySettings.h"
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
    // Start SDL's clock afresh, as a first run does, whatever ran before in this process: the mixer
    // stamps a pause with SDL_GetTicks(), which reads 0 for the first millisecond.
    SDL_Quit();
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
  // A sound started while the game is paused waits as well.
  auto* pop = source("Pop", false);
  pop->play();
  frames(1);
  EXPECT_EQ(Mix_Paused(-1), 2);
  AudioSystem::current().setPaused(false);
  frames(1);
  EXPECT_EQ(Mix_Paused(-1), 0);
  pop->stop();
  frames(1);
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

TEST_F(MixerSync, MusicAndEffectsPlayAtTheirOwnVolumesAndMuteSilencesBoth) {
  auto* music = source("Music", true);
  music->music = true;
  music->volume = 0.5f;
  auto* effect = source("Effect", true);
  music->play();
  effect->play();
  struct Case {
    double music, effects;
    bool mute;
    int musicVolume, effectVolume;  // of the mixer's channels, out of MIX_MAX_VOLUME (128)
  };
  const Case cases[] = {
      {1.0, 1.0, false, 64, 128},
      {0.4, 1.0, false, 26, 128},  // 0.5 x 0.4 x 128 = 25.6
      {1.0, 0.3, false, 64, 38},   // 0.3 x 128 = 38.4
      {1.0, 1.0, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.music << " " << c.effects << " " << c.mute);
    engine->settings().set(family::kMusicVolume, c.music);
    engine->settings().set(family::kEffectsVolume, c.effects);
    engine->settings().set(family::kMute, c.mute);
    frames(1);
    ASSERT_GE(audio->channelOf(*music), 0);
    ASSERT_GE(audio->channelOf(*effect), 0);
    EXPECT_EQ(Mix_Volume(audio->channelOf(*music), -1), c.musicVolume);
    EXPECT_EQ(Mix_Volume(audio->channelOf(*effect), -1), c.effectVolume);
  }
}
