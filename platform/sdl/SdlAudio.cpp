#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace nook {

SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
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
  std::unique_ptr<SdlAudio> a(new SdlAudio());
  a->channels_ = Mix_AllocateChannels(32);
  return a;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) log::error("cannot load the sound " + path + ": " + Mix_GetError());
  chunks_[path] = c;
  return c;
}

void SdlAudio::setSuspended(bool suspended) {
  suspended_ = suspended;
  applyPause();
}

void SdlAudio::applyPause() {
  if (suspended_ || gamePaused_) Mix_Pause(-1);
  else Mix_Resume(-1);
}

int SdlAudio::channelsInUse() const { return static_cast<int>(owners_.size()); }

int SdlAudio::channelFor(const void* source) {
  auto it = playing_.find(source);
  if (it != playing_.end() && it->second.channel >= 0) return it->second.channel;
  for (int ch = 0; ch < channels_; ++ch)
    if (!owners_.count(ch)) {
      owners_[ch] = source;
      return ch;
    }
  channels_ = Mix_AllocateChannels(channels_ * 2);
  return channelFor(source);
}

void SdlAudio::sync(Engine& engine) { (void)engine; }

}  // namespace nook
