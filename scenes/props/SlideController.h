#pragma once
// A slide ("Slide" or "SmallSlide"): a toy dropped on it rides down in the slide's own animation and
// comes back as a copy at the foot; a character dropped on it stays on it and laughs.
#include <string>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class SlideController : public Component {
 public:
  ObjectRef TempBall;  // the toy riding down
  std::string Name;    // its name before the ride
  ObjectRef Generated;

  void onTriggerEnter2D(BoxCollider2D& other) override;
  void Dealy();
  void EnableBallCollider();

  static void describe(TypeBuilder<SlideController>& t);

 private:
  void takeToy(BoxCollider2D& other);
  void takeCharacter(SceneObject& character);
};

// True for the root of any kind of character (standing, seated or shop figure).
bool isCharacter(const SceneObject& o);

}  // namespace nook
