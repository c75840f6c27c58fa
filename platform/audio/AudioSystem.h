#pragma once
// Keeps every audio source's play state in engine time and holds the global audio pause. While paused
// no source advances: what was playing stays playing and resumes where it was.
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/LiveList.h"

namespace nook {

class AudioSource;
class Settings;

// The audio component type (AudioSource) and its system.
void registerAudioTypes();
void installAudioSystems(Engine& engine);

class AudioSystem : public EngineSystem {
 public:
  static AudioSystem& current();  // of the running engine

  void setPaused(bool p) { paused_ = p; }
  bool paused() const { return paused_; }
  // Every live source (active or not), for the front end.
  std::vector<AudioSource*> sources();
  // What the mixer plays a source at: its own volume times its group's (music or effects), none when
  // muted; both from the settings of the parents' corner.
  static float outputVolume(const AudioSource& s, const Settings& settings);

  void track(AudioSource* s);
  void animate(float dt) override;

 private:
  bool paused_ = false;
  LiveList<AudioSource> sources_;
};

}  // namespace nook
