/*
 * Keeps SDL_mixer's channels in step with the engine's audio sources. Each sync marks the sources
 * that should sound, gives new ones a channel, restarts those whose play serial or clip changed,
 * and releases the rest. playing_ holds what was last started for a source, and owners_ which
 * channels are taken; the two change together. The window and the game can each ask for a pause,
 * and sound resumes only when neither does.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include "platform/base/Log.h"
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Engine.h"

namespace nook {

// The order matters: channels stop before their chunks are freed, and chunks are freed before the
// mixer closes. Failed loads are null entries in the cache.
SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
  playing_.clear();
  for (auto& [path, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlAudio> SdlAudio::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("cannot open the audio device: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Created only once the device is open, since the destructor closes it; the failures above undo
  // their own steps instead.
  std::unique_ptr<SdlAudio> a(new SdlAudio());
  a->channels_ = Mix_AllocateChannels(32);
  return a;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) log::error("cannot load the sound " + path + ": " + Mix_GetError());
  // A failed load is stored as null as well, so it is neither tried nor reported again.
  chunks_[path] = c;
  return c;
}

void SdlAudio::setSuspended(bool suspended) {
  suspended_ = suspended;
  applyPause();
}

void SdlAudio::applyPause() {
  // If the window comes back while the game is paused, gamePaused_ still holds the channels.
  if (suspended_ || gamePaused_)
    holdChannels();
  else
    Mix_Resume(-1);
}

// SDL_mixer stamps a paused channel with SDL_GetTicks() and reads a stamp of 0 as "not paused", so a
// pause made in SDL's first millisecond is lost; it also marks only the channels playing right then.
// Every channel that sounds is held here, and a lost stamp is made again once the clock has moved.
void SdlAudio::holdChannel(int channel) {
  if (!Mix_Playing(channel) || Mix_Paused(channel)) return;
  Mix_Pause(channel);
  if (Mix_Paused(channel)) return;
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  Mix_Pause(channel);
}

void SdlAudio::holdChannels() {
  for (int ch = 0; ch < channels_; ++ch) holdChannel(ch);
}

int SdlAudio::channelsInUse() const { return static_cast<int>(owners_.size()); }

// Takes the lowest channel without an owner. A source keeps its channel until release, even if its
// sound has ended.
int SdlAudio::freeChannel(const void* source) {
  for (int ch = 0; ch < channels_; ++ch)
    if (!owners_.count(ch)) {
      owners_[ch] = source;
      return ch;
    }
  // With all 32 taken, the mixer grows to 64 and the second search finds channel 32.
  channels_ = Mix_AllocateChannels(channels_ * 2);
  return freeChannel(source);
}

// Erases the entry, so `it` must not be used afterwards.
void SdlAudio::release(std::map<const AudioSource*, Playing>::iterator it) {
  if (it->second.channel >= 0) {
    Mix_HaltChannel(it->second.channel);
    owners_.erase(it->second.channel);
  }
  playing_.erase(it);
}

int SdlAudio::channelOf(const AudioSource& s) const {
  auto it = playing_.find(&s);
  return it == playing_.end() ? -1 : it->second.channel;
}

void SdlAudio::sync(Engine& engine) {
  auto* system = engine.system<AudioSystem>();
  bool paused = system && system->paused();
  if (paused != gamePaused_) {
    gamePaused_ = paused;
    applyPause();
  }
  // Repeated each frame while paused, to catch a channel that sounds despite the earlier pause.
  if (suspended_ || gamePaused_) holdChannels();
  // Entries still unmarked after the loop are released at the end; without an audio system that is
  // all of them.
  for (auto& [key, p] : playing_) p.seen = false;
  if (system) {
    for (AudioSource* s : system->sources()) {
      auto it = playing_.find(s);
      // An address reused by a new source is a new source.
      if (it != playing_.end() && it->second.source.get() != s) {
        release(it);
        it = playing_.end();
      }
      bool wanted = s->isPlaying() && s->clip && !s->isDestroyed();
      if (!wanted) {
        if (it != playing_.end()) release(it);
        continue;
      }
      if (it == playing_.end()) {
        Playing p;
        p.source = Handle<AudioSource>(s);
        it = playing_.emplace(s, p).first;
      }
      Playing& p = it->second;
      p.seen = true;
      if (p.channel < 0) p.channel = freeChannel(s);
      // Set every frame, so changed settings are heard at once: an output volume of 0.5 gives 64
      // of 128.
      Mix_Volume(p.channel, static_cast<int>(std::lround(AudioSystem::outputVolume(*s, engine.settings()) *
                                                         MIX_MAX_VOLUME)));
      // A new entry has an empty path and so differs from a clip that has one. Playing the same
      // clip again changes only the serial.
      if (p.serial != s->playSerial() || p.path != s->clip->path) {
        // Noted before loading, so a sound that fails is not started again every frame.
        p.serial = s->playSerial();
        p.path = s->clip->path;
        if (Mix_Chunk* c = chunk(p.path)) {
          if (Mix_PlayChannel(p.channel, c, s->loop ? -1 : 0) < 0)
            log::warn("cannot play " + p.path + ": " + Mix_GetError());
          else
            log::debug("sound: " + s->clip->name + " on channel " + std::to_string(p.channel) +
                       (s->loop ? " (looping)" : ""));
          // A sound started during a pause would otherwise be heard.
          if (suspended_ || gamePaused_) holdChannel(p.channel);
        }
      }
    }
  }
  // Sources that went away stop sounding.
  for (auto it = playing_.begin(); it != playing_.end();) {
    if (!it->second.seen) {
      // Fetched first, because release erases the entry `it` points to.
      auto next = std::next(it);
      release(it);
      it = next;
    } else {
      ++it;
    }
  }
}
}  // namespace nook
