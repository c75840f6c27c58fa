#pragma once
// Simulates every active particle system in the frame's animation slot.
#include <cstdint>

#include "platform/scene/Engine.h"
#include "platform/ui/LiveList.h"

namespace nook {

class ParticleSystem;

// The effect component types (ParticleSystem, LineRenderer) and their system.
void registerFxTypes();
void installFxSystems(Engine& engine);

class FxSystem : public EngineSystem {
 public:
  // Returns a seed for the system's own random numbers (the run's seed and its creation order), so
  // effects are repeatable and never draw from the game's random numbers.
  uint32_t track(ParticleSystem* p);
  std::vector<ParticleSystem*> systems();
  void animate(float dt) override;

 private:
  LiveList<ParticleSystem> systems_;
  uint32_t created_ = 0;
};

}  // namespace nook
