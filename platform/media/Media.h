#pragma once
// Pictures from outside the content: the image checks, the run's picture loading (ImageLoading) and
// the GIF player component.
namespace nook {
class Engine;
void registerMediaTypes();
void installMediaSystems(Engine& engine);
}  // namespace nook
