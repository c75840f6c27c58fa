#include "core/characters/EatingShared.h"

#include "core/PlaySounds.h"
#include "core/Require.h"
#include "core/characters/DrinkingVessel.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Routine.h"

namespace nook::eating {

namespace {
constexpr int kBite = 14, kDrink = 15;

void playObjectSound(int index) { PlaySounds::PlayObjectsSounds(index); }
}  // namespace

bool biteOrSip(SceneObject& item, const SceneObject* holding) {
  // Only what the finger holds to the mouth is eaten or drunk, not a neighbour with the same tag.
  if (holding != &item) return false;
  if (item.tag() == "CanEat") {
    playObjectSound(kBite);
    require<Animator>(item, "Animator").setEnabled(true);
    return true;
  }
  if (item.tag() == "Drink") {
    playObjectSound(kDrink);
    if (auto* glass = item.getComponent<DrinkingVessel>()) glass->drunk();
  }
  return false;
}

bool pulledAway(SceneObject& item, const SceneObject* holding) {
  if (item.tag() != "CanEat" || holding != &item) return false;
  // Let go at the mouth: the release turns the food solid, which ends the contact without
  // anyone pulling it away.
  if (auto* c = item.getComponent<BoxCollider2D>(); c && !c->isTrigger) return false;
  require<Animator>(item, "Animator").setEnabled(false);
  PlaySounds::StopSound();
  return true;
}

Routine chew(std::function<void(const SpriteRef&)> show, SpriteRef normal, SpriteRef eating) {
  if (!eating || !normal) co_return;
  show(eating);
  co_await WaitForSeconds{0.2f};
  show(normal);
  playObjectSound(kBite);
  co_await WaitForSeconds{0.2f};
  show(eating);
  co_await WaitForSeconds{0.2f};
  show(normal);
  co_await WaitForSeconds{0.2f};
  show(eating);
  co_await WaitForSeconds{0.1f};
  show(normal);
}

}  // namespace nook::eating
