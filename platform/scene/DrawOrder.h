#pragma once
// The order in which objects are drawn (back to front): hierarchy order, a parent before its children,
// siblings by index; a subtree under a component with a sorting-order override is lifted into that
// order relative to the root (0); ties keep hierarchy order. Hit tests walk it from the back.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace nook {

class Engine;
class SceneObject;

struct DrawEntry {
  SceneObject* object;
  int sortingOrder;
  SceneObject* mask = nullptr;  // the nearest ancestor that clips this object, if any
  uint32_t rank = 0;            // place in hierarchy order, which breaks ties
};

// Active objects of the loaded scenes, back to front.
std::vector<DrawEntry> drawOrder(const Engine& engine);
// The same into `out`, which keeps its room: the frame loop asks for it every frame.
void drawOrder(const Engine& engine, std::vector<DrawEntry>& out);

// The nearest ancestor of `o` with an enabled clipping component (a Mask), or null.
SceneObject* clippingAncestor(const SceneObject& o);
// True when the world point lies outside the rect of any clipping ancestor of `o` (a flat mask
// clips everything), so it is neither drawn nor hit there.
bool clippedAway(const SceneObject& o, glm::vec3 worldPoint);

}  // namespace nook
