/*
 * Scales a root screen-space canvas and reports which sorting order, if any, a canvas sets for its
 * subtree.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void Canvas::applyScale() {
  SceneObject* o = gameObject();
  if (!o || !screenSpace || o->parent()) return;
  o->setLocalScale(glm::vec3(1.0f / kCanvasUnitsPerWorldUnit));
}

bool Canvas::sortingOrderOverride(int& order) const {
  bool nested = gameObject() && gameObject()->parent();
  // A root canvas reports its order even at 0; a nested one that returns false here leaves `order`
  // untouched.
  if (nested && !overrideSorting && sortingOrder == 0) return false;
  order = sortingOrder;
  return true;
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.field("sortingOrder", &Canvas::sortingOrder)
      .field("overrideSorting", &Canvas::overrideSorting)
      .field("screenSpace", &Canvas::screenSpace);
}

}  // namespace nook
