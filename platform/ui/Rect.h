#pragma once
// Rect layout rule: every object's rect is size() centred on its local position (pivot and anchors at
// the centre), so an "anchored position" is the local x, y in the parent's units.
#include <glm/glm.hpp>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Types.h"

namespace nook {

inline glm::vec2 anchoredPosition(const SceneObject& o) { return glm::vec2(o.localPosition()); }
inline void setAnchoredPosition(SceneObject& o, glm::vec2 p) {
  o.setLocalPosition({p.x, p.y, o.localPosition().z});
}

struct Rect2 {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
};

// The object's rect in its parent's space (axis-aligned bounds, scale and rotation applied).
Rect2 rectInParent(const SceneObject& o);
// The object's rect in the local space of `space` (axis-aligned bounds of its corners).
Rect2 rectIn(const SceneObject& o, const SceneObject* space);
// Canvas units (origin at the canvas centre, y up) to world units and back (default camera).
inline glm::vec3 canvasToWorld(glm::vec2 c) { return glm::vec3(c / kCanvasUnitsPerWorldUnit, 0.0f); }
inline glm::vec2 worldToCanvas(glm::vec3 w) { return glm::vec2(w) * kCanvasUnitsPerWorldUnit; }
// True when the canvas point lies inside the object's (possibly rotated and scaled) rect.
bool rectContains(const SceneObject& o, glm::vec2 canvasPoint);

}  // namespace nook
