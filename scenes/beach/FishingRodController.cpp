/*
 * Runs the rod as a small state machine whose state is kept in the animator, not in this class. A
 * tap can start a cast or reel in; AddDelay starts the timer that puts a random fish on the hook,
 * and AddDelay2 brings the rod back to rest. describe registers these operations by name so that
 * they can be called from scene data.
 */
#include "scenes/beach/FishingRodController.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/Random.h"
#include "platform/ui/Image.h"

namespace nook {

void FishingRodController::start() { _myAnim = Handle<Animator>(object().getComponent<Animator>()); }

void FishingRodController::FishingRodClicked() {
  Animator* anim = _myAnim.get();
  if (!anim) {
    log::error("FishingRodController on \"" + object().path() + "\": no Animator");
    return;
  }
  anim->setEnabled(true);
  const int state = anim->getInteger(kState);
  // States 1 and 3 match neither branch, so a tap during a cast or while reeling in changes
  // nothing.
  if (state == 0) {
    anim->setInteger(kState, 1);
    // The last fish loses its picture and its collider together, so an empty hook can be neither
    // seen nor touched before the bite.
    if (Image* f = fish.get()) {
      f->setEnabled(false);
      if (auto* box = f->object().getComponent<BoxCollider2D>()) box->setEnabled(false);
    }
  } else if (state == 2) {
    anim->setInteger(kState, 3);
  }
}

void FishingRodController::AddDelay() { invoke(&FishingRodController::FishSpriteEnabled, kBite); }

void FishingRodController::FishSpriteEnabled() {
  if (!fishes.empty()) tempfish = Device::current().random().Range(0, static_cast<int>(fishes.size()));
  // A rod without a hook, or a hook without a fish, keeps the fish it has.
  if (SceneObject* hook = object().childCount() > 0 ? object().child(0) : nullptr; hook && hook->childCount() > 0)
    fish = Handle<Image>(hook->child(0)->getComponent<Image>());
  // Read only after the hook lookup, because the first child of the hook may be another fish than
  // last time.
  Image* f = fish.get();
  if (f && !fishes.empty()) {
    f->sprite = fishes[static_cast<size_t>(tempfish)];
    // The native size comes from the sprite, so this must follow the new sprite and precede the
    // reading of the size that the collider takes over.
    f->setNativeSize();
    f->setEnabled(true);
    const glm::vec2 size = f->object().size();
    log::info(std::to_string(static_cast<int>(size.x)) + " : " + std::to_string(static_cast<int>(size.y)));
    if (auto* box = f->object().getComponent<BoxCollider2D>()) {
      box->size = size;
      box->setEnabled(true);
    }
  }
  // Set even when no fish could be shown; otherwise the rod would stay in state 1, where taps do
  // nothing.
  if (Animator* anim = _myAnim.get()) anim->setInteger(kState, 2);
}

void FishingRodController::AddDelay2() { ReturnToNormalState(); }

void FishingRodController::ReturnToNormalState() {
  if (Animator* anim = _myAnim.get()) anim->setInteger(kState, 0);
}

void FishingRodController::describe(TypeBuilder<FishingRodController>& t) {
  using F = FishingRodController;
  t.field("fish", &F::fish)
      .field("fishes", &F::fishes)
      .field("_myAnim", &F::_myAnim)
      .field("tempfish", &F::tempfish)
      .op("FishingRodClicked", &F::FishingRodClicked)
      .op("AddDelay", &F::AddDelay)
      .op("FishSpriteEnabled", &F::FishSpriteEnabled)
      .op("AddDelay2", &F::AddDelay2)
      .op("ReturnToNormalState", &F::ReturnToNormalState);
}

}  // namespace nook
