#pragma once
// The oven's inside: takes an item tagged "OvenItem" through the open door, bakes it and puts it
// back into play with the baked look.
#include <memory>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Routine;
struct SpriteAsset;
using SpriteRef = std::shared_ptr<const SpriteAsset>;

class OvenItemController : public Component {
 public:
  SpriteRef bakeItem;  // the baked look of everything this oven bakes

  static constexpr float kBakeTime = 5.0f;  // seconds
  // Where an item sits in the oven, and where it comes back out under the drag layer.
  static constexpr float kInsideX = -33.0f, kInsideY = 728.0f;
  static constexpr float kOutX = -1096.0f, kOutY = 156.0f;

  void onTriggerEnter2D(BoxCollider2D& other) override;
  Routine Baked(ObjectRef item);

  static void describe(TypeBuilder<OvenItemController>& t);
};

}  // namespace nook
