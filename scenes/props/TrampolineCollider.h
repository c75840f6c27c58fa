#pragma once
// The trampoline: what lands on it shows the jumping sprite and sounds the bounce; the collider
// rests for a moment after every bounce so a toy flies up instead of sticking.
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace nook {

template <class T>
class TypeBuilder;

class TrampolineCollider : public Component {
 public:
  SpriteRef normal;
  SpriteRef jumping;
  Handle<Image> myImage;
  Handle<BoxCollider2D> myCollider;

  static constexpr float kRest = 0.3f;  // seconds without a collider after a bounce

  void start() override;
  void onCollisionEnter2D(BoxCollider2D& other) override;
  void onCollisionExit2D(BoxCollider2D& other) override;
  void EnableCollider();

  static void describe(TypeBuilder<TrampolineCollider>& t);
};

}  // namespace nook
