#pragma once
// On the "HeartBg" counter: shows the device's collected hearts when the scene starts, so the count
// on screen is right before the first heart of the visit is tapped.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class HeartCounter : public Component {
 public:
  void start() override;
  static void describe(TypeBuilder<HeartCounter>& t);
};

}  // namespace nook
