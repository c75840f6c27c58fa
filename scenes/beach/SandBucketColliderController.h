#pragma once
// The sand bucket fills a little each time the spoon brings sand, until it is full.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class SandBucketColliderController : public Component {
 public:
  ObjectRef sand;  // the sand inside; its local height shows the filling

  static constexpr float kFull = -40.5f;  // local y of a full bucket's sand
  static constexpr float kStep = 5.0f;

  void onTriggerEnter2D(BoxCollider2D& other) override;

  static void describe(TypeBuilder<SandBucketColliderController>& t);
};

}  // namespace nook
