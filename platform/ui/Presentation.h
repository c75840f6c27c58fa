#pragma once
// The UI: its component types (images, texts, buttons, lists, masks, canvases) and its system.
namespace nook {
class Engine;
void registerPresentationTypes();
void installPresentationSystems(Engine& engine);
}  // namespace nook
