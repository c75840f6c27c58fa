#include "platform/Platform.h"

#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Presentation.h"

namespace nook {

void registerPlatformTypes() {
  // Each engine subsystem adds its component types here.
  registerPresentationTypes();
}

void installPlatformSystems(Engine& engine) {
  // Each engine subsystem adds its frame-loop system here.
  installPresentationSystems(engine);
}

}  // namespace nook
