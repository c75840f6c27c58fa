#pragma once
// The component of a kind that play objects are expected to carry. A missing one is a content
// fault: it throws with the object's name instead of dereferencing nothing.
#include <stdexcept>
#include <string>

#include "platform/scene/SceneObject.h"

namespace nook {

template <class T>
T& require(SceneObject& o, const char* typeName) {
  if (T* c = o.getComponent<T>()) return *c;
  throw std::runtime_error("\"" + o.name() + "\" has no " + typeName);
}

}  // namespace nook
