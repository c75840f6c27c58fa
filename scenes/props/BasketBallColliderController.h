#pragma once
// The basketball hoop: a ball dropped into it goes through in the hoop's own animation, with the
// celebration, and comes back as a copy under the hoop.
#include <string>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class BasketBallColliderController : public Component {
 public:
  ObjectRef TempBall;
  std::string Name;
  ObjectRef Generated;

  static constexpr int kCelebration = 33;

  void onTriggerEnter2D(BoxCollider2D& other) override;
  void Dealy();
  void EnableBallCollider();

  static void describe(TypeBuilder<BasketBallColliderController>& t);
};

}  // namespace nook
