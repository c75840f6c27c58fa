/*
 * Takes a ball out of the player's drag, parks it under the hoop and hands back a fresh copy when
 * the throw is over. The trigger stores the ball in TempBall and its name in Name, then starts the
 * sound and the animation through a delayed Dealy(). EnableBallCollider() closes the turn: it
 * clears TempBall, which lets the next ball in, and leaves the copy in Generated.
 */
#include "scenes/props/BasketBallColliderController.h"

#include "core/DragAndDropVantor.h"
#include "platform/anim/Animation.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "scenes/sound/SoundManager.h"

namespace nook {

void BasketBallColliderController::onTriggerEnter2D(BoxCollider2D& other) {
  Rigidbody2D* body = other.attachedRigidbody();
  // A collider without a body stands for its own object, so such a ball is still accepted.
  SceneObject& ball = body ? body->object() : other.object();
  if (ball.tag() != "Ball") return;
  if (TempBall) return;  // one ball at a time: the one going through must not be lost
  if (auto* drag = Engine::current().findObjectOfType<DragAndDropVantor>()) drag->draggedObject.reset();
  if (body) {
    body->gravityScale = 0.0f;
    body->velocity = glm::vec2(0.0f);
  }
  TempBall = ObjectRef(&ball);
  // Saved before the rename below, since the copy has to get the original name back.
  Name = ball.name();
  // Stays off for the whole throw; EnableBallCollider() turns it on again on the copy.
  if (auto* collider = ball.getComponent<BoxCollider2D>()) collider->setEnabled(false);
  ball.setName("BasketBall");
  ball.setParent(&object(), true);
  ball.setSiblingIndex(1);
  invoke(&BasketBallColliderController::Dealy, 0.1f);
}

void BasketBallColliderController::Dealy() {
  if (SoundManager* s = SoundManager::Instance().get()) s->PlayObjectsSounds(kCelebration);
  if (auto* throughHoop = object().getComponent<Animation>()) throughHoop->play();
  else log::error("hoop \"" + object().name() + "\" has no Animation for the ball");
}

void BasketBallColliderController::EnableBallCollider() {
  Generated = TempBall;
  if (SceneObject* ball = TempBall.get()) ball->destroy();
  // Emptied before the early returns below, so the hoop accepts another ball even when no copy is
  // made.
  TempBall.reset();
  SceneObject* original = Generated.get();
  if (!original) return;
  original->setName(Name);
  DragAndDropVantor* drag = DragAndDropVantor::Instance();
  if (!drag || !drag->ItemParent) {
    log::error("hoop \"" + object().name() + "\" found no drag layer to put \"" + Name + "\" back");
    return;
  }
  // The copy keeps the size the ball has on screen, not its scale under the hoop.
  SceneObject* copy = Engine::current().instantiate(*original, drag->ItemParent.get(), true);
  copy->setName(Name);
  if (auto* image = copy->getComponent<Image>()) image->setEnabled(true);
  if (auto* collider = copy->getComponent<BoxCollider2D>()) collider->setEnabled(true);
  // Set once the copy is under ItemParent, so the position is local to that layer and not to the
  // hoop.
  copy->setLocalPosition({-247.0988f, 40.54549f, 0.0f});
  Generated = ObjectRef(copy);
}

void BasketBallColliderController::describe(TypeBuilder<BasketBallColliderController>& t) {
  t.field("TempBall", &BasketBallColliderController::TempBall)
      .field("Name", &BasketBallColliderController::Name)
      .field("Generated", &BasketBallColliderController::Generated)
      .op("Dealy", &BasketBallColliderController::Dealy)
      .op("EnableBallCollider", &BasketBallColliderController::EnableBallCollider);
}

}  // namespace nook
