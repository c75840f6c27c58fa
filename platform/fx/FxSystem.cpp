/*
 * Keeps a live list of particle emitters, which enrol through track(), and steps the active ones
 * by dt on each animate() call.
 */
#include "platform/fx/FxSystem.h"

#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void registerFxTypes() {
  auto& r = TypeRegistry::instance();
  r.add<ParticleSystem>("ParticleSystem");
  r.add<LineRenderer>("LineRenderer");
}
void installFxSystems(Engine& engine) { engine.addSystem<FxSystem>(); }

uint32_t FxSystem::track(ParticleSystem* p) {
  systems_.add(p);
  // With run seed 0 the first two emitters get 1 and 2, so the count alone tells them apart.
  return Engine::current().options().seed * 2654435761u + ++created_;
}

std::vector<ParticleSystem*> FxSystem::systems() { return systems_.pointers(); }

void FxSystem::animate(float dt) {
  Engine& e = Engine::current();
  systems_.forEach([&](ParticleSystem& p) {
    if (p.isActiveAndEnabled()) e.guarded(p, "particles", [&] { p.simulate(dt); });
  });
}

}  // namespace nook
