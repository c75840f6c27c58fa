/*
 * Takes the player home through the helpers shared with LoadNewScene, and clones the heart
 * template under places picked at random, one pick per area.
 */
#include "scenes/flow/UiController.h"

#include "platform/base/Log.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/Random.h"
#include "scenes/flow/LoadNewScene.h"

namespace nook {

void UiController::HomeBtnClicked() { loadNamedScene(*this, SceneName); }

// Hearts from an earlier call are left alone, so calling this again adds more.
void UiController::GenerateHearth() {
  SceneObject* prefab = heartPrefab.get();
  if (!prefab) {
    log::error("UiController on \"" + object().path() + "\": no heartPrefab to place");
    return;
  }
  Engine& engine = Engine::current();
  Random& random = Device::current().random();
  for (int area = 0; area < kAreas; ++area) {
    // Each area owns two neighbouring entries of the list: area 0 has places 0 and 1, area 4 has 8
    // and 9.
    const int index = random.Range(2 * area, 2 * area + 2);
    SceneObject* place = static_cast<size_t>(index) < HearthPositions.size()
                             ? HearthPositions[static_cast<size_t>(index)].get()
                             : nullptr;
    // A list that is too short and an empty entry both end up here; only this area goes without a
    // heart.
    if (!place) {
      log::error("UiController on \"" + object().path() + "\": HearthPositions has no place " +
                 std::to_string(index) + " (it needs ten)");
      continue;
    }
    SceneObject* heart = engine.instantiate(*prefab, place, false);
    // Zero puts the heart at its place's origin, whatever position the template had.
    heart->setLocalPosition(glm::vec3(0.0f));
  }
}

void UiController::describe(TypeBuilder<UiController>& t) {
  t.field("SceneName", &UiController::SceneName)
      .field("HearthPositions", &UiController::HearthPositions)
      .field("heartPrefab", &UiController::heartPrefab)
      .op("HomeBtnClicked", &UiController::HomeBtnClicked)
      .op("GenerateHearth", &UiController::GenerateHearth)
      .check([](const UiController& u, ComponentCheck& c) { checkSceneName(u.SceneName, c); });
}

}  // namespace nook
