#include "platform/ui/Canvas.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void Canvas::applyScale() {
  SceneObject* o = gameObject();
  if (!o || !screenSpace || o->parent()) return;
  o->setLocalScale(glm::vec3(1.0f / kCanvasUnitsPerWorldUnit));
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.field("sortingOrder", &Canvas::sortingOrder).field("screenSpace", &Canvas::screenSpace);
}

}  // namespace nook
