/*
 * Handles what touches a character's face: something bitten or sipped starts the chewing
 * animation, and a wearable has its sprite copied to both figures before its object is destroyed.
 * Contacts count only once the owning character is out of the panel. The handlers depend on
 * TmpDrag, which start() looks up, to know what is being dragged.
 */
#include "core/characters/PlayerEatingController.h"

#include "core/Require.h"
#include "core/characters/EatingShared.h"
#include "core/characters/GeneratePrefab.h"
#include "core/characters/PlayerSittingController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

bool PlayerEatingController::ownerInPanel() const {
  // A face with no owning character counts as being in the panel, so it ignores contacts.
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
  // The sprite is read once, and whatever either image showed before is overwritten.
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
  if (eating::biteOrSip(item, holding)) {
    // Stopping first makes a second bite restart the chewing, so two routines do not set the lips
    // at once.
    stopCoroutine(&PlayerEatingController::EatingAnim);
    startCoroutine(&PlayerEatingController::EatingAnim);
  }
  PlayerSittingController* self = eating::ownerOf<PlayerSittingController>(object());
  // When the character itself is being dragged, wearables it brushes against are left where they
  // are.
  if (holding && self && holding == self->gameObject()) return;
  Handle<Image>*sit = nullptr, *stand = nullptr;
  if (item.tag() == "Glasses") sit = &GlassesSit, stand = &GlassesStand;
  if (item.tag() == "Hats") sit = &hatSit, stand = &hatStand;
  if (item.tag() == "Mask") sit = &maskSit, stand = &maskStand;
  if (!sit) return;
  // The drag reference is cleared and the sprite copied before the item goes, since both need it
  // alive.
  TmpDrag->draggedObject.reset();
  wear(*sit, *stand, item);
  item.destroy();
}

void PlayerEatingController::onTriggerExit2D(BoxCollider2D& other) {
  eating::logFailure([&] {
    SceneObject& item = *other.gameObject();
    SceneObject* holding = eating::held(TmpDrag);
    if (ownerInPanel() || !holding || holding == gameObject() || !eating::pulledAway(item, holding)) return;
    // A stopped routine may leave the mouth open, so the closed lips are put back by hand.
    stopCoroutine(&PlayerEatingController::EatingAnim);
    showLips(Normal);
  });
}

Routine PlayerEatingController::EatingAnim() {
  // The callback holds this component, so the routine must not outlive it.
  return eating::chew([this](const SpriteRef& s) { showLips(s); }, Normal, Eating);
}

// Despite the name, the hat and mask come off too. The images are only disabled and keep their
// sprites.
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
