/*
 * Changes the drawing order of the Canvas on the component's own object, to one value in front and
 * one behind. Both operations go through one helper, which logs the object's path when there is no
 * Canvas.
 */
#include "scenes/beach/FishLayerController.h"

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Canvas.h"

namespace nook {

namespace {
void setOrder(Component& c, int order) {
  if (Canvas* canvas = c.object().getComponent<Canvas>())
    canvas->sortingOrder = order;
  else
    log::error("FishLayerController on \"" + c.object().path() + "\": no Canvas");
}
}  // namespace

void FishLayerController::LayerPositive() { setOrder(*this, kFront); }
void FishLayerController::LayerNegitive() { setOrder(*this, kBehind); }

void FishLayerController::describe(TypeBuilder<FishLayerController>& t) {
  t.op("LayerPositive", &FishLayerController::LayerPositive).op("LayerNegitive", &FishLayerController::LayerNegitive);
}

}  // namespace nook
