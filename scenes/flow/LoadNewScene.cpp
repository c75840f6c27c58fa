#include "scenes/flow/LoadNewScene.h"

#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

// A name with no scene behind it is reported by the engine when it tries to load it.
void LoadNewScene::LoadScene() { Engine::current().loadScene(SceneName); }

void LoadNewScene::describe(TypeBuilder<LoadNewScene>& t) {
  t.field("SceneName", &LoadNewScene::SceneName).op("LoadScene", &LoadNewScene::LoadScene);
}

}  // namespace nook
