#pragma once
// The ground of the garden's 3D world: falling leaves that reach it are gone.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class LeaveController : public Component {
 public:
  void onCollisionEnter3D(BoxCollider3D& other) override;

  static void describe(TypeBuilder<LeaveController>& t);
};

}  // namespace nook
