/*
 * Moves a two-figure character between standing, sitting, lying in bed and being kept in the
 * panel, driven by physics contacts and by whether the drag controller holds it. Entering a
 * contact handles items, the panel and beds, while seats are handled for as long as the contact
 * lasts, so a character let go over a chair still sits down. TempChair links the two halves of
 * sitting: sitDown runs only while it is empty, and ChairColliderOn needs it set to free the seat
 * and bring the standing figure back. start must run before the contacts, since held() reads
 * TmpDrag.
 */
#include "core/characters/PlayerSittingController.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/DragAndDropVantor.h"
#include "core/PlaySounds.h"
#include "core/Require.h"
#include "core/characters/CharacterShared.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

using character::colliderOf;
using character::logFailure;

namespace {

// How a named seat holds whoever sits on it. Seats not listed keep the sitter 0.5 above them.
struct SeatPlacement {
  // A row may use fewer than four names; the rest stay empty and placementFor skips them.
  std::array<std::string_view, 4> names;
  enum class Parent { Seat, SeatsFirstChild } parent = Parent::Seat;
  std::optional<glm::vec3> localPosition;  // none: keeps the world position it was given
  bool unitScale = false;
  bool noRotation = false;
};

// The array has seven places but six rows are filled, so the last is value-initialised with empty
// names and matches no seat.
const std::array<SeatPlacement, 7>& seatTable() {
  using P = SeatPlacement::Parent;
  static const std::array<SeatPlacement, 7> table = {{
      {{"SeatCoverOff", "Horse", "Chair5_BackLayer", "Chair6_BackLayer"}, P::Seat, std::nullopt},
      {{"TubCollider"}, P::Seat, glm::vec3(50.0f, -50.0f, 0.0f)},
      {{"Chair_Eating_Beach"}, P::Seat, glm::vec3(0.0f, -108.0f, 0.0f)},
      {{"Plane"}, P::SeatsFirstChild, glm::vec3(0.0f, -40.0f, 0.0f)},
      {{"Swing1", "Swing2"}, P::Seat, glm::vec3(0.0f, -285.0f, 0.0f), true},
      {{"CsaLeft", "CsaRight"}, P::Seat, glm::vec3(0.0f), false, true},
  }};
  return table;
}

// Exact, case-sensitive match: "Swing2" finds the swing row, while an unlisted name gives nullptr,
// which sitDown takes as "no special placement".
const SeatPlacement* placementFor(const std::string& seatName) {
  for (const auto& row : seatTable())
    for (std::string_view n : row.names)
      if (!n.empty() && n == seatName) return &row;
  return nullptr;
}

}  // namespace

bool PlayerSittingController::held() const { return TmpDrag->draggedObject.get() == gameObject(); }

// The figures are found by child order alone, so reordering the character's children would swap
// standing and seated.
SceneObject& PlayerSittingController::standingFigure() const {
  SceneObject* f = object().child(0);
  if (!f) throw std::runtime_error("character \"" + object().name() + "\" has no standing figure");
  return *f;
}

SceneObject& PlayerSittingController::seatedFigure() const {
  SceneObject* f = object().child(1);
  if (!f) throw std::runtime_error("character \"" + object().name() + "\" has no seated figure");
  return *f;
}

void PlayerSittingController::start() {
  TmpDrag = Handle<DragAndDropVantor>(Engine::current().findObjectOfType<DragAndDropVantor>());
  // Read once here, so a later change of scale, such as the unit scale of a swing, does not alter
  // the remembered value.
  myLocalScale = object().localScale();
  OpenEyes();
}

// --- blink

void PlayerSittingController::OpenEyes() {
  // Both overlays go in together, so the hidden figure's eyes already match when the figures swap.
  logFailure([&] { character::openEyes(*this, {&Eyes, &SittingEyes}, isSleeping); });
}

void PlayerSittingController::CloseEyes() {
  logFailure([&] { character::closeEyes(*this, {&Eyes, &SittingEyes}, isSleeping); });
}

// --- contacts

void PlayerSittingController::stopBody() { character::stopBody(object()); }

void PlayerSittingController::onTriggerEnter2D(BoxCollider2D& other) {
  logFailure([&] { triggerBegins(other); });
}

void PlayerSittingController::triggerBegins(BoxCollider2D& other) {
  SceneObject& self = object();
  SceneObject& contact = *other.gameObject();

  // Items are taken only by a free character outside the panel; the panel and bed branches below
  // need it to be held.
  if (contact.tag() == "PickAbleItems" && !held() && !inPanel) {
    contact.setActive(false);
    PickAbleItemsActivated(&contact);
  }
  if (contact.tag() == "CharacterPanel" && held() && !inPanel) {  // back into the panel
    SceneObject& group = character::backIntoPanel(self, *TmpDrag, inPanel, contact);
    self.setParent(&character::panelList(group, contact), true);
  }
  if (contact.tag() == "Bed" && held() && !inPanel) {  // lie down
    log::info("Bed Collide");
    character::lieDown(self, *TmpDrag, contact);
    // Must follow lieDown, because a local position counts from the parent the character has at
    // that moment.
    self.setLocalPosition(myBedPosition);
    self.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Set before CloseEyes, which passes the flag on to the shared blink code.
    isSleeping = true;
    CloseEyes();
  }
}

void PlayerSittingController::onTriggerExit2D(BoxCollider2D& other) {
  logFailure([&] {
    // Being held is required, so a bed contact that ends while the character is free does not wake
    // it.
    if (other.gameObject()->tag() != "Bed" || !held() || inPanel) return;
    isSleeping = false;  // dragged out of the bed
    OpenEyes();
  });
}

void PlayerSittingController::onTriggerStay2D(BoxCollider2D& other) {
  logFailure([&] {
    // A seat whose collider went off in this step is taken already; one seat at a time, so a
    // second seat under the sitter is not switched off for nobody.
    if (!other.enabled() || TempChair) return;
    // Contact often starts during the drag, when held() is still true; this check passes on a
    // later step, once the character is released.
    if (other.gameObject()->tag() != "Chair" || held() || inPanel) return;
    sitDown(other);
  });
}

void PlayerSittingController::sitDown(BoxCollider2D& seatCollider) {
  SceneObject& self = object();
  SceneObject& seat = *seatCollider.gameObject();
  character::takeSeat(self, *TmpDrag, TempChair, seatCollider);

  SceneObject& standing = standingFigure();
  SceneObject& seated = seatedFigure();
  standing.setActive(false);
  seated.setActive(true);
  for (SceneObject* figure : {&standing, &seated})
    if (auto* c = figure->getComponent<BoxCollider2D>()) c->isTrigger = false;

  // World position first: a seat at (10, 20, 0) puts the sitter at (10, 20.5, 0). Listed seats
  // without a local position keep this result through the re-parenting below.
  self.setPosition(seat.position() + glm::vec3(0.0f, 0.5f, 0.0f));
  const SeatPlacement* place = placementFor(seat.name());
  // An unlisted seat does not become the parent here, so only the position above applies.
  if (!place) return;
  SceneObject* parent = &seat;
  if (place->parent == SeatPlacement::Parent::SeatsFirstChild) {
    parent = seat.child(0);
    if (!parent) throw std::runtime_error("seat \"" + seat.name() + "\" has no child to sit in");
  }
  self.setParent(parent, true);
  // Applied after setParent so that the values count from the new parent: on "Swing1" the sitter
  // ends at local (0, -285, 0) with scale 1.
  if (place->localPosition) self.setLocalPosition(*place->localPosition);
  if (place->unitScale) self.setLocalScale(glm::vec3(1.0f));
  if (place->noRotation) self.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void PlayerSittingController::onCollisionEnter2D(BoxCollider2D& other) {
  logFailure([&] { character::rideAlong(object(), *other.gameObject()); });
}

// --- operations

void PlayerSittingController::PickAbleItemsActivated(SceneObject* item) {
  logFailure([&] {
    // A null item is reported before anything changes, so both hands keep what they showed.
    if (!item) throw std::runtime_error("PickAbleItemsActivated: no item");
    auto& image = require<Image>(*item, "Image");
    log::info("Other sprite Name" + (image.sprite ? image.sprite->name : std::string()));
    // Both hands show the item, so the standing figure holds what the seated one does.
    for (auto* hand : {&SitPicker, &StandPicker}) {
      (*hand)->sprite = image.sprite;
      (*hand)->setNativeSize();
      (*hand)->setEnabled(true);
    }
  });
}

void PlayerSittingController::ChairColliderOn() {
  logFailure([&] {
    // The seat is given up only once the character is lifted; a call while it sits untouched, or
    // without a seat, changes nothing.
    if (!TempChair || inPanel || !held()) return;
    character::freeSeat(TempChair);
    standingFigure().setActive(true);
    seatedFigure().setActive(false);
  });
}

// The index is ignored: both hand objects are switched on and resized to the sprite they already
// have.
void PlayerSittingController::ChangePickingSprite(int) {
  logFailure([&] {
    for (auto* hand : {&SitPicker, &StandPicker}) {
      (*hand)->gameObject()->setActive(true);
      (*hand)->setNativeSize();
    }
  });
}

void PlayerSittingController::DisableAnimator() {
  logFailure([&] {
    require<Animator>(object(), "Animator").setEnabled(false);
    PlaySounds::StopSound();
  });
}

void PlayerSittingController::describe(TypeBuilder<PlayerSittingController>& t) {
  using S = PlayerSittingController;
  // The text names are separate from the members, so renaming a member in C++ does not rename what
  // is registered here.
  t.field("Eyes", &S::Eyes)
      .field("SittingEyes", &S::SittingEyes)
      .field("SitPicker", &S::SitPicker)
      .field("StandPicker", &S::StandPicker)
      .field("inPanel", &S::inPanel)
      .field("myBedPosition", &S::myBedPosition)
      .field("TmpDrag", &S::TmpDrag)
      .field("TempChair", &S::TempChair)
      .field("isSleeping", &S::isSleeping)
      .field("myLocalScale", &S::myLocalScale)
      .op("OpenEyes", &S::OpenEyes)
      .op("CloseEyes", &S::CloseEyes)
      .op("PickAbleItemsActivated", &S::PickAbleItemsActivated)
      .op("ChairColliderOn", &S::ChairColliderOn)
      .op("ChangePickingSprite", &S::ChangePickingSprite)
      .op("DisableAnimator", &S::DisableAnimator);
}

}  // namespace nook
