#pragma once
// A cabinet shelf: what is put on it joins the cabinet's things and stays there.
#include "platform/scene/Component.h"
#include "scenes/kitchen/ShelfHold.h"

namespace nook {

template <class T>
class TypeBuilder;

class CabinetLeftCollider : public Component {
 public:
  static constexpr int kSiblingIndex = 4;  // among the cabinet's things, before its front

  void fixedUpdate() override { hold_.fixedUpdate(); }
  void onCollisionEnter2D(BoxCollider2D& other) override;

  static void describe(TypeBuilder<CabinetLeftCollider>& t);

 private:
  ShelfHold hold_;
};

}  // namespace nook
