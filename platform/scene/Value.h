#pragma once
// The single argument a name-based call may carry: nothing, an int, a float, a string or an object.
#include <string>
#include <variant>

#include "platform/scene/Handle.h"

namespace nook {

using Arg = std::variant<std::monostate, int, float, std::string, ObjectRef>;

enum class ArgKind { None = 0, Int = 1, Float = 2, String = 3, Object = 4 };

inline ArgKind argKind(const Arg& a) { return static_cast<ArgKind>(a.index()); }
const char* argKindName(ArgKind k);
std::string describeArg(const Arg& a);

}  // namespace nook
