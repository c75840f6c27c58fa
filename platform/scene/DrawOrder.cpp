#include "platform/scene/DrawOrder.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace nook {
namespace {
void walk(SceneObject& o, int inherited, std::vector<DrawEntry>& out) {
  if (o.isDestroyed() || !o.activeSelf()) return;
  int order = inherited;
  for (auto& c : o.components()) {
    int own = 0;
    if (!c->isDestroyed() && c->enabled() && c->sortingOrderOverride(own)) {
      order = own;
      break;
    }
  }
  out.push_back({&o, order});
  for (auto& k : o.children()) walk(*k, order, out);
}
}  // namespace

std::vector<DrawEntry> drawOrder(const Engine& engine) {
  std::vector<DrawEntry> out;
  auto& e = const_cast<Engine&>(engine);
  for (auto& r : e.activeScene().roots()) walk(*r, 0, out);
  for (auto& r : e.persistentScene().roots()) walk(*r, 0, out);
  std::stable_sort(out.begin(), out.end(),
                   [](const DrawEntry& a, const DrawEntry& b) { return a.sortingOrder < b.sortingOrder; });
  return out;
}

}  // namespace nook
