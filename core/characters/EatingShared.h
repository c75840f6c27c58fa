#pragma once
// What the two eating faces share: who owns the face, what the finger holds, the log-and-go-on rule.
#include <exception>
#include <string>

#include "core/DragAndDropVantor.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace nook::eating {

// The eating components log a failure as a plain line and keep what they did before it.
template <class F>
void logFailure(F&& f) {
  try {
    f();
  } catch (const std::exception& e) { log::info(e.what()); }
}

// The nearest ancestor of `face` carrying the character component C.
template <class C>
C* ownerOf(const SceneObject& face) {
  for (SceneObject* o = face.parent(); o; o = o->parent())
    if (C* c = o->getComponent<C>()) return c;
  return nullptr;
}

inline SceneObject* held(const Handle<DragAndDropVantor>& drag) {
  DragAndDropVantor* d = drag.get();
  return d ? d->draggedObject.get() : nullptr;
}

}  // namespace nook::eating
