#pragma once
// A caught fish: pressed on the hook it leaves a hidden copy behind for the next catch; dropped
// into a bucket it lies there for good.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class FishingRodController;

class Fish : public Component {
 public:
  Handle<FishingRodController> tempScript;
  bool _print = false;
  ObjectRef tempFish;  // the copy made on the last press

  static constexpr float kBucketY = 51.0f;
  static constexpr int kBucketMinX = -31, kBucketMaxX = 14;

  void start() override;
  void update() override;
  void onPointerDown() override;
  void onTriggerEnter2D(BoxCollider2D& other) override;

  static void describe(TypeBuilder<Fish>& t);
};

}  // namespace nook
