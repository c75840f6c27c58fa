#pragma once
// What the two eating faces share: who owns the face, what the finger holds, the log-and-go-on rule.
#include <exception>
#include <functional>
#include <string>

#include "core/DragAndDropVantor.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace nook {
class Routine;
}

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

// Food or a drink the finger holds to the mouth: a bite (true: the lips start chewing) or a sip.
bool biteOrSip(SceneObject& item, const SceneObject* holding);

// The held food leaving the mouth while still held (a release turns it solid instead): its bite
// animation and sound stop, and true tells the face to stop chewing.
bool pulledAway(SceneObject& item, const SceneObject* holding);

// The lips chewing a bite, shown through `show`.
Routine chew(std::function<void(const SpriteRef&)> show, SpriteRef normal, SpriteRef eating);

}  // namespace nook::eating
