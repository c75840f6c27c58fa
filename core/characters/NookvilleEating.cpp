/*
 * Turns contacts with the face into eating or wearing. Entering contacts either restart the
 * chewing routine or copy a wearable's sprite into one of three image slots, after which the
 * touching object is destroyed. Glasses and mask displace each other, while the hat slot is
 * independent. When something comes off, the arriving object is repainted as the old wearable and
 * used as the template for a copy, so the swap has to finish before that object is destroyed.
 * start() must have run first, because it supplies the drag controller and the spawner.
 */
#include "core/characters/NookvilleEating.h"

#include "core/Require.h"
#include "core/characters/EatingShared.h"
#include "core/characters/GeneratePrefab.h"
#include "core/characters/NookvilleCharacters.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

SceneObject* NookvilleEating::owner() const {
  NookvilleCharacters* c = eating::ownerOf<NookvilleCharacters>(object());
  return c ? c->gameObject() : nullptr;
}

// A face without an owning character counts as in the panel, so both contact handlers ignore it.
bool NookvilleEating::ownerInPanel() const {
  NookvilleCharacters* c = eating::ownerOf<NookvilleCharacters>(object());
  return !c || c->inPanel;
}

void NookvilleEating::start() {
  TmpDrag = Handle<DragAndDropVantor>(Engine::current().findObjectOfType<DragAndDropVantor>());
  prefabScript = Component::createDetached<GeneratePrefab>();
}

void NookvilleEating::update() {
  if (printPos)
    if (SceneObject* o = _abc.get()) log::info(GeneratePrefab::vectorText(o->localPosition()));
}

void NookvilleEating::showLips(const SpriteRef& s) { StandLips->sprite = s; }

void NookvilleEating::onTriggerEnter2D(BoxCollider2D& other) {
  eating::logFailure([&] { triggerBegins(other); });
}

void NookvilleEating::triggerBegins(BoxCollider2D& other) {
  if (ownerInPanel()) return;
  SceneObject& item = *other.gameObject();
  SceneObject* holding = eating::held(TmpDrag);
  if (eating::biteOrSip(item, holding)) {
    // Stopping first keeps a second bite from running two chewing routines over the same lips.
    stopCoroutine(&NookvilleEating::EatingAnim);
    startCoroutine(&NookvilleEating::EatingAnim);
  }
  SceneObject* self = owner();
  if (holding == self) return;  // a held character wears nothing it is dragged past
  if (item.tag() == "Glasses") {
    log::info("GlassesCollide");
    // The hold is dropped before the item is worn and destroyed, so the drag controller is not
    // left holding a destroyed object.
    TmpDrag->draggedObject.reset();
    GlassesActivate(&item);
    item.destroy();
  } else if (item.tag() == "Hats") {
    TmpDrag->draggedObject.reset();
    HatsActivate(&item);
    item.destroy();
  } else if (item.tag() == "Mask") {
    log::info("MaskCollide");
    TmpDrag->draggedObject.reset();
    MaskActivate(&item);
    item.destroy();
  }
}

void NookvilleEating::onTriggerExit2D(BoxCollider2D& other) {
  eating::logFailure([&] {
    SceneObject& item = *other.gameObject();
    SceneObject* holding = eating::held(TmpDrag);
    // Chewing ends early only while something other than this face is being dragged and counts as
    // pulled away.
    if (ownerInPanel() || !holding || holding == gameObject() || !eating::pulledAway(item, holding)) return;
    stopCoroutine(&NookvilleEating::EatingAnim);
    // The stopped routine may have left the mouth open, so the lips are closed here.
    showLips(Normal);
  });
}

Routine NookvilleEating::EatingAnim() {
  return eating::chew([this](const SpriteRef& s) { showLips(s); }, Normal, Eating);
}

// Takes off all three wearables, not only glasses. Nothing is put back into the room, and the
// sprites and remembered scales stay as they were.
void NookvilleEating::DisableGlasses() {
  eating::logFailure([&] {
    GlassesStand->setEnabled(false);
    maskStand->setEnabled(false);
    hatStand->setEnabled(false);
  });
}

// The order matters: save the worn sprite, give the slot the new one, then paint the old one onto
// the arriving object for copying. With an empty face, nothing is copied.
void NookvilleEating::GlassesActivate(SceneObject* glasses) {
  Image& image = require<Image>(*glasses, "Image");
  if (GlassesStand->enabled()) {
    oldHats = GlassesStand->sprite;
    change = true;
  }
  if (maskStand->enabled()) {
    oldHats = maskStand->sprite;
    maskStand->setEnabled(false);
    change = true;
    index = 2;
  }
  GlassesStand->sprite = image.sprite;
  GlassesStand->setEnabled(true);
  auto& faceCollider = require<BoxCollider2D>(object(), "BoxCollider2D");
  if (change) {
    image.sprite = oldHats;
    if (index == 2) {
      index = 0;
      // The copy inherits this tag, so the mask that came off can be worn as a mask again.
      glasses->setTag("Mask");
    }
    log::info("Generate Glasses");
    faceCollider.setEnabled(false);
    // Read before the remembered scale is overwritten below. If glasses worn at scale 2 are
    // replaced by a pair at scale 1, the old pair returns at 2 and glassesScale_ then becomes 1.
    itemScale = glasses->tag() == "Mask" ? maskScale_ : glassesScale_;
    generatePrefabs(glasses, gameObject());
    change = false;
  }
  itemScale = glassesScale_ = glasses->localScale();
  faceCollider.setEnabled(true);
}

// Hats replace only hats, so neither the tag nor index is involved.
void NookvilleEating::HatsActivate(SceneObject* hat) {
  Image& image = require<Image>(*hat, "Image");
  if (hatStand->enabled()) {
    oldHats = hatStand->sprite;
    change = true;
  }
  hatStand->sprite = image.sprite;
  hatStand->setEnabled(true);
  if (change) {
    image.sprite = oldHats;
    itemScale = hatScale_;
    generatePrefabs(hat, gameObject());
    change = false;
  }
  itemScale = hatScale_ = hat->localScale();
}

// Mirror of GlassesActivate: glasses coming off retag the arriving mask as "Glasses" and return at
// glassesScale_, while a replaced mask keeps its tag and uses maskScale_.
void NookvilleEating::MaskActivate(SceneObject* mask) {
  Image& image = require<Image>(*mask, "Image");
  if (GlassesStand->enabled()) {
    oldHats = GlassesStand->sprite;
    GlassesStand->setEnabled(false);
    change = true;
    index = 1;
  }
  if (maskStand->enabled()) {
    oldHats = maskStand->sprite;
    change = true;
  }
  maskStand->setEnabled(true);
  maskStand->sprite = image.sprite;
  if (change) {
    log::info("Generate mask");
    image.sprite = oldHats;
    if (index == 1) {
      index = 0;
      mask->setTag("Glasses");
    }
    itemScale = mask->tag() == "Glasses" ? glassesScale_ : maskScale_;
    generatePrefabs(mask, gameObject());
    change = false;
  }
  itemScale = maskScale_ = mask->localScale();
}

// Copies the object at the given position and remembers the copy in _abc. Returns null, leaving
// _abc unchanged, when the spawner yields nothing.
SceneObject* NookvilleEating::generatePrefabs(SceneObject* object, SceneObject* position) {
  log::info("Vantor ");
  prefabScript->prefabToGenerate = ObjectRef(object);
  prefabScript->posWhereToGenerate = ObjectRef(position);
  // Before any wearable was put on there is no remembered scale: the object keeps its own.
  const glm::vec3 scale = itemScale == glm::vec3(0.0f) ? object->localScale() : itemScale;
  SceneObject* copy = prefabScript->GenerateItems(scale);
  if (!copy) return nullptr;
  // The copy gets its collider and image switched on, whatever state the template was in.
  if (auto* c = copy->getComponent<BoxCollider2D>()) c->setEnabled(true);
  if (auto* i = copy->getComponent<Image>()) i->setEnabled(true);
  copy->setName("abc");
  _abc = ObjectRef(copy);
  return copy;
}

void NookvilleEating::describe(TypeBuilder<NookvilleEating>& t) {
  using E = NookvilleEating;
  t.field("Normal", &E::Normal)
      .field("Eating", &E::Eating)
      .field("StandLips", &E::StandLips)
      .field("GlassesStand", &E::GlassesStand)
      .field("hatStand", &E::hatStand)
      .field("maskStand", &E::maskStand)
      .field("TmpDrag", &E::TmpDrag)
      .field("printPos", &E::printPos)
      .field("itemScale", &E::itemScale)
      .field("oldHats", &E::oldHats)
      .field("change", &E::change)
      .field("index", &E::index)
      .field("_abc", &E::_abc)
      .op("DisableGlasses", &E::DisableGlasses)
      .op("GlassesActivate", &E::GlassesActivate)
      .op("HatsActivate", &E::HatsActivate)
      .op("MaskActivate", &E::MaskActivate)
      .routine("EatingAnim", &E::EatingAnim);
}

}  // namespace nook
