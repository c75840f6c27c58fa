/*
 * Sizes the object's rect from its sprite and describes the image's fields and operation.
 */
#include "platform/ui/Image.h"

#include "platform/assets/Assets.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void Image::setNativeSize() {
  if (!sprite) return;
  // A 200 by 100 sprite gives a size of 200 by 100.
  object().setSize({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

void Image::describe(TypeBuilder<Image>& t) {
  t.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("raycastTarget", &Image::raycastTarget);
  t.op("SetNativeSize", &Image::setNativeSize);
}

}  // namespace nook
