#pragma once
// The engine's own component types and frame-loop systems, registered for every run.
namespace nook {
class Engine;
void registerPlatformTypes();
void installPlatformSystems(Engine& engine);
}  // namespace nook
