/*
 * Carries out the contact steps that character components have in common, as free functions that
 * change the objects passed in and keep no state of their own. Going back into the panel takes two
 * calls: backIntoPanel returns the group in which panelList then finds the resting place. takeSeat
 * and freeSeat work as a pair around one seat handle. A missing component or panel part throws.
 */
#include "core/characters/CharacterShared.h"

#include <stdexcept>

#include "core/DragAndDropVantor.h"
#include "core/Require.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace nook::character {

BoxCollider2D& colliderOf(SceneObject& o) { return require<BoxCollider2D>(o, "BoxCollider2D"); }

void stopBody(SceneObject& self) {
  auto& body = require<Rigidbody2D>(self, "Rigidbody2D");
  body.gravityScale = 0.0f;
  body.velocity = glm::vec2(0.0f);
}

void showEyes(std::initializer_list<const Handle<Image>*> eyes, bool shut) {
  for (const Handle<Image>* e : eyes) (*e)->setEnabled(shut);
}

SceneObject& backIntoPanel(SceneObject& self, DragAndDropVantor& drag, bool& inPanel, SceneObject& panelBack) {
  drag.draggedObject.reset();
  inPanel = true;
  stopBody(self);
  colliderOf(self).isTrigger = true;
  SceneObject* group = panelBack.parent();
  if (!group) throw std::runtime_error("character panel \"" + panelBack.name() + "\" has no parent");
  return *group;
}

// Child 1 is the group's second child; it must carry a ScrollRect, or require throws with that
// child's name.
SceneObject& panelList(SceneObject& group, const SceneObject& panelBack) {
  if (!group.child(1))
    throw std::runtime_error("character panel \"" + panelBack.name() + "\" has no list beside it");
  return *require<ScrollRect>(*group.child(1), "ScrollRect").content;
}

void lieDown(SceneObject& self, DragAndDropVantor& drag, SceneObject& bed) {
  drag.draggedObject.reset();
  stopBody(self);
  self.setParent(&bed, true);
}

void rideAlong(SceneObject& self, SceneObject& contact) {
  if (contact.tag() == "WaterItems") self.setParent(&contact, true);
}

void takeSeat(SceneObject& self, DragAndDropVantor& drag, ObjectRef& seat, BoxCollider2D& seatCollider) {
  seat = ObjectRef(seatCollider.gameObject());
  stopBody(self);
  seatCollider.setEnabled(false);
  drag.IsSitOnChair = true;
}

void freeSeat(ObjectRef& seat) {
  // The collider goes on before the handle is dropped, because the handle is the only way to the
  // seat here.
  colliderOf(*seat).setEnabled(true);
  seat.reset();
}

}  // namespace nook::character
