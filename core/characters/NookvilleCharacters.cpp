/*
 * Runs one character of a room: it blinks, reacts to what it touches, holds one item, changes
 * clothes and wakes up. In the trigger callbacks inPanel and held() decide what applies: the panel
 * and a bed take a character still in the finger, while items, the shower, boats and chairs need
 * it released. isSitting and the enabled flag of itemPicker choose the clothes' sprites. Garments
 * taken off are written into the one template myFoldingDress and copied from it by prefabScript,
 * so it must be filled before each copy. start must run before contacts, since it sets TmpDrag and
 * prefabScript.
 */
#include "core/characters/NookvilleCharacters.h"

#include "core/DragAndDropVantor.h"
#include "core/Require.h"
#include "core/characters/BoatController.h"
#include "core/characters/CharacterShared.h"
#include "core/characters/GeneratePrefab.h"
#include "core/characters/PlayerDress.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

using character::colliderOf;
using character::logFailure;

// Clothes are shown by their own object's active flag, whatever the state of its parents; a
// missing image counts as not shown. The hand differs: it is full when itemPicker is enabled.
bool NookvilleCharacters::shown(const Handle<Image>& image) {
  Image* i = image.get();
  return i && i->gameObject()->activeSelf();
}

void NookvilleCharacters::show(const Handle<Image>& image, bool on) { image->gameObject()->setActive(on); }

bool NookvilleCharacters::isChild() const {
  const std::string& t = gameObject()->tag();
  return t == "Boy" || t == "Girl";
}

bool NookvilleCharacters::held() const { return TmpDrag->draggedObject.get() == gameObject(); }

// A female without a frock image is only reported here; ChangeFrog later throws for a character
// lacking one, before touching any clothes.
void NookvilleCharacters::awake() {
  if (isFemale && !frog)
    log::error("Female Frog Dress Image , Simple Sprites , Folding Sprites is Empty (Total 6 sprites)");
}

// OpenEyes begins the blink, and from then on each half schedules the other: 1 second open plus
// 0.4 seconds shut gives a cycle of 1.4 seconds while awake.
void NookvilleCharacters::start() {
  TmpDrag = Handle<DragAndDropVantor>(Engine::current().findObjectOfType<DragAndDropVantor>());
  prefabScript = Component::createDetached<GeneratePrefab>();
  myLocalScale = object().localScale();
  OpenEyes();
  Init();
}

void NookvilleCharacters::update() {
  if (yes) log::info(GeneratePrefab::vectorText(object().localPosition()));
}

void NookvilleCharacters::Init() {
  if (!inPanel) return;
  colliderOf(object()).isTrigger = true;
  colliderOf(*object().child(0)).isTrigger = true;
}

// --- blink

void NookvilleCharacters::OpenEyes() {
  logFailure([&] { character::openEyes(*this, {&eyes}, isSleeping); });
}

void NookvilleCharacters::CloseEyes() {
  logFailure([&] { character::closeEyes(*this, {&eyes}, isSleeping); });
}

// --- contacts

void NookvilleCharacters::stopBody() { character::stopBody(object()); }

void NookvilleCharacters::onTriggerEnter2D(BoxCollider2D& other) {
  logFailure([&] { triggerBegins(other); });
}

// Each test reads the state left by the one before. After a return to the panel inPanel is true,
// which rules out everything below; after lying down the finger is empty, so held() is false.
void NookvilleCharacters::triggerBegins(BoxCollider2D& other) {
  SceneObject& self = object();
  SceneObject& contact = *other.gameObject();

  if (!inPanel && contact.tag() == "PickAbleItems" && !held()) {
    // The touched item is hidden first. With a full hand, PickAbleItemsActivated uses this same
    // object as the pattern for the item put back, and only the copy is made active.
    contact.setActive(false);
    PickAbleItemsActivated(&contact);
  }
  if (!inPanel && contact.tag() == "CharacterPanel" && held()) {  // back into the panel
    SceneObject& group = character::backIntoPanel(self, *TmpDrag, inPanel, contact);
    self.setParent(&character::panelList(group, contact), true);
  }
  if (!inPanel && contact.tag() == "Bed" && held()) {  // lie down
    // Without a pose the bed cannot take it; it stays in the hand rather than hang at the bed.
    if (!myBedPosition2)
      throw std::runtime_error("character \"" + self.name() + "\" has no bed pose (myBedPosition2)");
    character::lieDown(self, *TmpDrag, contact);
    // The pose's local values are applied after the character became the bed's child, so they
    // count in the bed's space. This fits a pose that hangs directly under the same bed.
    SceneObject& pose = *myBedPosition2;
    self.setLocalPosition(pose.localPosition());
    self.setLocalRotation(pose.localRotation());
    self.setLocalScale(pose.localScale());
    other.setEnabled(false);
    // Set before CloseEyes, which would otherwise schedule the eyes to open after 0.4 seconds. A
    // blink call still pending cannot wake the sleeper either: OpenEyes returns at once and
    // CloseEyes just shuts the eyes again.
    isSleeping = true;
    CloseEyes();
  }
  if (!inPanel && contact.name() == "ShowerCollider" && !held()) {
    TmpDrag->draggedObject.reset();
    stopBody();
    self.setParent(contact.child(0), true);
    self.setLocalPosition(glm::vec3(0.0f));
    if (!isChild()) self.setLocalScale(glm::vec3(1.0f));
    other.setEnabled(false);
  }
  // Seated, it keeps its seat: one place at a time.
  if (!inPanel && contact.tag() == "Boat" && !held() && !TempChair) board(contact);
}

// Nothing here clears the boat handle when the character leaves, so the handle alone proves
// nothing; the parent must still be that boat's object.
bool NookvilleCharacters::aboard() const {
  const BoatController* b = boat.get();
  return b && gameObject()->parent() == b->gameObject();
}

// The boat stays open to others.
void NookvilleCharacters::board(SceneObject& boatObject) {
  SceneObject& self = object();
  TmpDrag->draggedObject.reset();
  stopBody();
  self.setParent(&boatObject, true);
  self.setAsFirstSibling();
  boat = Handle<BoatController>(boatObject.getComponent<BoatController>());
  self.setLocalPosition(isChild() ? boat->childPosition : boat->parentPosition);
  self.setLocalScale(isChild() ? boat->childScale : boat->parentScale);
}

// Runs while a contact lasts, so a character dragged over a chair or boat settles there once let
// go: held() blocks it until the release, and a later call goes through.
void NookvilleCharacters::onTriggerStay2D(BoxCollider2D& other) {
  logFailure([&] {
    // A chair whose collider went off in this step is taken already.
    if (!other.enabled() || inPanel || held()) return;
    // One seat at a time: a seated character knocked against another seat keeps its own.
    if (TempChair) return;
    SceneObject& contact = *other.gameObject();
    // Aboard, it stays in the boat, whatever seat the boat's place reaches.
    if (aboard()) return;
    // Let go while already over the boat, it boards as if it had come to it after the release.
    if (contact.tag() == "Boat") {
      if (!aboard()) board(contact);
      return;
    }
    if (contact.tag() != "Chair") return;
    sitDown(other);
  });
}

// What every seat does to the one who sits: the seat is taken and the seated clothes shown.
void NookvilleCharacters::takeSeat(BoxCollider2D& chairCollider) {
  character::takeSeat(object(), *TmpDrag, TempChair, chairCollider);
  isSitting = true;
  useSeatedSprites();
}

void NookvilleCharacters::sitDown(BoxCollider2D& chairCollider) {
  SceneObject& self = object();
  SceneObject& chair = *chairCollider.gameObject();
  if (chair.name() == "Beach_Swing") {
    // Refused before takeSeat, so the swing stays free and the character's state is unchanged. A
    // "Boy" or "Girl" whose name contains "adult" is refused too.
    if (!isChild() || self.name().find("adult") != std::string::npos) return;
    takeSeat(chairCollider);
    self.setParent(&chair, true);
    self.setLocalPosition({-40.0f, -110.0f, 0.0f});
    return;
  }
  takeSeat(chairCollider);
  // Half a unit above the chair: a chair at height 2 puts the sitter at 2.5. The two beach chairs
  // replace this below with their own origin and no rotation, and carry the sitter as a child.
  self.setPosition(chair.position() + glm::vec3(0.0f, 0.5f, 0.0f));
  if (chair.name() == "Beach_Chair2" || chair.name() == "Beach_Chair1") {
    self.setParent(&chair, true);
    self.setLocalPosition(glm::vec3(0.0f));
    self.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  if (chair.name() == "CamelCollider")
    if (auto* sound = chair.getComponent<AudioSource>()) sound->play();
}

// Visible trousers have one seated sprite, a frock has two, chosen by whether the hand is full.
// The shirt is left alone because its sprite depends on the hand, not on sitting.
void NookvilleCharacters::useSeatedSprites() {
  if (shown(pant))
    pant->sprite = sittingPant;
  else if (shown(frog))
    frog->sprite = itemPicker->enabled() ? sittingFrogHolding : sittingFrog;
}

// Undoes the seat when the character is lifted. It must be called while the finger already holds
// the character; otherwise it returns early and the chair stays taken.
void NookvilleCharacters::ChairColliderOn() {
  logFailure([&] {
    if (!TempChair || inPanel || !held()) return;
    character::freeSeat(TempChair);
    isSitting = false;
    if (shown(pant))
      pant->sprite = normalPant;
    else if (shown(frog))
      frog->sprite = itemPicker->enabled() ? normalFrogHolding : normalFrog;
  });
}

void NookvilleCharacters::onCollisionEnter2D(BoxCollider2D& other) {
  logFailure([&] { character::rideAlong(object(), *other.gameObject()); });
}

// --- holding

void NookvilleCharacters::PickAbleItemsActivated(SceneObject* item) {
  logFailure([&] {
    if (!item) throw std::runtime_error("PickAbleItemsActivated: no item");
    auto& itemImage = require<Image>(*item, "Image");
    // Here oldSprite holds the new item's sprite, saved because a full hand overwrites the item's
    // image just below.
    oldSprite = itemImage.sprite;
    if (itemPicker->enabled()) {  // the hand is full: the old item goes back into the room
      oldItem = ObjectRef(item);
      itemImage.sprite = itemPicker->sprite;
      // Copied while pickItemScale still belongs to the item being put back. Holding an item of
      // scale 0.8 and touching one of 1.2 drops a copy at 0.8; the last line then stores 1.2.
      generatePrefabs(item, itemPicker->gameObject());
    }
    itemPicker->sprite = oldSprite;
    itemPicker->setNativeSize();
    itemPicker->setEnabled(true);
    if (shown(shirt))
      shirt->sprite = holdingShirts;
    else if (shown(frog))
      frog->sprite = isSitting ? sittingFrogHolding : normalFrogHolding;
    pickItemScale = item->localScale();
  });
}

SceneObject* NookvilleCharacters::generatePrefabs(SceneObject* object, SceneObject* position) {
  prefabScript->prefabToGenerate = ObjectRef(object);
  prefabScript->posWhereToGenerate = ObjectRef(position);
  // Before anything was held there is no remembered scale: the item keeps its own.
  return prefabScript->GenerateItems(pickItemScale == glm::vec3(0.0f) ? object->localScale() : pickItemScale);
}

// --- dressing

namespace {
// A tag containing neither "Pant" nor "Shirt" means a frock, so "Frog" is one and "FemalePant" is
// not.
bool isFrock(const SceneObject& garment) {
  const std::string& t = garment.tag();
  return t.find("Pant") == std::string::npos && t.find("Shirt") == std::string::npos;
}
PlayerDress& dressOf(SceneObject& o) { return require<PlayerDress>(o, "PlayerDress"); }
// A garment drawn for the other figure of the same tag is fitted to this one's body picture.
void fitWorn(SceneObject& character, Image& worn, bool fromTop) {
  SceneObject* body = character.child(1);
  if (Image* picture = body ? body->getComponent<Image>() : nullptr) PlayerDress::fitToBody(worn, *picture, fromTop);
}
}  // namespace

void NookvilleCharacters::ChangeDress(SceneObject* garment) {
  logFailure([&] {
    if (!garment) throw std::runtime_error("ChangeDress: no garment");
    const std::string& tag = garment->tag();
    if (tag.find("Pant") != std::string::npos)
      ChangePant(garment);
    else if (tag.find("Shirt") != std::string::npos)
      ChangeShirt(garment);
    else
      ChangeFrog(garment);
    // Shirt and trousers that came off for a frock return together: putting one on shows both
    // images again, the other with its former sprite, so its folded copy must vanish as well.
    if (SceneObject* sibling = dressOf(*garment).mySibling.get()) sibling->setActive(false);
    garment->setActive(false);
    changeMyDress = false;
  });
}

// The frock comes off folded: the folded garment gets its five sprites.
void NookvilleCharacters::foldFrock(PlayerDress& folded, Image& foldedImage) {
  // Must run before the fields take the new frock's sprites, since it saves the old ones from
  // them.
  folded.isFrog = true;
  folded.newWearSimple = normalFrog;
  folded.newWearHolding = normalFrogHolding;
  folded.newFrogSit = sittingFrog;
  folded.newFrogSitHolding = sittingFrogHolding;
  folded.newDressFolding = myFoldingFrog;
  foldedImage.sprite = myFoldingFrog;
}

SceneObject* NookvilleCharacters::spawnFolded() {
  SceneObject& folded = *myFoldingDress;
  // A worn sprite without a folded form (a bare figure) leaves nothing behind.
  if (!require<Image>(folded, "Image").sprite) return nullptr;
  prefabScript->prefabToGenerate = myFoldingDress;
  prefabScript->posWhereToGenerate = ObjectRef(gameObject());
  // Nothing held yet: no remembered scale, so the folded garment keeps its own.
  const glm::vec3 scale = pickItemScale == glm::vec3(0.0f) ? folded.localScale() : pickItemScale;
  return prefabScript->GenerateItems(scale);
}

// Folds what is worn, then puts the trousers on; given a frock by ChangeFrog, it does just the
// first half. In trousers newWearHolding carries the seated sprite.
void NookvilleCharacters::ChangePant(SceneObject* garment) {
  logFailure([&] {
    SceneObject& folded = *myFoldingDress;
    PlayerDress& fold = dressOf(folded);
    Image& foldImage = require<Image>(folded, "Image");
    const bool frock = isFrock(*garment);
    if (isFemale && frock) {
      // The garment's frock tag would not suit folded trousers, so they get their own, and
      // tagchanged keeps the branch below from overwriting it.
      folded.setTag("FemalePant");
      tagchanged = true;
    }
    if (frog && shown(frog)) {  // the frock comes off
      folded.setTag("Frog");
      foldFrock(fold, foldImage);
      show(frog, false);
      show(pant, true);
      show(shirt, true);
    } else {  // the trousers come off
      if (!tagchanged) folded.setTag(garment->tag());
      fold.isFrog = false;
      fold.newWearSimple = normalPant;
      fold.newWearHolding = sittingPant;
      fold.newDressFolding = myFoldingPant;
      foldImage.sprite = myFoldingPant;
    }
    tempPent = ObjectRef(spawnFolded());
    tagchanged = false;
    if (frock) return;
    PlayerDress& next = dressOf(*garment);
    myFoldingPant = next.newDressFolding;
    normalPant = next.newWearSimple;
    sittingPant = next.newWearHolding;
    pant->sprite = isSitting ? sittingPant : normalPant;
    fitWorn(object(), *pant, false);
  });
}

// Mirrors ChangePant for the upper half, except that the sprite follows the hand, so
// newWearHolding really is the holding sprite here.
void NookvilleCharacters::ChangeShirt(SceneObject* garment) {
  logFailure([&] {
    SceneObject& folded = *myFoldingDress;
    PlayerDress& fold = dressOf(folded);
    Image& foldImage = require<Image>(folded, "Image");
    const bool frock = isFrock(*garment);
    if (isFemale && frock) {
      folded.setTag("FemaleShirt");
      tagchanged = true;
    }
    if (frog && shown(frog)) {
      folded.setTag("Frog");
      foldFrock(fold, foldImage);
      show(frog, false);
      show(pant, true);
      show(shirt, true);
    } else {
      log::error("Change");
      if (!tagchanged) folded.setTag(garment->tag());
      fold.isFrog = false;
      fold.newWearSimple = normalShirts;
      fold.newWearHolding = holdingShirts;
      fold.newDressFolding = myFoldingShirt;
      foldImage.sprite = myFoldingShirt;
    }
    tempShirt = ObjectRef(spawnFolded());
    tagchanged = false;
    if (frock) return;
    PlayerDress& next = dressOf(*garment);
    myFoldingShirt = next.newDressFolding;
    normalShirts = next.newWearSimple;
    holdingShirts = next.newWearHolding;
    shirt->sprite = itemPicker->enabled() ? holdingShirts : normalShirts;
    fitWorn(object(), *shirt, true);
  });
}

void NookvilleCharacters::ChangeFrog(SceneObject* garment) {
  logFailure([&] {
    if (!frog) throw std::runtime_error("\"" + object().name() + "\" has no frock image");
    // Read first, so a garment without PlayerDress throws before anything is taken off.
    PlayerDress& next = dressOf(*garment);
    if (shown(frog)) {  // the old frock comes off
      SceneObject& folded = *myFoldingDress;
      folded.setTag(garment->tag());
      foldFrock(dressOf(folded), require<Image>(folded, "Image"));
      spawnFolded();
    } else {  // shirt and trousers come off together, each the other's sibling
      ChangeShirt(garment);
      ChangePant(garment);
      // Either can be empty when spawnFolded had no sprite to leave behind. The link needs both
      // pieces, and ChangeDress later follows it to hide the partner.
      SceneObject* s = tempShirt.get();
      SceneObject* p = tempPent.get();
      if (s && p) {
        dressOf(*s).mySibling = ObjectRef(p);
        dressOf(*p).mySibling = ObjectRef(s);
      }
    }
    myFoldingFrog = next.newDressFolding;
    normalFrog = next.newWearSimple;
    normalFrogHolding = next.newWearHolding;
    sittingFrog = next.newFrogSit;
    sittingFrogHolding = next.newFrogSitHolding;
    show(frog, true);
    show(pant, false);
    show(shirt, false);
    // A frock depends on both sitting and holding, hence four cases: seated with an empty hand
    // gives sittingFrog.
    const bool holding = itemPicker->enabled();
    if (isSitting && holding) {
      frog->sprite = sittingFrogHolding;
      log::info("Sitting & Holding");
    } else if (isSitting) {
      frog->sprite = sittingFrog;
      log::info("Sitting");
    } else if (holding) {
      frog->sprite = normalFrogHolding;
      log::info("Holding");
    } else {
      frog->sprite = normalFrog;
      log::info("Standing");
    }
    fitWorn(object(), *frog, true);
  });
}

// --- waking up

void NookvilleCharacters::AfterSleepAwake() {
  logFailure([&] {
    if (SceneObject* pose = myBedPosition2.get()) {
      SceneObject* bed = pose->parent();
      if (!bed) throw std::runtime_error("bed pose \"" + pose->name() + "\" has no bed");
      // The pose is itself a child of the bed, so a count of 1 means nobody else is there. A
      // character still under the bed makes it at least 2, so move the sleeper out before calling
      // this.
      if (bed->childCount() == 1) {
        // A bed may have a collider per sleeping place; each one taken went off, so free them all.
        colliderOf(*bed).setEnabled(true);
        for (auto* c : bed->getComponents<BoxCollider2D>()) c->setEnabled(true);
        // Cleared before OpenEyes, which does nothing for a sleeper and so would not restart the
        // blink.
        isSleeping = false;
        OpenEyes();
      } else {
        log::info("other character selected");
      }
    }
    // Done with or without a bed pose. The collider comes back only when nothing hangs under
    // ShowerPos, so an occupied place stays closed.
    SceneObject* showerPos = Engine::current().find("ShowerPos");
    if (showerPos && showerPos->childCount() == 0 && showerPos->parent())
      colliderOf(*showerPos->parent()).setEnabled(true);
  });
}

void NookvilleCharacters::describe(TypeBuilder<NookvilleCharacters>& t) {
  using N = NookvilleCharacters;
  t.field("shirt", &N::shirt)
      .field("pant", &N::pant)
      .field("eyes", &N::eyes)
      .field("itemPicker", &N::itemPicker)
      .field("isFemale", &N::isFemale)
      .field("isSitting", &N::isSitting)
      .field("frog", &N::frog)
      .field("normalShirts", &N::normalShirts)
      .field("holdingShirts", &N::holdingShirts)
      .field("normalPant", &N::normalPant)
      .field("sittingPant", &N::sittingPant)
      .field("normalFrog", &N::normalFrog)
      .field("normalFrogHolding", &N::normalFrogHolding)
      .field("sittingFrog", &N::sittingFrog)
      .field("sittingFrogHolding", &N::sittingFrogHolding)
      .field("myFoldingDress", &N::myFoldingDress)
      .field("myFoldingShirt", &N::myFoldingShirt)
      .field("myFoldingPant", &N::myFoldingPant)
      .field("myFoldingFrog", &N::myFoldingFrog)
      .field("inPanel", &N::inPanel)
      .field("isSleeping", &N::isSleeping)
      .field("changeMyDress", &N::changeMyDress)
      .field("myLocalScale", &N::myLocalScale)
      .field("myBedPosition2", &N::myBedPosition2)
      .field("yes", &N::yes)
      .field("TmpDrag", &N::TmpDrag)
      .field("TempChair", &N::TempChair)
      .field("boat", &N::boat)
      .field("oldItem", &N::oldItem)
      .field("oldSprite", &N::oldSprite)
      .field("pickItemScale", &N::pickItemScale)
      .field("tagchanged", &N::tagchanged)
      .field("tempShirt", &N::tempShirt)
      .field("tempPent", &N::tempPent)
      .op("Init", &N::Init)
      .op("OpenEyes", &N::OpenEyes)
      .op("CloseEyes", &N::CloseEyes)
      .op("PickAbleItemsActivated", &N::PickAbleItemsActivated)
      .op("ChairColliderOn", &N::ChairColliderOn)
      .op("AfterSleepAwake", &N::AfterSleepAwake)
      .op("ChangeDress", &N::ChangeDress)
      .op("ChangePant", &N::ChangePant)
      .op("ChangeShirt", &N::ChangeShirt)
      .op("ChangeFrog", &N::ChangeFrog)
      .check([](const N& n, ComponentCheck& c) {
        // A missing pose makes triggerBegins throw when a held character touches a bed, so the
        // check reports it beforehand. The search ends at the first object tagged "Bed" with a box
        // collider, giving at most one warning per character and none without such a bed.
        if (n.myBedPosition2) return;
        for (const SceneObject* o : c.objects())
          if (o->tag() == "Bed" && o->getComponent<BoxCollider2D>()) {
            c.warning("myBedPosition2", "character \"" + n.gameObject()->name() +
                                            "\" has no bed pose, so the bed \"" + o->name() +
                                            "\" cannot take it");
            return;
          }
      });
}

}  // namespace nook
