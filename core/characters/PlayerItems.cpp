/*
 * Leaves a duplicate of a pressed body item in its place and hides the glasses on the face found
 * two levels up.
 */
#include "core/characters/PlayerItems.h"

#include "core/characters/PlayerEatingController.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

void PlayerItems::start() {
  SceneObject* body = object().parent();
  SceneObject* face = body ? body->parent() : nullptr;
  // Without that face pec stays empty, and a press still makes the copy but skips the glasses.
  if (face) pec = Handle<PlayerEatingController>(face->getComponent<PlayerEatingController>());
}

void PlayerItems::onPointerDown() {
  log::info("MouseDown : Hello");
  SceneObject& self = object();
  SceneObject* body = self.parent();
  // An item that is no longer directly under "Body" makes no further copies when pressed.
  if (!body || body->name() != "Body") return;
  log::info("MouseDown : Generate");
  SceneObject* copy = Engine::current().instantiate(self, body);
  copy->setLocalPosition(self.localPosition());
  // The same sibling index keeps the copy at the original's place in the order of the body's
  // children.
  copy->setSiblingIndex(self.siblingIndex());
  tempObj = ObjectRef(copy);
  // The glasses images are hidden, not their objects switched off: nothing would switch them on.
  if (PlayerEatingController* face = pec.get()) {
    face->GlassesSit->setEnabled(false);
    face->GlassesStand->setEnabled(false);
  }
  log::info("Generate Obj Name : " + copy->name());
}

void PlayerItems::describe(TypeBuilder<PlayerItems>& t) {
  t.field("pec", &PlayerItems::pec).field("tempObj", &PlayerItems::tempObj);
}

}  // namespace nook
