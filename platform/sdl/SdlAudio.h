#pragma once
// Sound through SDL_mixer: each playing AudioSource gets a channel of its own; clips are decoded
// once and kept. The front end suspends everything while the window is in the background.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "platform/scene/Handle.h"

namespace nook {

class Engine;
class AudioSource;

class SdlAudio {
 public:
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the default audio device; null and an error when there is none.
  static std::unique_ptr<SdlAudio> open(std::string& error);

  // Makes the mixer match the engine's audio sources (starts, stops, pauses). Once per frame.
  void sync(Engine& engine);
  // Window in the background: every channel paused, whatever the game asks.
  void setSuspended(bool suspended);
  bool suspended() const { return suspended_; }

  Mix_Chunk* chunk(const std::string& path);  // null when unreadable (reported once)
  int channelsInUse() const;
  int channelOf(const AudioSource& s) const;  // the mixer channel the source sounds on, -1 when none
  size_t chunksLoaded() const { return chunks_.size(); }

 private:
  SdlAudio() = default;
  struct Playing;
  int freeChannel(const void* source);
  void release(std::map<const AudioSource*, Playing>::iterator it);
  void applyPause();
  void holdChannel(int channel);
  void holdChannels();

  std::map<std::string, Mix_Chunk*> chunks_;
  bool suspended_ = false;
  bool gamePaused_ = false;
  int channels_ = 0;
  struct Playing {
    Handle<AudioSource> source;
    int channel = -1;
    uint64_t serial = 0;
    std::string path;
    bool seen = false;
  };
  std::map<const AudioSource*, Playing> playing_;
  std::map<int, const void*> owners_;  // channel -> source
};

}  // namespace nook
