#pragma once
// A swimming fish's animation events move it in front of or behind the scenery.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class FishLayerController : public Component {
 public:
  static constexpr int kFront = 1;
  static constexpr int kBehind = -5;

  void LayerPositive();
  void LayerNegitive();

  static void describe(TypeBuilder<FishLayerController>& t);
};

}  // namespace nook
