#pragma once
// On each heart: a tap counts one more collected heart on this device and removes the heart.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class HeartClickedScript : public Component {
 public:
  static constexpr const char* kCoinsKey = "Coins";
  static constexpr const char* kCounterName = "HeartBg";
  void HeartClicked();
  static void describe(TypeBuilder<HeartClickedScript>& t);
};

}  // namespace nook
