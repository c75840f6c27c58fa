#pragma once
// UI, animation, audio and particles: their component types and frame-loop systems.
namespace nook {
class Engine;
void registerPresentationTypes();
void installPresentationSystems(Engine& engine);
}  // namespace nook
