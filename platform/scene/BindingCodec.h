#pragma once
// Reading bindings from content, checked against the registered types.
#include "platform/scene/Binding.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

template <>
struct FieldCodec<Binding> {
  static constexpr const char* kind = "binding";
  static void load(Binding& v, const nlohmann::json& j, LoadContext& c, const std::string& p);
  static void copy(Binding& d, const Binding& s, const CloneMap& m);
};

}  // namespace nook
