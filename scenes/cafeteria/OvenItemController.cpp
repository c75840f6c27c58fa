/*
 * Bakes an item in two halves around a wait. Entering the trigger takes the item out of the drag
 * and the physics, parks it inside, lights the oven and shuts the door; Baked then puts the light
 * out, changes the sprite and hands the item back to the drag layer. The room is reached through
 * Cafeteria::_instance, and its door through the toggle OvenBtnController.
 */
#include "scenes/cafeteria/OvenItemController.h"

#include "core/DragAndDropVantor.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "scenes/cafeteria/Cafeteria.h"

namespace nook {

void OvenItemController::onTriggerEnter2D(BoxCollider2D& other) {
  SceneObject& item = other.object();
  if (item.tag() != "OvenItem") return;
  Cafeteria* cafe = Cafeteria::_instance.get().get();
  if (!cafe || !cafe->ovenOpen()) return;  // a closed oven takes nothing

  // The drag lets go of the item, which now belongs to the oven.
  if (DragAndDropVantor* drag = DragAndDropVantor::Instance()) drag->draggedObject.reset();
  if (Rigidbody2D* body = other.attachedRigidbody()) body->simulated = false;
  other.setEnabled(false);
  item.setParent(&object(), true);
  // The position is local to the new parent, so it must follow setParent.
  item.setLocalPosition({kInsideX, kInsideY, 0.0f});
  // One item at a time: the oven takes nothing more until this one is out again.
  if (auto* own = object().getComponent<BoxCollider2D>()) own->setEnabled(false);
  if (Image* hint = cafe->OvenIndicator.get()) hint->object().setActive(false);
  if (Image* light = cafe->OvenLight.get()) light->setEnabled(true);
  // The door was found open above, so the toggle shuts it, and shutting leaves the light just lit
  // alone.
  cafe->OvenBtnController();
  // Handed over as an ObjectRef, which Baked tests after the wait in case the item has been
  // removed.
  startCoroutine(&OvenItemController::Baked, ObjectRef(&item));
}

Routine OvenItemController::Baked(ObjectRef item) {
  co_await WaitForSeconds{kBakeTime};
  // Looked up anew, since the room may have gone during the 5 s.
  Cafeteria* cafe = Cafeteria::_instance.get().get();
  if (cafe) {
    if (Image* light = cafe->OvenLight.get()) light->setEnabled(false);
  }
  if (SceneObject* baked = item.get()) {
    if (Image* look = baked->getComponent<Image>()) look->sprite = bakeItem;
    if (cafe) cafe->OvenBtnController();
    if (auto* body = baked->getComponent<Rigidbody2D>()) {
      body->gravityScale = 0.0f;
      // What it had when it was dropped in would carry it off the moment it is back in play.
      body->velocity = glm::vec2(0.0f);
      body->angularVelocity = 0.0f;
      body->simulated = true;
    }
    if (auto* box = baked->getComponent<BoxCollider2D>()) {
      box->setEnabled(true);
      box->isTrigger = false;
    }
    DragAndDropVantor* drag = DragAndDropVantor::Instance();
    if (drag && drag->ItemParent) {
      baked->setParent(drag->ItemParent.get(), true);
      // Set after the item has joined the drag layer, as these coordinates count from there.
      baked->setLocalPosition({kOutX, kOutY, 0.0f});
    } else {
      log::error("OvenItemController on \"" + object().path() + "\": no drag layer to put \"" + baked->name() +
                 "\" back into");
    }
  } else if (cafe) {
    cafe->OvenBtnController();
  }
  // Reached whether or not the item is still there, so a lost item does not keep the oven from
  // taking the next one.
  if (auto* own = object().getComponent<BoxCollider2D>()) own->setEnabled(true);
}

void OvenItemController::describe(TypeBuilder<OvenItemController>& t) {
  t.field("bakeItem", &OvenItemController::bakeItem).routine("Baked", &OvenItemController::Baked);
}

}  // namespace nook
