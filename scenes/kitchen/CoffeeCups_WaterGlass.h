#pragma once
// A cup or glass that is empty or full. The coffee machine fills it; a character drinking from it
// empties it.
#include <memory>

#include "core/characters/DrinkingVessel.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;
struct SpriteAsset;
using SpriteRef = std::shared_ptr<const SpriteAsset>;

class CoffeeCups_WaterGlass : public Component, public DrinkingVessel {
 public:
  SpriteRef empty, full;
  Handle<Image> myImage;  // its own image, taken when it starts

  static constexpr int kFull = 1;
  static constexpr int kEmpty = 2;

  void start() override;
  // 1: full, 2: empty; the image then takes its sprite's size in every case.
  void ChangeSprite(int index);
  void drunk() override { ChangeSprite(kEmpty); }

  static void describe(TypeBuilder<CoffeeCups_WaterGlass>& t);
};

}  // namespace nook
