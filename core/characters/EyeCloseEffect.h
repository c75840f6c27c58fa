#pragma once
// A blink for faces drawn outside the characters (a sun, a moon, a clock): either one eyelid image
// shown and hidden, or a shut-eyes and an open-eyes image swapped, each on its own timer.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;

class EyeCloseEffect : public Component {
 public:
  Handle<Image> close, open;
  Handle<Image> singleCloseImage;  // when set, close and open are not used

  void start() override;
  void EyeEffect();

  static void describe(TypeBuilder<EyeCloseEffect>& t);
};

}  // namespace nook
