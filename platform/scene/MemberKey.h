#pragma once
// Identifies a member function by its pointer, so that C++ callers can name a registered operation or
// routine by `&Type::Operation` and get a compile error for a misspelt name. Two keys are equal when
// they hold the same pointer of the same type.
#include <array>
#include <compare>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace nook {

class Routine;

struct MemberKey {
  std::type_index type = typeid(void);
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};

  template <class M>
  static MemberKey of(M member) {
    static_assert(std::is_member_function_pointer_v<M>, "expected a member function pointer");
    static_assert(sizeof(M) <= sizeof(bytes), "member pointer larger than expected");
    MemberKey k;
    k.type = typeid(M);
    std::memcpy(k.bytes.data(), &member, sizeof(M));
    return k;
  }
  bool valid() const { return type != typeid(void); }
  bool operator==(const MemberKey& o) const { return type == o.type && bytes == o.bytes; }
  bool operator<(const MemberKey& o) const { return type != o.type ? type < o.type : bytes < o.bytes; }
};

namespace detail {
template <class M>
struct MemberTraits : std::false_type {};
template <class C, class R, class... A>
struct MemberTraits<R (C::*)(A...)> : std::true_type {
  using Class = C;
  using Result = R;
  static constexpr size_t arity = sizeof...(A);
};
}  // namespace detail

// `&Type::Operation` of a component type: no or one parameter, not a routine.
template <class M>
concept OperationMember = detail::MemberTraits<M>::value &&(detail::MemberTraits<M>::arity <= 1) &&
                          !std::is_same_v<typename detail::MemberTraits<M>::Result, Routine>;
// `&Type::Routine` of a component type: returns a Routine, no or one parameter.
template <class M>
concept RoutineMember = detail::MemberTraits<M>::value &&(detail::MemberTraits<M>::arity <= 1) &&
                        std::is_same_v<typename detail::MemberTraits<M>::Result, Routine>;

// The name a member was registered under (TypeBuilder::op / routine). Throws std::logic_error naming
// the class when the member was never registered.
const std::string& registeredOperationName(const MemberKey& key, std::type_index owner);
const std::string& registeredRoutineName(const MemberKey& key, std::type_index owner);

template <OperationMember M>
const std::string& operationName(M member) {
  return registeredOperationName(MemberKey::of(member), typeid(typename detail::MemberTraits<M>::Class));
}
template <RoutineMember M>
const std::string& routineName(M member) {
  return registeredRoutineName(MemberKey::of(member), typeid(typename detail::MemberTraits<M>::Class));
}

}  // namespace nook
