#pragma once
// A line (or lines) of UI text drawn in the object's rect.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Types.h"

namespace nook {

template <class T>
class TypeBuilder;

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class Text : public Component {
 public:
  std::string text;
  int fontSize = 36;  // canvas units
  Color color{0.0f, 0.0f, 0.0f, 1.0f};
  TextAlignment alignment = TextAlignment::Center;  // horizontal; vertically centred
  bool raycastTarget = false;                       // labels don't catch presses unless asked to

  void setText(std::string s) { text = std::move(s); }

  static void describe(TypeBuilder<Text>& t);
};

}  // namespace nook
