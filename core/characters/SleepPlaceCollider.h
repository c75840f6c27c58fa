#pragma once
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

// A place of `BedCollider`: a held baby of the head table touching it while it is free (and, for a
// mat, unrolled) is let go, put away and shown asleep here.
class SleepPlaceCollider : public Component {
 public:
  void onTriggerEnter2D(BoxCollider2D& other) override;

  static void describe(TypeBuilder<SleepPlaceCollider>& t);
};

}  // namespace nook
