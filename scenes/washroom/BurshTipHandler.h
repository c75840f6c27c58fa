#pragma once
// The tip of a paint brush: dipped in a pot (tagged "Color") it takes the pot's name; held against the
// picture ("CharacterImgs") it paints it in step by step, from transparent to full colour.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace nook {

template <class T>
class TypeBuilder;

class BurshTipHandler : public Component {
 public:
  static RunStatic<float> tempcolor;  // shared by every tip: the alpha the picture gets next

  void onTriggerEnter2D(BoxCollider2D& other) override;
  void onTriggerStay2D(BoxCollider2D& other) override;
  void onTriggerExit2D(BoxCollider2D& other) override;

  static void describe(TypeBuilder<BurshTipHandler>& t);

 private:
  uint64_t paintSound_ = 0;  // the play the picture's touch started
};

}  // namespace nook
