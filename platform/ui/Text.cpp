/*
 * Connects the UI text component to content: a codec turns alignment words into the enum, and the
 * description registers the fields and the SetText operation under the names content uses.
 */
#include "platform/ui/Text.h"

#include "platform/scene/TypeInfo.h"

namespace nook {

// Alignment reads as a word in content: "left", "center" or "right".
template <>
struct FieldCodec<TextAlignment> {
  static constexpr const char* kind = "alignment";
  static void load(TextAlignment& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    if (j.is_string()) {
      auto s = j.get<std::string>();
      if (s == "left") return void(v = TextAlignment::Left);
      if (s == "center") return void(v = TextAlignment::Center);
      if (s == "right") return void(v = TextAlignment::Right);
    }
    // Reached for an unknown word as well as for a value that isn't a string. The target keeps
    // what it held, and matching is case-sensitive, so "Left" ends here too.
    c.error(p, "expected an alignment \"left\", \"center\" or \"right\", got " +
                   (j.is_string() ? "\"" + j.get<std::string>() + "\"" : detail::jsonTypeName(j)));
  }
  static void copy(TextAlignment& d, const TextAlignment& s, const CloneMap&) { d = s; }
};

void Text::describe(TypeBuilder<Text>& t) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("raycastTarget", &Text::raycastTarget);
  t.op("SetText", &Text::setText);
}

}  // namespace nook
