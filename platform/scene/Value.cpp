/*
 * Turns a call argument or its kind into readable text and throws the error for using a none
 * handle. describeArg picks its branch through argKind, which is the variant's index, so the
 * ArgKind values must stay in the order of Arg's alternatives.
 */
#include "platform/scene/Value.h"

#include <sstream>

#include "platform/scene/SceneObject.h"

namespace nook {

void throwNoneHandle(const char* what) {
  throw NoneHandleError(std::string("used a none ") + what +
                        " handle (the target was destroyed, unloaded or never set)");
}

const char* argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None:
      return "nothing";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::String:
      return "string";
    case ArgKind::Object:
      return "object";
    case ArgKind::Bool:
      return "bool";
  }
  return "?";
}

std::string describeArg(const Arg& a) {
  switch (argKind(a)) {
    case ArgKind::None:
      return "()";
    case ArgKind::Int:
      return std::to_string(std::get<int>(a));
    case ArgKind::Float: {
      std::ostringstream s;
      s << std::get<float>(a);
      return s.str();
    }
    case ArgKind::String:
      return "\"" + std::get<std::string>(a) + "\"";
    case ArgKind::Object: {
      // An object argument may hold a none handle, so it is tested before its name is read.
      auto* o = std::get<ObjectRef>(a).get();
      return o ? "object " + o->name() : "none";
    }
    case ArgKind::Bool:
      return std::get<bool>(a) ? "true" : "false";
  }
  return "?";
}

}  // namespace nook
