#pragma once
// A broom: each stroke over a mud patch wipes a tenth of it away; let go, it goes back to where it
// stood.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Rigidbody2D;

class BroomController : public Component {
 public:
  glm::vec3 myPos{0.0f};  // local position at start
  Handle<Rigidbody2D> rb;

  void start() override;
  void onTriggerEnter2D(BoxCollider2D& other) override;
  void onPointerUp() override;

  static void describe(TypeBuilder<BroomController>& t);

 private:
  ObjectRef myParent_;  // the parent myPos belongs to (a drag moves the broom under the drag layer)
};

}  // namespace nook
