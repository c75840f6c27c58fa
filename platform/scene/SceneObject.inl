#pragma once
#include "platform/scene/Component.h"

namespace nook {

template <class T>
T* SceneObject::getComponent() const {
  for (auto& c : components_)
    if (!c->isDestroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->isDestroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (auto& ch : children_)
    if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (auto* t : getComponents<T>()) out.push_back(t);
  for (auto& ch : children_)
    for (auto* t : ch->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent())
    if (auto* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* SceneObject::addComponent() {
  auto c = std::make_shared<T>();
  c->internalSetType(&typeInfoOf<T>());
  T* raw = c.get();
  internalAttachComponent(std::move(c));
  return raw;
}

}  // namespace nook
