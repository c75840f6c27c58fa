/*
 * Hands out tissues until the count reaches five: each accepted tap makes a copy of the template
 * under the mask, places it, remembers it as the latest and plays the box's sound.
 */
#include "scenes/washroom/TissueController.h"

#include "core/Require.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

namespace {
constexpr int kMaxTissues = 5;
}

void TissueController::TissueBoxClicked() {
  if (count >= kMaxTissues) return;  // an empty box stays silent
  SceneObject* tissue = Engine::current().instantiate(*TissuePrefab, &*TissueMask, false);
  tissue->setLocalPosition({0.0f, -30.0f, 0.0f});
  _tempTissue = ObjectRef(tissue);
  require<AudioSource>(object(), "AudioSource").play();
  // With count at 4 this allows no further tissue: it becomes 5 and the next tap returns at the
  // top.
  ++count;
}

void TissueController::describe(TypeBuilder<TissueController>& t) {
  t.field("TissuePrefab", &TissueController::TissuePrefab)
      .field("TissueMask", &TissueController::TissueMask)
      .field("_tempTissue", &TissueController::_tempTissue)
      .field("count", &TissueController::count)
      .op("TissueBoxClicked", &TissueController::TissueBoxClicked);
}

}  // namespace nook
