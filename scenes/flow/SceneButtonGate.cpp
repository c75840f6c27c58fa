/*
 * Asks the scene loader once, at start, whether the scene named by the neighbouring LoadNewScene
 * exists, and sets the button's state and the image's tint from the answer.
 */
#include "scenes/flow/SceneButtonGate.h"

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/flow/LoadNewScene.h"

namespace nook {

void SceneButtonGate::start() {
  auto* load = object().getComponent<LoadNewScene>();
  auto* button = object().getComponent<Button>();
  if (!load || !button) {
    log::error("SceneButtonGate on \"" + object().path() + "\" needs a LoadNewScene and a Button");
    return;
  }
  const bool available = Engine::current().loader().sceneExists(load->SceneName);
  // Written in both cases, so a button that was set not interactable is switched on when its scene
  // exists.
  button->interactable = available;
  // Greyed out, so the player sees it does nothing yet.
  if (!available)
    if (auto* image = object().getComponent<Image>()) image->color = Color{0.55f, 0.55f, 0.55f, 0.8f};
}

void SceneButtonGate::describe(TypeBuilder<SceneButtonGate>&) {}

}  // namespace nook
