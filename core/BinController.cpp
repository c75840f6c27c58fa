/*
 * Turns a trigger contact into a swallowed item. An object with one of two tags is released from
 * the drag, loses its physics, becomes a child of the bin and is remembered in swallowed_; then
 * the needle turns and the gulp animation is scheduled. BinItemsDestroy, registered as an op,
 * later works through that list and empties it.
 */
#include "core/BinController.h"

#include "core/DragAndDropVantor.h"
#include "core/Require.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

void BinController::onTriggerEnter2D(BoxCollider2D& other) {
  SceneObject& item = *other.gameObject();
  if (item.tag() != "BinItem" && item.tag() != "Eatable3Parts") return;
  for (const auto& s : swallowed_)
    if (s.get() == &item) return;  // a second collider of the same item
  // Let go of the item only: a finger holding something else keeps it.
  if (auto* drag = Engine::current().findObjectOfType<DragAndDropVantor>())
    if (drag->draggedObject.get() == &item) drag->draggedObject.reset();
  if (auto* body = item.getComponent<Rigidbody2D>()) body->destroy();
  if (auto* c = item.getComponent<BoxCollider2D>()) c->setEnabled(false);
  item.setName("cokeBottle");
  item.setParent(&object(), true);
  swallowed_.emplace_back(&item);
  if (niddle) RotateNiddle();
  invoke(&BinController::Dealy, 0.1f);
}

void BinController::RotateNiddle() {
  SceneObject& needle = *niddle->gameObject();
  glm::vec3 e = needle.localEulerAngles();
  // The turn is relative and has no limit here: three items turn the needle 75 degrees in all.
  e.z -= 25.0f;
  needle.setLocalEulerAngles(e);
}

void BinController::Dealy() {
  Animator& gulp = require<Animator>(object(), "Animator");
  gulp.rebind();
  gulp.setEnabled(true);
}

void BinController::BinItemsDestroy() {
  // A handle may be empty by now, and an item since moved to another parent is spared; the clear
  // below forgets both.
  for (auto& s : swallowed_)
    if (SceneObject* o = s.get(); o && o->parent() == &object()) o->destroy();
  swallowed_.clear();
}

void BinController::describe(TypeBuilder<BinController>& t) {
  using B = BinController;
  t.field("niddle", &B::niddle)
      .op("RotateNiddle", &B::RotateNiddle)
      .op("Dealy", &B::Dealy)
      .op("BinItemsDestroy", &B::BinItemsDestroy);
}

}  // namespace nook
