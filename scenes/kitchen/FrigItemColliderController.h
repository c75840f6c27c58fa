#pragma once
// A fridge shelf: what is put on it stays there, still and without gravity.
#include "platform/scene/Component.h"
#include "scenes/kitchen/ShelfHold.h"

namespace nook {

template <class T>
class TypeBuilder;

class FrigItemColliderController : public Component {
 public:
  void start() override { hold_.holdChildrenOf(object()); }
  void fixedUpdate() override { hold_.fixedUpdate(); }
  void onCollisionEnter2D(BoxCollider2D& other) override;
  void onTriggerEnter2D(BoxCollider2D& other) override;

  static void describe(TypeBuilder<FrigItemColliderController>& t);

 private:
  void take(BoxCollider2D& other);
  ShelfHold hold_;
};

}  // namespace nook
