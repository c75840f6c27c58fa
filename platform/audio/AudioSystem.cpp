/*
 * Registers the audio source type and keeps the clocks of its instances running. Each source hands
 * itself to track when it awakes, and animate then steps the active ones unless the pause flag is
 * set. outputVolume uses none of that state and works from its arguments alone.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/audio/AudioSource.h"
#include "platform/base/Settings.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/FamilySettings.h"

namespace nook {

void registerAudioTypes() { TypeRegistry::instance().add<AudioSource>("AudioSource"); }
void installAudioSystems(Engine& engine) { engine.addSystem<AudioSystem>(); }

AudioSystem& AudioSystem::current() {
  auto* s = Engine::current().system<AudioSystem>();
  if (!s) throw std::logic_error("no audio system in this engine");
  return *s;
}

std::vector<AudioSource*> AudioSystem::sources() { return sources_.pointers(); }
void AudioSystem::track(AudioSource* s) { sources_.add(s); }

float AudioSystem::outputVolume(const AudioSource& s, const Settings& settings) {
  if (settings.getBool(family::kMute, false)) return 0.0f;
  double group = settings.getDouble(s.music ? family::kMusicVolume : family::kEffectsVolume, 1.0);
  // Each factor is clamped before the product, so a source at 1.5 in a group at 0.5 gives 0.5, not
  // 0.75.
  return std::clamp(s.volume, 0.0f, 1.0f) * static_cast<float>(std::clamp(group, 0.0, 1.0));
}

void AudioSystem::animate(float) {
  if (paused_) return;
  float dt = static_cast<float>(Engine::current().time().unscaledDeltaTime);
  sources_.forEach([&](AudioSource& s) {
    if (s.isActiveAndEnabled()) s.advance(dt);
  });
}

}  // namespace nook
