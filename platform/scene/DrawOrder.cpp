/*
 * Flattens the active object trees into one back-to-front list and tells whether masks cut a point
 * off. A depth-first walk of the active scene, then the persistent one, hands sorting order and
 * mask down to the children and numbers entries as it goes; a sort then moves subtrees with their
 * own order. The clipping queries climb the parents instead and need no list.
 */
#include "platform/scene/DrawOrder.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace nook {
namespace {
bool clips(const SceneObject& o) {
  for (auto& c : o.components())
    if (!c->isDestroyed() && c->enabled() && c->clipsDescendants()) return true;
  return false;
}

void walk(SceneObject& o, int inherited, SceneObject* mask, std::vector<DrawEntry>& out) {
  if (o.isDestroyed() || !o.activeSelf()) return;
  int order = inherited;
  for (auto& c : o.components()) {
    int own = 0;
    if (!c->isDestroyed() && c->enabled() && c->sortingOrderOverride(own)) {
      // An override replaces the inherited order and is not added to it: an override of 2 inside a
      // subtree of order 5 gives 2.
      order = own;
      break;
    }
  }
  out.push_back({&o, order, mask, static_cast<uint32_t>(out.size())});
  SceneObject* childMask = clips(o) ? &o : mask;
  for (auto& k : o.children()) walk(*k, order, childMask, out);
}
}  // namespace

SceneObject* clippingAncestor(const SceneObject& o) {
  for (SceneObject* p = o.parent(); p; p = p->parent())
    if (clips(*p)) return p;
  return nullptr;
}

bool clippedAway(const SceneObject& o, glm::vec3 worldPoint) {
  for (SceneObject* m = clippingAncestor(o); m; m = clippingAncestor(*m)) {
    if (m->isFlat()) return true;
    glm::vec3 local = m->inverseTransformPoint(worldPoint);
    glm::vec2 half = glm::abs(m->size()) * 0.5f;
    // A 100 by 40 mask reaches 50 and 20 from its origin, edges included. Written as a negated
    // test so that a NaN coordinate counts as outside.
    if (!(std::abs(local.x) <= half.x && std::abs(local.y) <= half.y)) return true;
  }
  return false;
}

std::vector<DrawEntry> drawOrder(const Engine& engine) {
  std::vector<DrawEntry> out;
  drawOrder(engine, out);
  return out;
}

void drawOrder(const Engine& engine, std::vector<DrawEntry>& out) {
  out.clear();
  auto& e = const_cast<Engine&>(engine);
  for (auto& r : e.activeScene().roots()) walk(*r, 0, nullptr, out);
  for (auto& r : e.persistentScene().roots()) walk(*r, 0, nullptr, out);
  // Stable by the hierarchy rank rather than std::stable_sort, which takes a buffer each time.
  auto before = [](const DrawEntry& a, const DrawEntry& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.rank < b.rank;
  };
  if (!std::is_sorted(out.begin(), out.end(), before)) std::sort(out.begin(), out.end(), before);
}

}  // namespace nook
