/*
 * Shows a cup as full or empty by swapping its image's sprite, and takes that image at start or at
 * the first change, whichever comes first.
 */
#include "scenes/kitchen/CoffeeCups_WaterGlass.h"

#include "platform/assets/Assets.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

void CoffeeCups_WaterGlass::start() { myImage = Handle<Image>(object().getComponent<Image>()); }

void CoffeeCups_WaterGlass::ChangeSprite(int index) {
  // A cup filled before its first frame has not taken its image yet.
  if (!myImage) myImage = Handle<Image>(object().getComponent<Image>());
  Image& image = *myImage;
  // An index other than 1 or 2 keeps the current sprite and only resizes the image.
  if (index == kFull) image.sprite = full;
  if (index == kEmpty) image.sprite = empty;
  image.setNativeSize();
}

void CoffeeCups_WaterGlass::describe(TypeBuilder<CoffeeCups_WaterGlass>& t) {
  using C = CoffeeCups_WaterGlass;
  t.field("empty", &C::empty)
      .field("full", &C::full)
      .field("myImage", &C::myImage)
      .op("ChangeSprite", &C::ChangeSprite);
}

}  // namespace nook
