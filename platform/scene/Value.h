#pragma once
// The single argument a name-based call may carry: nothing, an int, a float, a string, an object or a
// bool.
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/scene/Handle.h"

namespace nook {

using Arg = std::variant<std::monostate, int, float, std::string, ObjectRef, bool>;

enum class ArgKind { None = 0, Int = 1, Float = 2, String = 3, Object = 4, Bool = 5 };

inline ArgKind argKind(const Arg& a) { return static_cast<ArgKind>(a.index()); }
const char* argKindName(ArgKind k);
std::string describeArg(const Arg& a);

namespace detail {
// The argument of a typed call, already converted to the parameter type `A` of the member.
template <class A, class V>
Arg argFrom(V&& v) {
  using P = std::remove_cvref_t<A>;
  if constexpr (std::is_pointer_v<P>)
    return Arg(ObjectRef(v));
  else
    return Arg(P(std::forward<V>(v)));
}
}  // namespace detail

}  // namespace nook
