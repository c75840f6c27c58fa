/*
 * Handles what lands on a slide along two paths. A toy, recognised by the tag "Player", is held in
 * TempBall, rides down in the Animation that Dealy() starts and is replaced by a copy in
 * EnableBallCollider(). A character is parented to the slide and carried by its Animator instead,
 * with no copy and without occupying TempBall. Both paths let go of the drag and stop the body
 * before the ride, so that neither moves the object against the animation.
 */
#include "scenes/props/SlideController.h"

#include "core/DragAndDropVantor.h"
#include "core/characters/NookvilleCharacters.h"
#include "core/characters/PlayerController.h"
#include "core/characters/PlayerSittingController.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "scenes/sound/SoundManager.h"

namespace nook {

bool isCharacter(const SceneObject& o) {
  return o.getComponent<NookvilleCharacters>() || o.getComponent<PlayerSittingController>() ||
         o.getComponent<PlayerController>();
}

namespace {
// The object a contact is about: the body's object (a character's face belongs to the character).
SceneObject& contactObject(BoxCollider2D& other) {
  if (Rigidbody2D* body = other.attachedRigidbody()) return body->object();
  return other.object();
}
}  // namespace

void SlideController::onTriggerEnter2D(BoxCollider2D& other) {
  SceneObject& o = contactObject(other);
  // The tag is tested first, so an object tagged "Player" counts as a toy even if it also has a
  // character component.
  if (o.tag() == "Player") takeToy(other);
  else if (isCharacter(o)) takeCharacter(o);
}

void SlideController::takeToy(BoxCollider2D& other) {
  SceneObject& toy = contactObject(other);
  if (TempBall) return;  // one toy at a time: the one riding down must not be lost
  if (DragAndDropVantor* drag = DragAndDropVantor::Instance()) drag->draggedObject.reset();
  if (auto* body = toy.getComponent<Rigidbody2D>()) {
    body->gravityScale = 0.0f;
    body->velocity = glm::vec2(0.0f);
  }
  TempBall = ObjectRef(&toy);
  // Kept because the toy is renamed below; the copy gets this name back.
  Name = toy.name();
  other.setEnabled(false);
  toy.setName("Bunny");
  toy.setParent(&object(), true);
  toy.setSiblingIndex(0);
  invoke(&SlideController::Dealy, 0.1f);
}

void SlideController::takeCharacter(SceneObject& character) {
  DragAndDropVantor* drag = DragAndDropVantor::Instance();
  // Cleared only when it holds this very character, so another object being dragged at that moment
  // stays in hand.
  if (drag && drag->draggedObject.get() == &character) drag->draggedObject.reset();
  if (auto* body = character.getComponent<Rigidbody2D>()) {
    body->gravityScale = 0.0f;
    body->velocity = glm::vec2(0.0f);
  }
  character.setParent(&object(), true);
  character.setAsFirstSibling();
  Animator* anim = object().getComponent<Animator>();
  if (anim) anim->setEnabled(true);
  if (SoundManager* s = SoundManager::Instance().get()) s->PlayLaughSounds();
  if (!anim) return;
  // The slide's name picks the animation state. A slide with another name still gets its animator
  // enabled and the laugh, but no state is asked for.
  if (object().name() == "Slide") anim->play("CharacterBig");
  else if (object().name() == "SmallSlide") anim->play("CharacterSmallSlide");
}

void SlideController::Dealy() {
  if (auto* ride = object().getComponent<Animation>()) ride->play();
  else log::error("slide \"" + object().name() + "\" has no Animation for the ride");
}

void SlideController::EnableBallCollider() {
  Generated = TempBall;
  if (SceneObject* toy = TempBall.get()) toy->destroy();
  // Frees the slide for the next toy, even if one of the returns below leaves this one without a
  // copy.
  TempBall.reset();
  SceneObject* original = Generated.get();
  if (!original) return;
  DragAndDropVantor* drag = DragAndDropVantor::Instance();
  if (!drag || !drag->ItemParent) {
    log::error("slide \"" + object().name() + "\" found no drag layer to put \"" + Name + "\" back");
    return;
  }
  // The copy keeps the size the toy has on screen, not its scale under the slide.
  SceneObject* copy = Engine::current().instantiate(*original, drag->ItemParent.get(), true);
  copy->setName(Name);
  if (auto* image = copy->getComponent<Image>()) image->setEnabled(true);
  // takeToy() switched off the collider that touched the slide, so the copy's own is turned on
  // here to let it be used again.
  if (auto* collider = copy->getComponent<BoxCollider2D>()) collider->setEnabled(true);
  Generated = ObjectRef(copy);
  // Local to ItemParent, with one landing spot for each of the two slide names; under another name
  // the copy stays where it was created.
  if (object().name() == "Slide") copy->setLocalPosition({-768.9f, -6.5f, 0.0f});
  else if (object().name() == "SmallSlide") copy->setLocalPosition({-493.9745f, 6.577698f, 0.0f});
}

void SlideController::describe(TypeBuilder<SlideController>& t) {
  t.field("TempBall", &SlideController::TempBall)
      .field("Name", &SlideController::Name)
      .field("Generated", &SlideController::Generated)
      .op("Dealy", &SlideController::Dealy)
      .op("EnableBallCollider", &SlideController::EnableBallCollider);
}

}  // namespace nook
