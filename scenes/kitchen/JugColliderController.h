#pragma once
// The jug: fruit dropped into it is let go by the drag controller and sits in the jug until the
// juicer uses it.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class JugColliderController : public Component {
 public:
  void onTriggerEnter2D(BoxCollider2D& other) override;

  static void describe(TypeBuilder<JugColliderController>& t);
};

}  // namespace nook
