#include "platform/audio/AudioSystem.h"

#include <stdexcept>

#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeInfo.h"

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

void AudioSystem::animate(float) {
  if (paused_) return;
  float dt = static_cast<float>(Engine::current().time().unscaledDeltaTime);
  for (auto& s : sources_.live())
    if (s->isActiveAndEnabled()) s->advance(dt);
}

}  // namespace nook
