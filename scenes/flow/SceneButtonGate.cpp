#include "scenes/flow/SceneButtonGate.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "scenes/flow/LoadNewScene.h"

namespace nook {

void SceneButtonGate::start() {
  auto* load = object().getComponent<LoadNewScene>();
  auto* button = object().getComponent<Button>();
  if (!load || !button) {
    log::error("SceneButtonGate on \"" + object().path() + "\" needs a LoadNewScene and a Button");
    return;
  }
  button->interactable = Engine::current().loader().sceneExists(load->SceneName);
}

void SceneButtonGate::describe(TypeBuilder<SceneButtonGate>&) {}

}  // namespace nook
