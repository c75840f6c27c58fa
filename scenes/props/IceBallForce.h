#pragma once
// The jumping ball of the garden's 3D world: a press on it pushes it in a random direction.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Rigidbody3D;

class IceBallForce : public Component {
 public:
  Handle<Rigidbody3D> rb;
  float x = 0.0f;
  float y = 0.0f;  // the last push

  void start() override;
  void onPointerDown() override;

  static void describe(TypeBuilder<IceBallForce>& t);
};

}  // namespace nook
