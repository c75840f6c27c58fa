#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void AudioSource::awake() {
  if (auto* s = Engine::current().system<AudioSystem>()) s->track(this);
}

void AudioSource::onEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::play() {
  // An inactive or disabled source never advances, so it would read as playing (and sound in the
  // front end) for ever: it stays silent instead.
  if (!clip || !isActiveAndEnabled()) {
    playing_ = false;
    return;
  }
  playing_ = true;
  time_ = 0.0f;
  ++serial_;
}

void AudioSource::stop() {
  playing_ = false;
  time_ = 0.0f;
}

void AudioSource::advance(float dt) {
  if (!playing_) return;
  if (!clip) {
    stop();
    return;
  }
  time_ += dt;
  float len = clip->length;
  if (time_ < len) return;
  if (loop && len > 0.0f)
    time_ = std::fmod(time_, len);
  else
    stop();
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("volume", &AudioSource::volume)
      .field("music", &AudioSource::music);
  t.op("Play", &AudioSource::play).op("Stop", &AudioSource::stop);
}

}  // namespace nook
