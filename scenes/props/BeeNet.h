#pragma once
// The bee net: a bee it touches is caught and shown inside the net for five seconds, then flies
// again. One bee at a time.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class BeeNet : public Component {
 public:
  ObjectRef netBee;    // the bee shown inside the net
  ObjectRef caughtBee;  // the bee taken out of the air meanwhile

  static constexpr float kHold = 5.0f;  // seconds

  void onTriggerEnter2D(BoxCollider2D& other) override;
  void ReleaseBee();

  static void describe(TypeBuilder<BeeNet>& t);
};

}  // namespace nook
