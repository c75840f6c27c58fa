/*
 * Blinks by flipping the images and then scheduling EyeEffect again, so the one call from start
 * keeps it going.
 */
#include "core/characters/EyeCloseEffect.h"

#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

void EyeCloseEffect::start() { EyeEffect(); }

void EyeCloseEffect::EyeEffect() {
  if (Image* lid = singleCloseImage.get()) {
    const bool shut = lid->enabled();
    lid->setEnabled(!shut);
    // shut is the state before the flip: eyes just opened stay open 1.5 seconds, eyes just closed
    // reopen after 0.3.
    invoke(&EyeCloseEffect::EyeEffect, shut ? 1.5f : 0.3f);
    return;
  }
  Image& shutEyes = *close;
  Image& openEyes = *open;
  const bool shut = shutEyes.enabled();
  shutEyes.setEnabled(!shut);
  openEyes.setEnabled(shut);
  invoke(&EyeCloseEffect::EyeEffect, shut ? 1.5f : 0.5f);
}

void EyeCloseEffect::describe(TypeBuilder<EyeCloseEffect>& t) {
  using E = EyeCloseEffect;
  t.field("close", &E::close).field("open", &E::open).field("singleCloseImage", &E::singleCloseImage).op("EyeEffect", &E::EyeEffect);
}

}  // namespace nook
