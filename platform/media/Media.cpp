/*
 * Registers the GIF player as a component type and gives an engine its picture loading system.
 */
#include "platform/media/Media.h"

#include "platform/media/GifPlayer.h"
#include "platform/media/ImageLoading.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void registerMediaTypes() { TypeRegistry::instance().add<GifPlayer>("GifPlayer"); }

void installMediaSystems(Engine& engine) { engine.addSystem<ImageLoading>(engine); }

}  // namespace nook
