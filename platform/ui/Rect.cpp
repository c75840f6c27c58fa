/*
 * Computes axis-aligned bounds of an object's rect in a chosen space and tests canvas points
 * against the rect. The bounds come from its four transformed corners, while rectContains() brings
 * the point into local space, so a rotated rect is tested exactly.
 */
#include "platform/ui/Rect.h"

#include <cmath>

#include "platform/scene/Types.h"

namespace nook {

static Rect2 bounds(const glm::mat4& m, glm::vec2 half) {
  // Starts inside out, so the first corner sets both ends.
  Rect2 r{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
  for (int i = 0; i < 4; ++i) {
    glm::vec4 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, 0.0f, 1.0f};
    glm::vec2 p = glm::vec2(m * corner);
    r.min = glm::min(r.min, p);
    r.max = glm::max(r.max, p);
  }
  return r;
}

Rect2 rectInParent(const SceneObject& o) { return bounds(o.localMatrix(), o.size() * 0.5f); }

Rect2 rectIn(const SceneObject& o, const SceneObject* space) {
  glm::mat4 m = o.localToWorld();
  if (space) m = space->worldToLocal() * m;
  return bounds(m, o.size() * 0.5f);
}

bool rectContains(const SceneObject& o, glm::vec2 canvasPoint) {
  if (o.isFlat()) return false;
  glm::vec3 local = o.inverseTransformPoint(glm::vec3(canvasPoint / kCanvasUnitsPerWorldUnit, 0.0f));
  glm::vec2 half = o.size() * 0.5f;
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
}

}  // namespace nook
