#include "core/DragAndDropVantor.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/Require.h"
#include "core/characters/NookvilleCharacters.h"
#include "core/characters/PlayerController.h"
#include "core/characters/PlayerSittingController.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/DrawOrder.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"

namespace nook {

RunStatic<bool> DragAndDropVantor::showAd{false};
RunStatic<Handle<DragAndDropVantor>> DragAndDropVantor::_instance{};

namespace {

// Tags under the pointer that never start a drag (and hide whatever lies beneath them).
constexpr std::array<std::string_view, 10> kNotPickedUp = {"surface",   "Chair", "CharacterPanel", "Bucket",
                                                           "Finish",    "Face",  "WaterItems",     "Bee",
                                                           "SandSpoon", "Boat"};

bool notPickedUp(const std::string& tag) {
  return std::find(kNotPickedUp.begin(), kNotPickedUp.end(), tag) != kNotPickedUp.end();
}

BoxCollider2D& colliderOf(SceneObject& o) { return require<BoxCollider2D>(o, "BoxCollider2D"); }
Image& imageOf(SceneObject& o) { return require<Image>(o, "Image"); }
Animation& animationOf(SceneObject& o) { return require<Animation>(o, "Animation"); }
ParticleSystem& particlesOf(SceneObject& o) { return require<ParticleSystem>(o, "ParticleSystem"); }

bool namedAny(const SceneObject& o, std::string_view a, std::string_view b) {
  return o.name() == a || o.name() == b;
}

// The two-figure characters (seated, shop) leave the panel and their seat while held, as the main
// character does; each carries the same inPanel, ChairColliderOn and remembered scale.
template <class F>
void forTwoFigure(SceneObject& o, F&& f) {
  if (auto* c = o.getComponent<PlayerSittingController>()) f(*c);
  if (auto* c = o.getComponent<PlayerController>()) f(*c);
}

bool isCharacter(const SceneObject& o) {
  return o.getComponent<NookvilleCharacters>() || o.getComponent<PlayerSittingController>() ||
         o.getComponent<PlayerController>();
}

// Where a released box lies. Inside a character's solid collider it would, turned solid, push the
// character away (off its seat, or drifting for good with its gravity off), so it passes through as
// a trigger; but as a trigger it would also fall through the floor, so it stops on a fixture (the
// floor, a wall, a shelf) that it reaches while still inside the character.
enum class Passing { Clear, Through, OnFixture };

Passing passingOf(const BoxCollider2D& c) {
  const SceneObject* self = c.internalEventObject();
  bool inCharacter = false, onFixture = false;
  for (BoxCollider2D* other : Physics2D::overlapColliderAll(c)) {
    const SceneObject* o = other->internalEventObject();
    if (other->isTrigger || o == self) continue;
    if (o && isCharacter(*o))
      inCharacter = true;
    else if (!other->internalBody())
      onFixture = true;
  }
  if (!inCharacter) return Passing::Clear;
  return onFixture ? Passing::OnFixture : Passing::Through;
}

bool within(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

bool isButton(SceneObject* o) {
  for (; o; o = o->parent())
    if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) return true;
  return false;
}

}  // namespace

bool DragAndDropVantor::pressTakenAbove(glm::vec2 p, const RaycastHit2D& hit) const {
  UiSystem* ui = UiSystem::current();
  SceneObject* top = ui ? ui->hitTest(worldToCanvas(glm::vec3(p, 0.0f))) : nullptr;
  if (!top || within(top, hit.object())) return false;
  // Drawn after the drag layer, it lies over everything a child can pick up.
  if (const SceneObject* layer = ItemParent.get(); layer && !within(top, layer)) {
    bool layerPassed = false;
    for (const DrawEntry& e : drawOrder(Engine::current())) {
      if (e.object == layer) layerPassed = true;
      if (e.object == top) {
        if (layerPassed) return true;
        break;
      }
    }
  }
  // The ray reaches a little beyond the finger: a prop beside a button is not what was pressed.
  return hit.distance > 0.0f && isButton(top);
}

bool DragAndDropVantor::HasInput() { return Input::pointerHeld(); }

glm::vec2 DragAndDropVantor::CurrentTouchPosition() { return Input::pointerWorldPosition(); }

void DragAndDropVantor::start() {
  log::info(std::string("Show Ad : ") + (showAd.get() ? "True" : "False"));
  if (showAd.get() && adsCaller) {
    adsCaller->setActive(true);
    showAd = false;
  }
  _instance = Handle<DragAndDropVantor>(this);
}

void DragAndDropVantor::update() {
  if (HasInput()) {
    DragOrPickUp();
    return;
  }
  setScrolling(true);
  // A receiver that also cleared draggingItem still gets its release finished: else this press
  // would never end and nothing could be picked up again.
  if (draggingItem || pickedThisPress_) DropItem();
}

void DragAndDropVantor::fixedUpdate() {
  if (!HasInput() && draggedObject) makeSolid(*draggedObject);
  settle();
}

void DragAndDropVantor::makeSolid(SceneObject& o) {
  BoxCollider2D& collider = colliderOf(o);
  // A character let go on another is made solid with all its parts by the release itself. Let go
  // where it already touches a fixture, a prop stays there as any other.
  if (isCharacter(o) || passingOf(collider) != Passing::Through) {
    collider.isTrigger = false;
    return;
  }
  // Let go on a character (food at its mouth, a toy on its lap): it passes through and turns solid
  // once clear of the character.
  collider.isTrigger = true;
  if (std::none_of(settling_.begin(), settling_.end(), [&](const Settling& s) { return s.collider.get() == &collider; }))
    settling_.push_back({Handle<BoxCollider2D>(&collider), std::nullopt});
}

void DragAndDropVantor::settle() {
  std::erase_if(settling_, [&](Settling& s) {
    BoxCollider2D* c = s.collider.get();
    if (!c) return true;
    SceneObject& o = *c->gameObject();
    if (&o == draggedObject.get()) return true;  // held again: its release decides anew
    auto* body = o.getComponent<Rigidbody2D>();
    switch (passingOf(*c)) {
      case Passing::Through:
        return false;
      case Passing::OnFixture:  // it rests here, still a trigger, until the character is gone
        if (body && !s.restGravity) {
          s.restGravity = body->gravityScale;
          body->gravityScale = 0.0f;
          body->velocity = glm::vec2(0.0f);
        }
        return false;
      case Passing::Clear:
        break;
    }
    c->isTrigger = false;
    if (body && s.restGravity) body->gravityScale = *s.restGravity;
    return true;
  });
}

void DragAndDropVantor::setScrolling(bool on) {
  // Rooms without a character panel have no list to hold still.
  if (ScrollRect* list = CurrentScroll.get()) list->horizontal = on;
}

void DragAndDropVantor::collectCharacterColliders(SceneObject& character) {
  tempCollider.clear();
  // Every collider, also on parts hidden just now: shown again later they must match the rest.
  for (auto* c : character.getComponentsInChildren<BoxCollider2D>(true)) tempCollider.emplace_back(c);
}

void DragAndDropVantor::DragOrPickUp() {
  const glm::vec2 p = CurrentTouchPosition();

  if (draggedObject && draggingItem) {  // holding
    setScrolling(false);
    SceneObject& o = *draggedObject;
    o.setPosition(glm::vec3(p + touchOffset, 0.0f));
    if (auto* body = o.getComponent<Rigidbody2D>()) body->gravityScale = 1.0f;
    if (auto* character = o.getComponent<NookvilleCharacters>()) {
      _tempPlayer = Handle<NookvilleCharacters>(character);
      character->inPanel = false;
      collectCharacterColliders(o);
      for (auto& c : tempCollider) c->isTrigger = true;
      if (IsSitOnChair) character->ChairColliderOn();
    }
    forTwoFigure(o, [&](auto& c) {
      c.inPanel = false;
      collectCharacterColliders(o);
      for (auto& collider : tempCollider) collider->isTrigger = true;
      if (IsSitOnChair) c.ChairColliderOn();
    });
    if (namedAny(o, "ToothBursh", "Hair Dryer"))
      if (auto* sound = o.getComponent<AudioSource>(); sound && !sound->isPlaying()) sound->play();
    o.setParent(&*ItemParent, true);
    return;
  }

  // One press picks up one thing: once a receiver took it (a bed, the panel, the bin), the finger
  // moving on does not grab whatever else it passes over until it is lifted.
  if (pickedThisPress_) return;

  // Picking up: the ray runs from the pointer along the pointer's own direction from the origin.
  const auto hits = Physics2D::pressRaycastAll(p, p, 0.7f);
  if (hits.empty()) return;
  SceneObject& o = *hits.front().object();  // the body's object, else the collider's own
  if (notPickedUp(o.tag())) return;
  // A popup or a button on top under the finger takes the press itself.
  if (pressTakenAbove(p, hits.front())) return;
  // Only props carry a body. A fixture the finger can hit without one (a bed, a shower) is not
  // picked up: it would be dragged along half picked up.
  auto* body = o.getComponent<Rigidbody2D>();
  if (!body) return;
  BoxCollider2D& collider = colliderOf(o);

  draggingItem = true;
  draggedObject = ObjectRef(&o);
  pickedThisPress_ = true;
  panelPlace_.reset();
  if (auto* character = o.getComponent<NookvilleCharacters>(); character && character->inPanel && o.parent())
    panelPlace_ = PanelPlace{ObjectRef(o.parent()), o.siblingIndex(), o.localPosition(), o.localRotation(),
                             o.localScale()};
  touchOffset = glm::vec2(o.position()) - p;
  if (o.tag() == "Fire") {
    animationOf(o).play();
    o.child(0)->setEulerAngles({0.0f, 0.0f, -20.0f});
  }
  body->simulated = true;
  collider.isTrigger = true;
  if (o.parent()) temp = ObjectRef(o.parent());
  if (o.tag() == "Towel") {  // the towel leaves its rail
    imageOf(*temp).setEnabled(false);
    imageOf(*temp->child(0)).setEnabled(true);
    imageOf(o).setEnabled(true);
  }
  if (o.name() == "Dryer") particlesOf(*o.child(0)).play();
  if (o.tag() == "Spray" || o.name() == "Hammer") animationOf(o).play();
  if (o.name() == "WaterCannon") o.setLocalEulerAngles({0.0f, 0.0f, 30.0f});
  if (auto* sound = o.getComponent<AudioSource>(); sound && !sound->isPlaying()) sound->play();
  o.setParent(&*ItemParent, true);
  o.setAsLastSibling();
}

// A character released before the holding step ever ran (a quick tap) has not left the panel: it
// goes back to its place in the list, untouched, as if it had never been picked up.
bool DragAndDropVantor::putBackInPanel(SceneObject& o) {
  auto* character = o.getComponent<NookvilleCharacters>();
  SceneObject* list = panelPlace_ ? panelPlace_->parent.get() : nullptr;
  if (!character || !character->inPanel || !list) return false;
  o.setParent(list, false);
  o.setSiblingIndex(panelPlace_->siblingIndex);
  o.setLocalPosition(panelPlace_->position);
  o.setLocalRotation(panelPlace_->rotation);
  o.setLocalScale(panelPlace_->scale);
  colliderOf(o).isTrigger = true;  // the release frame's physics step made it solid
  draggingItem = false;
  return true;
}

void DragAndDropVantor::DropItem() {
  if (SceneObject* o = draggedObject.get(); o && putBackInPanel(*o)) {
    draggedObject.reset();
  } else if (o) {
    draggingItem = false;
    const glm::vec3 lp = o->localPosition();
    o->setLocalPosition({lp.x, lp.y, 1.0f});
    o->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (o->tag() == "Fire") {
      animationOf(*o).stop();
      o->child(0)->setEulerAngles({0.0f, 0.0f, 8.514f});
      o->child(1)->setLocalScale(glm::vec3(0.0f));
    }
    // A room without a drop sound still finishes every release.
    if (AudioSource* sound = dropSound.get()) sound->play();
    makeSolid(*o);
    if (o->name() == "Dryer") particlesOf(*o->child(0)).stop();
    if (o->tag() == "Spray" || o->name() == "Hammer") animationOf(*o).stop();
    if (o->name() == "WaterCannon") o->setLocalEulerAngles(glm::vec3(0.0f));
    if (o->name() == "Net") o->setLocalEulerAngles({0.0f, 0.0f, -60.0f});
    if (o->name() == "Garoo")
      if (auto& fx = particlesOf(*o->child(0)); fx.isPlaying()) fx.stop();
    if (auto* sound = o->getComponent<AudioSource>(); sound && sound->isPlaying()) sound->stop();
    if (o->tag() == "Towel") {  // back on its rail, whatever it touched
      SceneObject& rail = *temp;
      imageOf(rail).setEnabled(true);
      imageOf(*rail.child(0)).setEnabled(false);
      imageOf(*o).setEnabled(false);
      auto& body = require<Rigidbody2D>(*o, "Rigidbody2D");
      body.gravityScale = 0.0f;
      body.velocity = glm::vec2(0.0f);
      o->setParent(&rail, true);
      o->setLocalPosition({0.0f, 30.0f, 0.0f});
      draggedObject.reset();
    }
  }
  // A character was held and nothing took it. (Only the held object itself: a character taken by
  // a bed during the press must not lend its scale to a prop picked up after it.)
  NookvilleCharacters* character = _tempPlayer.get();
  if (draggedObject && character && character->gameObject() == draggedObject.get()) {
    collectCharacterColliders(*character->gameObject());
    for (auto& c : tempCollider) c->isTrigger = false;
    draggedObject->setLocalScale(character->myLocalScale);
    character->AfterSleepAwake();
  }
  if (SceneObject* o = draggedObject.get())
    forTwoFigure(*o, [&](auto& c) {
      collectCharacterColliders(*o);
      for (auto& collider : tempCollider) collider->isTrigger = false;
      o->setLocalScale(c.myLocalScale);
    });
  _tempPlayer.reset();
  draggedObject.reset();
  pickedThisPress_ = false;
  panelPlace_.reset();
  showAd = true;
}

void DragAndDropVantor::describe(TypeBuilder<DragAndDropVantor>& t) {
  using D = DragAndDropVantor;
  t.field("draggingItem", &D::draggingItem)
      .field("draggedObject", &D::draggedObject)
      .field("touchOffset", &D::touchOffset)
      .field("ItemParent", &D::ItemParent)
      .field("dropSound", &D::dropSound)
      .field("CurrentScroll", &D::CurrentScroll)
      .field("temp", &D::temp)
      .field("adsCaller", &D::adsCaller)
      .field("IsSitOnChair", &D::IsSitOnChair)
      .field("_tempPlayer", &D::_tempPlayer)
      .field("tempCollider", &D::tempCollider)
      .op("DragOrPickUp", &D::DragOrPickUp)
      .op("DropItem", &D::DropItem)
      .check([](const D& d, ComponentCheck& c) {
        if (!d.ItemParent) c.problem("ItemParent", "no drag layer: nothing could be picked up");
        if (!d.dropSound) c.warning("dropSound", "no drop sound: releases are silent");
      });
}

}  // namespace nook
