#pragma once
// A sound player on an object. Its state is kept in engine time (unscaled, so a time-scale change
// doesn't stretch sounds): playing stays true until the clip's length has passed, unless it loops.
// The front end mirrors each source (clip, playing, loop, volume, playSerial) onto a mixer channel.
#include <cstdint>
#include <memory>

#include "platform/scene/Component.h"

namespace nook {

struct AudioClipAsset;
using AudioClipRef = std::shared_ptr<const AudioClipAsset>;
template <class T>
class TypeBuilder;

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  bool loop = false;
  bool playOnAwake = true;  // plays whenever the component becomes active and enabled
  float volume = 1.0f;
  bool music = false;  // plays at the music volume of the parents' corner; other sources at the effects'

  void play();  // from the start; nothing without a clip or while not active and enabled
  void stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }  // seconds into the clip
  // Grows with every play(), so the front end can tell a restart from a sound still running.
  uint64_t playSerial() const { return serial_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override { stop(); }
  void advance(float dt);  // by the audio system

  static void describe(TypeBuilder<AudioSource>& t);

 private:
  bool playing_ = false;
  float time_ = 0.0f;
  uint64_t serial_ = 0;
};

}  // namespace nook
