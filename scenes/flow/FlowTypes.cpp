/*
 * Adds the splash, menu, scene loading and heart components to the shared type registry. Each
 * registered name is a string of its own, so renaming a class in code leaves the name it is
 * registered under unchanged.
 */
#include "scenes/flow/FlowTypes.h"

#include "platform/scene/TypeInfo.h"
#include "scenes/flow/HeartClickedScript.h"
#include "scenes/flow/HeartCounter.h"
#include "scenes/flow/LoadNewScene.h"
#include "scenes/flow/MainMenu.h"
#include "scenes/flow/MainMenuLips.h"
#include "scenes/flow/SceneButtonGate.h"
#include "scenes/flow/Splash.h"
#include "scenes/flow/UiController.h"

namespace nook {

void registerFlowTypes() {
  auto& r = TypeRegistry::instance();
  r.add<Splash>("Splash");
  r.add<MainMenu>("MainMenu");
  r.add<MainMenuLips>("MainMenuLips");
  r.add<LoadNewScene>("LoadNewScene");
  r.add<UiController>("UiController");
  r.add<HeartClickedScript>("HeartClickedScript");
  r.add<SceneButtonGate>("SceneButtonGate");
  r.add<HeartCounter>("HeartCounter");
}

}  // namespace nook
