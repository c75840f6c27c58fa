/*
 * Checks and loads the scene named by a button. UiController shares both helpers, so its home
 * button treats an empty name the same way.
 */
#include "scenes/flow/LoadNewScene.h"

#include "platform/base/Log.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "scenes/flow/SceneButtonGate.h"

namespace nook {

void checkSceneName(const std::string& sceneName, ComponentCheck& check, bool mayBeMissing) {
  // An empty name is a problem even with mayBeMissing set; that flag only waives the test that the
  // scene exists.
  if (sceneName.empty())
    check.problem("SceneName", "no scene named: the button would load nothing");
  else if (!mayBeMissing && !check.sceneExists(sceneName))
    check.problem("SceneName", "no scene \"" + sceneName + "\" (content/scenes/" + sceneName + ".json)");
}

void loadNamedScene(const Component& button, const std::string& sceneName) {
  if (sceneName.empty()) {
    log::error(button.typeName() + " on \"" + button.gameObject()->path() + "\": no SceneName: the button loads nothing");
    return;
  }
  Engine::current().loadScene(sceneName);
}

// A name with no scene behind it is reported by the engine when it tries to load it.
void LoadNewScene::LoadScene() { loadNamedScene(*this, SceneName); }

void LoadNewScene::describe(TypeBuilder<LoadNewScene>& t) {
  t.field("SceneName", &LoadNewScene::SceneName)
      .op("LoadScene", &LoadNewScene::LoadScene)
      .check([](const LoadNewScene& l, ComponentCheck& c) {
        // A SceneButtonGate on the same object lets the name point to a scene that doesn't exist
        // yet.
        checkSceneName(l.SceneName, c, l.gameObject()->getComponent<SceneButtonGate>() != nullptr);
      });
}

}  // namespace nook
