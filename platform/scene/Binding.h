#pragma once
// A call named in content: a target object, a component type on it, an operation and at most one
// argument. Buttons' click lists and animation events are made of these.
#include <string>

#include "platform/scene/Handle.h"
#include "platform/scene/Value.h"

namespace nook {

struct Binding {
  ObjectRef target;
  std::string component;
  std::string op;
  Arg arg;

  // Runs the operation (guarded). Logs an error and returns false when it cannot be found.
  bool invoke() const;
  std::string describe() const;
};

}  // namespace nook
