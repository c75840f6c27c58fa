/*
 * Runs a shop character through its contacts: bites from dragged snacks, trying on glasses, taking
 * items in hand, sitting down and returning to the panel. Most reactions need the character to be
 * out of the panel and not held; the panel contact and leaving a chair need it held. Item names
 * are looked up in fixed tables to choose sprites and sounds. Sprites for hand, glasses and lips
 * go to both the standing and the seated figure, so a change of posture only has to switch the two
 * children. Failures in contact handlers and in most public operations go through logFailure.
 */
#include "core/characters/PlayerController.h"

#include <array>
#include <string_view>

#include "core/DragAndDropVantor.h"
#include "core/PlaySounds.h"
#include "core/Require.h"
#include "core/characters/CharacterShared.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/Random.h"
#include "platform/ui/Image.h"

namespace nook {

using character::colliderOf;
using character::logFailure;

namespace {

// Object sound numbers handed to PlaySounds; the table below uses them for food and drink.
constexpr int kBite = 14, kDrink = 15;

// Up to four item names share one hand sprite and sound. Unused name slots stay empty and are
// skipped by the lookup.
struct HandRow {
  std::array<std::string_view, 4> names;
  int index;
  int sound;
};

// Index 3 of the sprite list is not used.
constexpr std::array<HandRow, 27> kHandItems = {{
    {{"Cash1"}, 0, 0},
    {{"Cash2"}, 1, 0},
    {{"Cash3"}, 2, 0},
    {{"Bag1"}, 4, 0},
    {{"Bag2"}, 5, 0},
    {{"Bag3", "Bag2_3"}, 6, 0},
    {{"CupPencle"}, 7, 0},
    {{"CupPencle2", "Pencle"}, 8, 0},
    {{"CoffeeCup"}, 9, kDrink},
    {{"CoffeeCup2"}, 10, kDrink},
    {{"ChipsCan"}, 11, kBite},
    {{"ChipsCan2"}, 12, kBite},
    {{"ChipsPacket"}, 13, kBite},
    {{"ChipsPacket2"}, 14, kBite},
    {{"Juice"}, 15, kDrink},
    {{"Juice2"}, 16, kDrink},
    {{"WaterBottel"}, 17, kDrink},
    {{"cola", "cokeBottle", "cokeBottle2", "cokeBottle3"}, 18, kDrink},
    {{"ChocoMilk", "ChocoMilk_4", "ChocoMilk2_4"}, 19, kDrink},
    {{"Milk", "Milk_4", "Milk2_4"}, 20, kDrink},
    {{"Can1", "Can3_4", "Can4_4", "Ticket"}, 21, kDrink},
    {{"Can2", "Can1_4", "Can2_4"}, 22, kDrink},
    {{"JuiceGlass"}, 23, kDrink},
    {{"JuiceGlass2"}, 24, kDrink},
    {{"Bag4", "Bag_3"}, 25, 0},
    {{"Bag5", "Bag1_3"}, 26, 0},
    {{"Bag3_3"}, 27, 0},
}};

constexpr std::array<std::string_view, 3> kSnackTags = {"Eatable2Parts", "Eatable3Parts", "Eatable5Parts"};

// Where a character returning into a panel group stands: x drawn from the range (both ends
// included), y fixed.
struct GroupPlace {
  std::string_view group;
  int minX, maxX;
  float y;
};
constexpr std::array<GroupPlace, 3> kGroupPlaces = {{
    {"Baby", -350, 328, -26.0f},
    {"Adults", -386, 320, 0.0f},
    {"Parents", -396, 409, 36.0f},
}};

}  // namespace

// Exact, case-sensitive match. "cokeBottle2" gives sprite 18 with the drink sound 15; an unlisted
// name gives the default index -1 and sound 0.
PlayerController::HandItem PlayerController::handItemFor(const std::string& name) {
  for (const auto& row : kHandItems)
    for (std::string_view n : row.names)
      if (!n.empty() && n == name) return {row.index, row.sound};
  return {};
}

// The digit is one higher than the index: "GLasses3" gives 2. The capital L is part of the name,
// so "Glasses3" gives -1.
int PlayerController::glassesIndexFor(const std::string& name) {
  for (int i = 0; i < 8; ++i)
    if (name == "GLasses" + std::to_string(i + 1)) return i;
  return -1;
}

bool PlayerController::held() const { return TmpDrag->draggedObject.get() == gameObject(); }

// Looks up the drag controller that held() dereferences, records the placed scale and starts the
// blink.
void PlayerController::start() {
  TmpDrag = Handle<DragAndDropVantor>(Engine::current().findObjectOfType<DragAndDropVantor>());
  myLocalScale = object().localScale();
  OpenEyes();
}

// --- blink: it never stops

void PlayerController::OpenEyes() {
  // Both overlays are passed, so the eyes of the hidden figure blink along with the visible one.
  logFailure([&] { character::openEyes(*this, {&Eyes, &SittingEyes}, false); });
}

void PlayerController::CloseEyes() {
  logFailure([&] { character::closeEyes(*this, {&Eyes, &SittingEyes}, false); });
}

// --- contacts

void PlayerController::stopBody() { character::stopBody(object()); }

void PlayerController::onTriggerEnter2D(BoxCollider2D& other) {
  logFailure([&] { triggerBegins(other); });
}

void PlayerController::triggerBegins(BoxCollider2D& other) {
  SceneObject& contact = *other.gameObject();
  // Taken once, before any reaction below can clear the dragged object or change the panel state.
  const bool free = !held() && !inPanel;

  for (std::string_view tag : kSnackTags) {
    SceneObject* holding = TmpDrag->draggedObject.get();
    // The touching snack must carry the tag being looked for, and so must the dragged object; a
    // snack lying in the room is not eaten when nothing is dragged.
    if (contact.tag() != tag || !free || !holding || holding->tag() != tag) continue;
    // Without collider and body the snack takes no further part in physics while its bite
    // animation plays.
    if (auto* c = contact.getComponent<BoxCollider2D>()) c->setEnabled(false);
    if (auto* body = contact.getComponent<Rigidbody2D>()) body->destroy();
    auto& bites = require<Animator>(contact, "Animator");
    // The snack's tag doubles as the name of its animation.
    bites.play(std::string(tag));
    startCoroutine(&PlayerController::DisableAnimator, ObjectRef(&contact));
    stopCoroutine(&PlayerController::EatingAnim);  // a second snack starts the chewing afresh
    startCoroutine(&PlayerController::EatingAnim);
  }
  if (contact.tag() == "Glasses" && free) tryOnGlasses(contact);
  // The one contact here that needs the character to be held: it is dragged onto the panel, not
  // left there.
  if (contact.tag() == "CharacterPanel" && held()) backIntoPanel(contact);
  if ((contact.tag() == "PickAbleItems" || contact.tag() == "Bag") && free && object().name() != "EntryWomen") {
    contact.setActive(false);
    PickAbleItemsActivated(contact.name());
  }
}

// The touching pair moves to a random display spot, and the face only gets a sprite chosen by the
// pair's name.
void PlayerController::tryOnGlasses(SceneObject& glasses) {
  // Checked before anything changes, so a character without spots leaves the glasses in the hand
  // that drags them.
  if (GlassesPositions.empty())
    throw std::runtime_error("\"" + object().name() + "\" has no display spots for glasses");
  // The upper bound is excluded: with 3 spots the draw is 0, 1 or 2.
  RandPosForGlasses = Device::current().random().Range(0, static_cast<int>(GlassesPositions.size()));
  SceneObject& spot = *GlassesPositions[static_cast<size_t>(RandPosForGlasses)];
  TmpDrag->draggedObject.reset();
  colliderOf(glasses).isTrigger = false;
  auto* body = glasses.getComponent<Rigidbody2D>();
  // Simulation is paused while the pair is moved by hand, then resumed with no speed left from the
  // drag.
  if (body) body->simulated = false;
  glasses.setPosition(spot.position());
  GlassesActivate(glasses.name());
  if (body) {
    body->simulated = true;
    // On the display they stay put; with gravity they would slide off it.
    body->gravityScale = 0.0f;
    body->velocity = glm::vec2(0.0f);
  }
}

void PlayerController::backIntoPanel(SceneObject& panelBack) {
  SceneObject& self = object();
  SceneObject& group = character::backIntoPanel(self, *TmpDrag, inPanel, panelBack);
  // Read before the parent changes and then used as the local depth inside the group.
  const float depth = self.position().z;
  self.setParent(&group, true);
  // A group without a row gets no new place, and its figures are not switched.
  for (const auto& place : kGroupPlaces) {
    if (group.name() != place.group) continue;
    // The table includes both ends but Range leaves out the upper one, hence the 1. For "Baby" the
    // call is Range(-350, 329), giving -350 to 328.
    const int x = Device::current().random().Range(place.minX, place.maxX + 1);
    self.setLocalPosition({static_cast<float>(x), place.y, depth});
    // Relies on the child order: the standing figure is child 0, the seated one child 1.
    if (SceneObject* standing = self.child(0)) standing->setActive(true);
    if (SceneObject* seated = self.child(1)) seated->setActive(false);
  }
}

// Sitting is handled on stay because the contact can begin while the character is still dragged.
// Once it is released over the chair, held() turns false and the next stay step seats it.
void PlayerController::onTriggerStay2D(BoxCollider2D& other) {
  logFailure([&] {
    SceneObject& contact = *other.gameObject();
    log::info(contact.name() + " : " + contact.tag());
    // A chair switched off in this step is taken; and one chair at a time.
    if (contact.tag() != "Chair" || held() || inPanel || !other.enabled() || TempChair) return;
    log::info("Hello");
    SceneObject& self = object();
    character::takeSeat(self, *TmpDrag, TempChair, other);
    if (SceneObject* standing = self.child(0)) standing->setActive(false);
    if (SceneObject* seated = self.child(1)) seated->setActive(true);
    // Lifts the character 0.7 above the chair's position.
    self.setPosition(contact.position() + glm::vec3(0.0f, 0.7f, 0.0f));
  });
}

// Leaves the chair once the character is picked up again. Does nothing when it has no chair, is in
// the panel or is not held.
void PlayerController::ChairColliderOn() {
  logFailure([&] {
    if (!TempChair || inPanel || !held()) return;
    log::info("Exit Chair : " + TempChair->name());
    character::freeSeat(TempChair);
    SceneObject& self = object();
    if (SceneObject* standing = self.child(0)) standing->setActive(true);
    if (SceneObject* seated = self.child(1)) seated->setActive(false);
  });
}

// --- what it holds and wears

void PlayerController::PickAbleItemsActivated(std::string name) {
  // Shows the named item in the hand, with the arm drawn as holding. An unknown name puts the arm
  // back to normal and leaves the hand sprites alone.
  logFailure([&] {
    NormalPos->setEnabled(false);
    PickingPos->setEnabled(true);
    const HandItem item = handItemFor(name);
    if (item.index < 0) {
      PickingPos->setEnabled(false);
      NormalPos->setEnabled(true);
      return;
    }
    if (item.sound != 0) PlaySounds::PlayObjectsSounds(item.sound);
    // Guards against a sprite list shorter than the table; the highest index used there is 27, so
    // a full list has 28 entries.
    if (static_cast<size_t>(item.index) >= PickAbleItems.size())
      throw std::runtime_error("\"" + object().name() + "\" has no hand sprite " + std::to_string(item.index) +
                               " for \"" + name + "\"");
    for (auto* hand : {&StandPicker, &SitPicker}) {
      Image& image = **hand;
      image.sprite = PickAbleItems[static_cast<size_t>(item.index)];
      // For this name the hand's whole object is activated; for the others only its image is
      // enabled.
      if (name == "Pencle")
        image.gameObject()->setActive(true);
      else
        image.setEnabled(true);
      // Has to follow the sprite change, since the size is taken from the new sprite.
      image.setNativeSize();
    }
  });
}

// A matching name changes the sprite on both figures before the glasses are shown. An unmatched
// name is logged and the current sprites are kept.
void PlayerController::GlassesActivate(std::string name) {
  logFailure([&] {
    const int i = glassesIndexFor(name);
    if (i < 0) {
      log::info("Glasses Not Matched");
    } else {
      if (static_cast<size_t>(i) >= Glasses.size())
        throw std::runtime_error("\"" + object().name() + "\" has no glasses sprite " + std::to_string(i));
      GlassesSit->sprite = Glasses[static_cast<size_t>(i)];
      GlassesStand->sprite = Glasses[static_cast<size_t>(i)];
    }
    GlassesSit->setEnabled(true);
    GlassesStand->setEnabled(true);
  });
}

void PlayerController::showLips(const SpriteRef& sprite) {
  StandLips->sprite = sprite;
  SitLips->sprite = sprite;
}

// Opens the mouth three times, at 0, 0.4 and 0.8 seconds, and ends closed at 0.9. The bite sound
// comes with the first closing at 0.2. That is just before DisableAnimator hides a snack started
// at the same moment.
Routine PlayerController::EatingAnim() {
  showLips(Eating);
  co_await WaitForSeconds{0.2f};
  showLips(Normal);
  PlaySounds::PlayObjectsSounds(kBite);
  co_await WaitForSeconds{0.2f};
  showLips(Eating);
  co_await WaitForSeconds{0.2f};
  showLips(Normal);
  co_await WaitForSeconds{0.2f};
  showLips(Eating);
  co_await WaitForSeconds{0.1f};
  showLips(Normal);
}

// Takes a reference and resolves it after the wait, because the snack may be gone by then. The
// snack is switched off, not destroyed.
Routine PlayerController::DisableAnimator(ObjectRef animated) {
  co_await WaitForSeconds{0.99f};
  if (SceneObject* o = animated.get()) {
    if (auto* a = o->getComponent<Animator>()) a->setEnabled(false);
    o->setActive(false);
  }
}

// Removes only the Animator component, not the character. Having none is reported through
// logFailure.
void PlayerController::EntryAnimDestroy() {
  logFailure([&] { require<Animator>(object(), "Animator").destroy(); });
}

void PlayerController::describe(TypeBuilder<PlayerController>& t) {
  using P = PlayerController;
  t.field("Eyes", &P::Eyes)
      .field("SittingEyes", &P::SittingEyes)
      .field("TmpDrag", &P::TmpDrag)
      .field("inPanel", &P::inPanel)
      .field("Glasses", &P::Glasses)
      .field("GlassesSit", &P::GlassesSit)
      .field("GlassesStand", &P::GlassesStand)
      .field("GlassesPositions", &P::GlassesPositions)
      .field("PickAbleItems", &P::PickAbleItems)
      .field("SitPicker", &P::SitPicker)
      .field("StandPicker", &P::StandPicker)
      .field("NormalPos", &P::NormalPos)
      .field("PickingPos", &P::PickingPos)
      .field("StandLips", &P::StandLips)
      .field("SitLips", &P::SitLips)
      .field("Normal", &P::Normal)
      .field("Eating", &P::Eating)
      .field("RandPosForGlasses", &P::RandPosForGlasses)
      .field("TempChair", &P::TempChair)
      .field("myLocalScale", &P::myLocalScale)
      .op("OpenEyes", &P::OpenEyes)
      .op("CloseEyes", &P::CloseEyes)
      .op("GlassesActivate", &P::GlassesActivate)
      .op("PickAbleItemsActivated", &P::PickAbleItemsActivated)
      .op("EntryAnimDestroy", &P::EntryAnimDestroy)
      .op("ChairColliderOn", &P::ChairColliderOn)
      .routine("EatingAnim", &P::EatingAnim)
      .routine("DisableAnimator", &P::DisableAnimator);
}

}  // namespace nook
