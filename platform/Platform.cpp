#include "platform/Platform.h"

#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/LineDrawing.h"
#include "platform/services/Screen.h"
#include "platform/services/Toasts.h"

namespace nook {

void registerPlatformTypes() {
  // Each engine subsystem adds its component types here.
}

void installPlatformSystems(Engine& engine) {
  // Each engine subsystem adds its frame-loop system here.
  engine.addSystem<Device>(engine);
  engine.addSystem<Toasts>(engine);
  engine.addSystem<Screen>(engine);
  engine.addSystem<LineDrawing>();
}

}  // namespace nook
