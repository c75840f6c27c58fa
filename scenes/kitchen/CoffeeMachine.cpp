/*
 * Remembers the last cup that touched the machine and fills it at the end of a timed pour. Both
 * physics callbacks store the cup in tempCup through takeCupFrom. A tap turns the stream on and
 * books CoffeeLayerOff, which turns it off and fills whatever cup returns by then.
 */
#include "scenes/kitchen/CoffeeMachine.h"

#include "core/Require.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/kitchen/CoffeeCups_WaterGlass.h"
#include "scenes/sound/SoundManager.h"

namespace nook {

namespace {
constexpr int kPourSound = 5;
}

void CoffeeMachine::CoffeeMachineClicked() {
  if (SoundManager* s = SoundManager::Instance().get()) s->PlayObjectsSounds(kPourSound);
  coffeeLayer->setEnabled(true);
  // Off during the pour, so a second tap can't book a second CoffeeLayerOff.
  require<Button>(object(), "Button").setEnabled(false);
  invoke(&CoffeeMachine::CoffeeLayerOff, kPour);
}

void CoffeeMachine::CoffeeLayerOff() {
  coffeeLayer->setEnabled(false);
  require<Button>(object(), "Button").setEnabled(true);
  // Looked up only now: a cup that arrived during the pour is filled too.
  if (CoffeeCups_WaterGlass* c = cup()) c->ChangeSprite(CoffeeCups_WaterGlass::kFull);
}

CoffeeCups_WaterGlass* CoffeeMachine::cup() {
  CoffeeCups_WaterGlass* c = tempCup.get();
  // A cup hidden by itself or by a parent is dropped for good and must touch the machine again to
  // count.
  if (c && !c->gameObject()->activeInHierarchy()) {
    tempCup.reset();
    return nullptr;
  }
  return c;
}

void CoffeeMachine::takeCupFrom(BoxCollider2D& other) {
  SceneObject& o = other.object();
  auto* c = o.getComponent<CoffeeCups_WaterGlass>();
  if (!c)
    if (Rigidbody2D* body = other.attachedRigidbody()) c = body->object().getComponent<CoffeeCups_WaterGlass>();
  // Something that is no cup leaves the remembered one in place.
  if (c) tempCup = Handle<CoffeeCups_WaterGlass>(c);
}

void CoffeeMachine::onTriggerEnter2D(BoxCollider2D& other) {
  log::info("Trigger");
  takeCupFrom(other);
}

// Whatever lands on the machine brings its cup back under it, where it stands on screen.
void CoffeeMachine::onCollisionEnter2D(BoxCollider2D& other) {
  log::info("Collision");
  takeCupFrom(other);
  if (CoffeeCups_WaterGlass* c = cup()) {
    SceneObject& cupObject = c->object();
    cupObject.setParent(&object(), true);
    cupObject.setAsFirstSibling();
  }
}

void CoffeeMachine::describe(TypeBuilder<CoffeeMachine>& t) {
  t.field("coffeeLayer", &CoffeeMachine::coffeeLayer)
      .field("tempCup", &CoffeeMachine::tempCup)
      .op("CoffeeMachineClicked", &CoffeeMachine::CoffeeMachineClicked)
      .op("CoffeeLayerOff", &CoffeeMachine::CoffeeLayerOff);
}

}  // namespace nook
