/*
 * Fades a mud patch one step per contact and sends the broom home when the pointer is released.
 * start records the local position, parent and body that onPointerUp relies on, so it has to run
 * first.
 */
#include "scenes/washroom/BroomController.h"

#include <algorithm>

#include "core/Require.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "scenes/washroom/MudController.h"

namespace nook {

namespace {
constexpr float kWipe = 0.1f;
}

void BroomController::start() {
  SceneObject& self = object();
  myPos = self.localPosition();
  myParent_ = ObjectRef(self.parent());
  rb = Handle<Rigidbody2D>(self.getComponent<Rigidbody2D>());
}

void BroomController::onTriggerEnter2D(BoxCollider2D& other) {
  SceneObject& contact = *other.gameObject();
  auto* mud = contact.getComponent<MudController>();
  if (!mud) return;
  Image& image = require<Image>(contact, "Image");
  // The contact that brings alpha to zero only finishes the fade; the next one calls enabledMud
  // and disables the patch's collider.
  if (image.alpha() > 0.0f) {
    image.color = Color{1.0f, 1.0f, 1.0f, std::max(0.0f, image.alpha() - kWipe)};
  } else {
    mud->enabledMud();
    other.setEnabled(false);
  }
}

void BroomController::onPointerUp() {
  rb->gravityScale = 0.0f;
  rb->velocity = glm::vec2(0.0f);
  SceneObject& self = object();
  // The parent is restored before the position, because myPos is local to it.
  if (SceneObject* parent = myParent_.get(); parent && self.parent() != parent) self.setParent(parent, false);
  self.setLocalPosition(myPos);
}

void BroomController::describe(TypeBuilder<BroomController>& t) {
  t.field("myPos", &BroomController::myPos).field("rb", &BroomController::rb);
}

}  // namespace nook
