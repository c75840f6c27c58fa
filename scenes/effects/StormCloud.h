#pragma once
// The storm cloud: a tap lets the bolt under it burst with a rumble, then it goes quiet again.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class LightningRenderer;

class StormCloud : public Component {
 public:
  Handle<LightningRenderer> bolt;
  float burstThrottle = 0.4f;
  float quietThrottle = 0.0f;
  float burstSeconds = 1.2f;

  void CloudClicked();
  void Calm();

  static void describe(TypeBuilder<StormCloud>& t);
};

}  // namespace nook
