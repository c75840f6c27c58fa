#pragma once
// On the towel rail: the loose towel (the object named "Towel") touching the rail hangs back on it.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class TowelCollider : public Component {
 public:
  void onTriggerEnter2D(BoxCollider2D& other) override;

  static void describe(TypeBuilder<TowelCollider>& t);
};

}  // namespace nook
