#include "platform/Platform.h"

#include "platform/ads/AdScreen.h"
#include "platform/anim/AnimSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/fx/FxSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/media/Media.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/LineDrawing.h"
#include "platform/services/ParentalGate.h"
#include "platform/services/Screen.h"
#include "platform/services/Toasts.h"
#include "platform/store/RoomSaves.h"
#include "platform/ui/Presentation.h"

namespace nook {

void registerPlatformTypes() {
  // Each engine subsystem adds its component types here; they stay for the whole process.
  TypeRegistry::Permanent permanent;
  registerPhysicsTypes();
  registerPresentationTypes();
  registerAnimTypes();
  registerAudioTypes();
  registerFxTypes();
  registerMediaTypes();
  TypeRegistry::instance().add<ParentalGatePanel>("ParentalGatePanel");
  TypeRegistry::instance().add<RoomKeeper>("RoomKeeper");
}

void installPlatformSystems(Engine& engine) {
  // Each engine subsystem adds its frame-loop system here.
  engine.addSystem<Device>(engine);
  engine.addSystem<Toasts>(engine);
  engine.addSystem<Screen>(engine);
  engine.addSystem<LineDrawing>();
  installMediaSystems(engine);
  installPhysicsSystems(engine);
  installInputSystems(engine);
  engine.addSystem<ParentalGate>(engine);  // after the input, whose events it takes while it asks
  engine.addSystem<AdScreen>(engine);      // takes the input while an ad card is up
  engine.addSystem<RoomSaves>(engine);     // rooms kept as left, when the parents' corner says so
  // Inside the animation slot: scroll inertia, animators and clips, tweens, particles, audio state.
  installPresentationSystems(engine);
  installAnimSystems(engine);
  installFxSystems(engine);
  installAudioSystems(engine);
}

}  // namespace nook
