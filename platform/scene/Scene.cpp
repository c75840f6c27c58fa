/*
 * Keeps a scene's ordered list of root objects in step with each root's back pointer to its scene
 * as roots are added, removed and moved.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"

namespace nook {

void Scene::addRoot(std::shared_ptr<SceneObject> o, int index) {
  o->internalSetSceneRoot(this);
  if (index < 0 || index >= static_cast<int>(roots_.size()))
    roots_.push_back(std::move(o));
  else
    roots_.insert(roots_.begin() + index, std::move(o));
}

std::shared_ptr<SceneObject> Scene::removeRoot(SceneObject* o) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [o](auto& r) { return r.get() == o; });
  if (it == roots_.end()) return nullptr;
  // Keeps the object alive once the list lets go.
  auto keep = *it;
  roots_.erase(it);
  keep->internalSetSceneRoot(nullptr);
  return keep;
}

int Scene::rootIndex(const SceneObject* o) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i].get() == o) return static_cast<int>(i);
  return -1;
}

// The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C.
void Scene::moveRoot(SceneObject* o, int index) {
  auto keep = removeRoot(o);
  if (keep) addRoot(std::move(keep), index);
}

}  // namespace nook
