#include "core/characters/PlayerEatingController.h"

#include "core/Require.h"
#include "core/characters/EatingShared.h"
#include "core/characters/GeneratePrefab.h"
#include "core/characters/PlayerSittingController.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "scenes/kitchen/CoffeeCups_WaterGlass.h"
#include "scenes/sound/SoundManager.h"

namespace nook {

namespace {
constexpr int kBite = 14, kDrink = 15;

void playObjectSound(int index) {
  if (SoundManager* sound = SoundManager::Instance().get()) sound->PlayObjectsSounds(index);
}
}  // namespace

bool PlayerEatingController::ownerInPanel() const {
  PlayerSittingController* c = eating::ownerOf<PlayerSittingController>(object());
  return !c || c->inPanel;
}

void PlayerEatingController::start() {
  TmpDrag = Handle<DragAndDropVantor>(Engine::current().findObjectOfType<DragAndDropVantor>());
  if (!TmpDrag) log::info("Player : " + (object().parent() ? object().parent()->name() : std::string()));
  prefabScript = Component::createDetached<GeneratePrefab>();
}

void PlayerEatingController::showLips(const SpriteRef& s) {
  StandLips->sprite = s;
  SitLips->sprite = s;
}

void PlayerEatingController::wear(Handle<Image>& sit, Handle<Image>& stand, SceneObject& item) {
  const SpriteRef sprite = require<Image>(item, "Image").sprite;
  for (auto* image : {&sit, &stand}) {
    (*image)->sprite = sprite;
    (*image)->setEnabled(true);
  }
}

void PlayerEatingController::onTriggerEnter2D(BoxCollider2D& other) {
  eating::logFailure([&] { triggerBegins(other); });
}

void PlayerEatingController::triggerBegins(BoxCollider2D& other) {
  if (ownerInPanel()) return;
  SceneObject& item = *other.gameObject();
  SceneObject* holding = eating::held(TmpDrag);
  if (item.tag() == "CanEat" && holding == &item) {
    playObjectSound(kBite);
    require<Animator>(item, "Animator").setEnabled(true);
    stopCoroutine(&PlayerEatingController::EatingAnim);
    startCoroutine(&PlayerEatingController::EatingAnim);
  }
  if (item.tag() == "Drink" && holding == &item) {
    playObjectSound(kDrink);
    if (auto* glass = item.getComponent<CoffeeCups_WaterGlass>())
      glass->ChangeSprite(CoffeeCups_WaterGlass::kEmpty);
  }
  PlayerSittingController* self = eating::ownerOf<PlayerSittingController>(object());
  if (holding && self && holding == self->gameObject()) return;
  Handle<Image>*sit = nullptr, *stand = nullptr;
  if (item.tag() == "Glasses") sit = &GlassesSit, stand = &GlassesStand;
  if (item.tag() == "Hats") sit = &hatSit, stand = &hatStand;
  if (item.tag() == "Mask") sit = &maskSit, stand = &maskStand;
  if (!sit) return;
  TmpDrag->draggedObject.reset();
  wear(*sit, *stand, item);
  item.destroy();
}

void PlayerEatingController::onTriggerExit2D(BoxCollider2D& other) {
  eating::logFailure([&] {
    SceneObject& item = *other.gameObject();
    SceneObject* holding = eating::held(TmpDrag);
    if (item.tag() != "CanEat" || ownerInPanel() || !holding || holding == gameObject()) return;
    if (holding != &item) return;
    // Let go at the mouth: the release turns the food solid, which ends the contact without
    // anyone pulling it away.
    if (auto* c = item.getComponent<BoxCollider2D>(); c && !c->isTrigger) return;
    require<Animator>(item, "Animator").setEnabled(false);
    stopCoroutine(&PlayerEatingController::EatingAnim);
    showLips(Normal);
    if (SoundManager* sound = SoundManager::Instance().get()) sound->StopSound();
  });
}

Routine PlayerEatingController::EatingAnim() {
  if (!Eating || !Normal) co_return;
  showLips(Eating);
  co_await WaitForSeconds{0.2f};
  showLips(Normal);
  playObjectSound(kBite);
  co_await WaitForSeconds{0.2f};
  showLips(Eating);
  co_await WaitForSeconds{0.2f};
  showLips(Normal);
  co_await WaitForSeconds{0.2f};
  showLips(Eating);
  co_await WaitForSeconds{0.1f};
  showLips(Normal);
}

void PlayerEatingController::DisableGlasses() {
  eating::logFailure([&] {
    for (auto* image : {&GlassesSit, &GlassesStand, &hatSit, &hatStand, &maskSit, &maskStand})
      (*image)->setEnabled(false);
  });
}

void PlayerEatingController::describe(TypeBuilder<PlayerEatingController>& t) {
  using E = PlayerEatingController;
  t.field("Normal", &E::Normal)
      .field("Eating", &E::Eating)
      .field("StandLips", &E::StandLips)
      .field("SitLips", &E::SitLips)
      .field("GlassesSit", &E::GlassesSit)
      .field("GlassesStand", &E::GlassesStand)
      .field("hatSit", &E::hatSit)
      .field("hatStand", &E::hatStand)
      .field("maskSit", &E::maskSit)
      .field("maskStand", &E::maskStand)
      .field("TmpDrag", &E::TmpDrag)
      .op("DisableGlasses", &E::DisableGlasses)
      .routine("EatingAnim", &E::EatingAnim);
}

}  // namespace nook
