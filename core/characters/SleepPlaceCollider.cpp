/*
 * Turns a trigger contact into a baby put to bed. The handler narrows the contact to the dragged
 * object with a known head, then to a place that is registered under its own number and still
 * free, and changes nothing until every check has passed. The enabled state of the place's
 * collider is its free mark, so taking the place switches it off. BedCollider then does the
 * showing and is told only the two object names.
 */
#include "core/characters/SleepPlaceCollider.h"

#include "core/DragAndDropVantor.h"
#include "core/characters/BedCollider.h"
#include "core/characters/SleepingMatCollider.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void SleepPlaceCollider::onTriggerEnter2D(BoxCollider2D& other) {
  Rigidbody2D* body = other.attachedRigidbody();
  // The touching collider may belong to a child of the body, while the drag is compared by the
  // body's object.
  SceneObject* baby = body ? body->gameObject() : other.gameObject();
  // Only a baby in the finger goes to bed; one walking past or lying here already does not.
  DragAndDropVantor* drag = DragAndDropVantor::Instance();
  if (!baby || !drag || drag->draggedObject.get() != baby) return;
  if (BedCollider::headIndex(baby->name()) < 0) return;
  BedCollider* beds = BedCollider::_instance.get().get();
  if (!beds) {
    log::error("SleepPlaceCollider on \"" + object().path() + "\": no BedCollider in the scene");
    return;
  }
  const int number = BedCollider::placeNumber(object().name());
  BoxCollider2D* collider = beds->placeCollider(number);
  // The collider found by number must sit on this very object, so a second object with the same
  // name takes nobody.
  if (!collider || collider->gameObject() != &object() || !collider->enabled()) return;
  if (auto* mat = object().getComponent<SleepingMatCollider>(); mat && !mat->isUnrolled()) return;

  drag->draggedObject.reset();
  baby->setActive(false);
  collider->setEnabled(false);
  beds->BedTrigger(baby->name(), object().name());
}

void SleepPlaceCollider::describe(TypeBuilder<SleepPlaceCollider>& t) {
  t.check([](const SleepPlaceCollider& p, ComponentCheck& c) {
    const std::string& name = p.gameObject()->name();
    if (BedCollider::placeNumber(name) == 0)
      c.problem("", "on \"" + name + "\", which is no sleeping place (\"Bed1\", \"Bed2\", \"Mivel1\" to \"Mivel3\")");
    bool beds = false;
    for (SceneObject* o : c.objects()) beds = beds || o->getComponent<BedCollider>();
    if (!beds) c.problem("", "no BedCollider in the scene: no baby is put to bed here");
  });
}

}  // namespace nook
