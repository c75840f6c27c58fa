#pragma once
// The order in which objects are drawn (back to front): hierarchy order, a parent before its children,
// siblings by index; a subtree under a component with a sorting-order override is lifted into that
// order relative to the root (0); ties keep hierarchy order. Hit tests walk it from the back.
#include <vector>

namespace nook {

class Engine;
class SceneObject;

struct DrawEntry {
  SceneObject* object;
  int sortingOrder;
};

// Active objects of the loaded scenes, back to front.
std::vector<DrawEntry> drawOrder(const Engine& engine);

}  // namespace nook
