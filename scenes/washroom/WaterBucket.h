#pragma once
// A bucket that turns to face the other way every 3 s, for as long as it exists.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class WaterBucket : public Component {
 public:
  bool isPositive = true;

  void start() override;
  void ChangeScale();

  static void describe(TypeBuilder<WaterBucket>& t);
};

}  // namespace nook
