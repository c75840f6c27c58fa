#pragma once
// A sprite drawn in the object's rect (size() centred on its position), tinted by a colour with alpha.
// Images marked as hit targets catch UI pointer presses (see UiSystem).
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Types.h"

namespace nook {

struct SpriteAsset;
using SpriteRef = std::shared_ptr<const SpriteAsset>;
template <class T>
class TypeBuilder;

class Image : public Component {
 public:
  SpriteRef sprite;
  Color color;                // white, opaque
  bool raycastTarget = true;  // takes part in UI hit tests

  // Resizes the object's rect to the sprite's native size (nothing without a sprite).
  void setNativeSize();
  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  static void describe(TypeBuilder<Image>& t);
};

}  // namespace nook
