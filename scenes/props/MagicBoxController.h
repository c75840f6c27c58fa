#pragma once
// The magic box: a tap opens the lid with a sparkle and out pops a joker, the two taking turns; the
// box closes again after two seconds.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;
class Button;

class MagicBoxController : public Component {
 public:
  Handle<Image> boxLid;
  Handle<Button> boxBtn;
  Handle<Button> boxBtn2;
  ObjectRef joker1;
  ObjectRef joker2;
  int tempJoker = 1;

  static constexpr float kOpen = 2.0f;  // seconds

  void BoxClicked();
  void OffBox();

  static void describe(TypeBuilder<MagicBoxController>& t);
};

}  // namespace nook
